// The query of the input (the last one read) and its processing into program parts.
#pragma once

#include "core/conjunction.h"
#include "core/literal.h"
#include "core/atom.h"

// The query's literals, or none.
extern TCONJUNCTION<TLITERAL<ATOM>>* query;

// Turns the query into constraints (ground query) or a "#query" rule (non-ground
// query) for the selected reasoning mode. False after a message: the run must end.
bool processQuery();

// Short names for the non-ground program elements the parser builds.
#pragma once

#include "core/atom.h"
#include "core/conjunction.h"
#include "core/disjunction.h"
#include "core/literal.h"
#include "core/rule.h"

using NonGroundLiteral = TLITERAL<ATOM>;
using NonGroundBody = TCONJUNCTION<NonGroundLiteral>;
using NonGroundHead = TDISJUNCTION<ATOM>;
using NonGroundRule = TRULE<ATOM, NonGroundLiteral>;

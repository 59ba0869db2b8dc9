// Subsumption checking between rules.
#pragma once

#include <vector>

#include "core/globals.h"

// Removes rules subsumed by others; 0 means the run must stop.
int removeSubsumedRules(std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules);

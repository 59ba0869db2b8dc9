// Basic rewriting of the program before grounding.
#pragma once

#include <vector>

#include "core/globals.h"

// Simplifies rules, constraints and weak constraints (under "-ORb") and reports
// whether a built-in predicate and whether an aggregate occurs.
void basicRewriting(std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules,
                    std::vector<TCONSTRAINT<TLITERAL<ATOM>>>& constraints,
                    std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>>& weakConstraints, int* usesBuiltins,
                    int* usesAggregates);

// Projection rewriting: bodies joined through auxiliary predicates.
#pragma once

#include <vector>

#include "core/globals.h"

void projectRules(std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules);
void projectConstraints(std::vector<TCONSTRAINT<TLITERAL<ATOM>>>& constraints,
                        std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules);

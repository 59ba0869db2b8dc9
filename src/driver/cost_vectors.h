// The cost bound of "-costbound=" and the base cost of the weak constraints that
// grounding found violated in every answer set, one value per kept cost level.
#pragma once

#include <vector>

#include "core/cost.h"

struct CostVectors {
    COST bound;  // per level: the given bound times 1000, or COST_NO_BOUND
    COST base;   // per level: the weights of the violated weak constraints
};

// Chooses the cost levels of the run (CostLevelTable) among the weakConstraintLevels
// levels, then builds both over them. Values are 64-bit, so no bound wraps. Ends
// the run with status 1 and no message as soon as the base cost exceeds the bound.
CostVectors buildCostVectors(const std::vector<unsigned>& costBoundValues);

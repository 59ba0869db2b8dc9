#include "driver/cost_vectors.h"

#include <algorithm>
#include <climits>

#include "core/exit_routines.h"
#include "core/globals.h"
#include "core/option_cells.h"

namespace {

// Highest level first; the first level that differs decides.
bool exceedsBound(const COST& cost, const COST& bound) {
    for (unsigned level = cost.levels(); level > 0; --level) {
        const CostValue value = cost.values[level - 1], limit = bound.values[level - 1];
        if (value != limit) return value > limit;
    }
    return false;
}

// The bound of a level: the given value times 1000, else (also for "_") none.
CostValue boundOf(unsigned level, const std::vector<unsigned>& costBoundValues) {
    if (level > costBoundValues.size() || costBoundValues[level - 1] == UINT_MAX) return COST_NO_BOUND;
    return CostValue(costBoundValues[level - 1]) * 1000;
}

// Costs compare from the highest level down. A level without weak constraints is 0
// in every cost, so it can only decide against a bound that is not 0 there, and
// then the highest such level decides before every lower one: it is kept with the
// levels of the ground weak constraints, and so is the highest level, so that
// weak constraints always leave a level.
std::vector<unsigned> decisiveLevels(const std::vector<unsigned>& costBoundValues) {
    const unsigned highest = weakConstraintLevels;
    std::vector<unsigned> kept;
    for (const auto* constraints : {&GroundWeakConstraints, &ViolatedWeakConstraints}) {
        for (const auto& constraint : *constraints) {
            if (!constraint.level.isInteger()) continue;
            const int level = constraint.level.getInt();
            if (level >= 1 && unsigned(level) <= highest) kept.push_back(unsigned(level));
        }
    }
    if (highest > 0) kept.push_back(highest);
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    // Below the highest level, only levels with a given bound of 0 are passed over.
    for (unsigned level = highest; level > 0; --level) {
        if (std::binary_search(kept.begin(), kept.end(), level)) continue;
        if (boundOf(level, costBoundValues) == 0) continue;
        kept.insert(std::lower_bound(kept.begin(), kept.end(), level), level);
        break;
    }
    return kept;
}

}  // namespace

CostVectors buildCostVectors(const std::vector<unsigned>& costBoundValues) {
    CostLevelTable.assign(weakConstraintLevels, decisiveLevels(costBoundValues));
    const unsigned count = CostLevelTable.count();
    CostVectors costs{COST(count, COST_NO_BOUND), COST(count, 0)};
    for (unsigned i = 0; i < count; ++i) costs.bound.values[i] = boundOf(CostLevelTable.levelAt(i), costBoundValues);
    for (const auto& constraint : ViolatedWeakConstraints) {
        if (!constraint.weight.isInteger() || !constraint.level.isInteger()) continue;
        const unsigned index = CostLevelTable.indexOf(unsigned(constraint.level.getInt()));
        if (index == count) continue;
        costs.base.add(index + 1, constraint.weight.getInt());
        if (exceedsBound(costs.base, costs.bound)) quit(1);
    }
    return costs;
}

#include "driver/cost_vectors.h"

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

}  // namespace

CostVectors buildCostVectors(const std::vector<unsigned>& costBoundValues) {
    const unsigned levels = weakConstraintLevels;
    CostVectors costs{COST(levels, COST_NO_BOUND), COST(levels, 0)};
    for (unsigned level = 1; level <= levels && level <= costBoundValues.size(); ++level) {
        const unsigned given = costBoundValues[level - 1];
        if (given != UINT_MAX) costs.bound.values[level - 1] = CostValue(given) * 1000;  // "_": no bound
    }
    for (const auto& constraint : ViolatedWeakConstraints) {
        if (!constraint.weight.isInteger() || !constraint.level.isInteger()) continue;
        const int level = constraint.level.getInt();
        if (level < 1 || unsigned(level) > levels) continue;
        costs.base.add(unsigned(level), constraint.weight.getInt());
        if (exceedsBound(costs.base, costs.bound)) quit(1);
    }
    return costs;
}

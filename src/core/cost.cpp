/*
 * Compares costs level by level and maps sparse level numbers to value positions by binary search.
 */
#include "core/cost.h"

#include <algorithm>

int compareCosts(const COST& a, const COST& b) {
    for (unsigned level = std::max(a.levels(), b.levels()); level > 0; --level) {
        const CostValue x = level <= a.levels() ? a.values[level - 1] : 0;
        const CostValue y = level <= b.levels() ? b.values[level - 1] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

void COST_LEVELS::assign(unsigned highest, std::vector<unsigned> kept) {
    highest_ = highest;
    kept_ = std::move(kept);
}

unsigned COST_LEVELS::indexOf(unsigned level) const {
    // With kept levels 2 and 5, level 5 gives 1, while level 3 lands on 5, fails the equality test
    // and gives 2.
    const auto found = std::lower_bound(kept_.begin(), kept_.end(), level);
    return found != kept_.end() && *found == level ? unsigned(found - kept_.begin()) : count();
}

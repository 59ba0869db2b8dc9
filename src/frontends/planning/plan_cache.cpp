/*
 * Keeps the verdicts in a map and their age in a deque of map iterators, which stay valid while
 * other entries are added or erased.
 */
#include "frontends/planning/plan_cache.h"

#include "core/option_cells.h"

PlanCache planCache[2];

std::optional<bool> PlanCache::find(const GATOMSET& plan) const {
    auto found = verdicts_.find(plan);
    if (found == verdicts_.end()) return std::nullopt;
    return found->second;
}

void PlanCache::record(const GATOMSET& plan, bool secure) {
    newestFirst_.push_front(verdicts_.emplace(plan, secure).first);
    if (newestFirst_.size() <= planCacheSize) return;
    // With a limit of 100, the 101st plan makes it forget 11, which leaves 90.
    for (unsigned forget = planCacheSize / 10 + 1; forget > 0 && !newestFirst_.empty(); --forget) {
        verdicts_.erase(newestFirst_.back());
        newestFirst_.pop_back();
    }
}

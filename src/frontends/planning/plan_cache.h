// The verdicts of secure checks, per plan (its set of action atoms), so that a plan
// met again is not checked again. The cache keeps at most "-plancache=" plans; when
// it holds more it forgets the oldest tenth (and one more) at once, so that a full
// cache is not trimmed on every insertion.
#pragma once

#include <deque>
#include <map>
#include <optional>

#include "frontends/planning/plan_atoms.h"

class PlanCache {
  public:
    // The verdict recorded for the plan, if any.
    std::optional<bool> find(const GATOMSET& plan) const;
    // Records a verdict for a plan not in the cache, then trims the cache.
    void record(const GATOMSET& plan, bool secure);

  private:
    using Verdicts = std::map<GATOMSET, bool>;
    Verdicts verdicts_;                        // plan -> secure
    std::deque<Verdicts::iterator> newestFirst_;  // the entries by age, newest at the front
};

// One cache per check method.
extern PlanCache planCache[2];

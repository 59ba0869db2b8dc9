// The reduction of a candidate set by external support: an atom leaves the set
// when a rule can still derive it from outside the set, i.e. the rule's body is
// not false, none of its positive body atoms is in the set, and no other head
// atom of the rule is true or must-be-true. Positive body atoms that are
// UNDEFINED and outside the set, and negative body atoms that are UNDEFINED, do
// not block the support.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "checker/candidate_set.h"
#include "checker/check_rules.h"

class UnfoundedSetReduction {
  public:
    // Removes from `set` every atom supported from outside it, repeatedly, until
    // no rule supports a remaining atom (removals enable further support).
    // Returns whether anything was removed.
    bool ReduceUnfoundedSet(const CheckRules& rules, const GINTERPRET& I, CandidateSet& set);

  private:
    std::vector<uint32_t> touching_;             // rules with a head atom in the set
    std::vector<int> firstWaiter_;               // by atom: first entry of the rules waiting on it, -1 none
    std::vector<std::pair<uint32_t, int>> entries_;   // (waiting rule, next entry of the same atom)
    std::vector<std::pair<unsigned, unsigned>> waiters_;  // by waiting rule: (its head atom, set atoms still in its body)
    std::vector<unsigned> supported_;            // atoms found supported, not yet removed
    std::vector<unsigned> listed_;               // atoms with a list of waiting rules
};

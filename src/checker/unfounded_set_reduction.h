// The reduction of a candidate set by external support: an atom leaves the set
// when a rule can still derive it from outside the set, i.e. the rule's body is
// not false, none of its positive body atoms is in the set, and no other head
// atom of the rule is true or must-be-true. Positive body atoms that are
// UNDEFINED and outside the set, and negative body atoms that are UNDEFINED, do
// not block the support.
#pragma once

#include <cstdint>
#include <vector>

#include "checker/candidate_set.h"
#include "checker/check_rules.h"

// An atom removed by the reduction and the rule that supported it.
struct Support {
    unsigned atom;
    uint32_t rule;  // position in the rules reduced over
};
// The supports of one reduction, in the order the atoms left the set: each
// rule's positive body atoms in the set had left it before.
using SupportTrace = std::vector<Support>;

class UnfoundedSetReduction {
  public:
    // Removes from `set` every atom supported from outside it, repeatedly, until
    // no rule supports a remaining atom (removals enable further support).
    // Returns whether anything was removed. `trace` holds the supports of the
    // previous reduction over the same rules and receives those of this one.
    bool ReduceUnfoundedSet(const CheckRules& rules, const GINTERPRET& I, CandidateSet& set, SupportTrace& trace);

  private:
    // Whether rule r supports `atom` from outside the set now.
    static bool supports(const CheckRules& rules, uint32_t r, unsigned atom, const GINTERPRET& I,
                         const CandidateSet& set);
    // The reduction of the members left, by every rule with a head atom among them.
    void reduceByAllRules(const CheckRules& rules, const GINTERPRET& I, CandidateSet& set);
    // Lists every waiting rule under each of its positive body atoms in the set.
    void listWaiters(const CheckRules& rules, const CandidateSet& set);

    SupportTrace supports_;                      // the supports of the reduction in progress
    std::vector<unsigned> members_;              // the members left after the replay
    std::vector<uint32_t> touching_;             // rules with a head atom among them
    std::vector<int> firstWaiter_;               // by atom: first entry of the rules waiting on it, -1 none
    std::vector<std::pair<uint32_t, int>> entries_;   // (waiting rule, next entry of the same atom)
    struct Waiter {
        Support support;     // the head atom the rule would support, and the rule
        unsigned inSet;      // its positive body atoms still in the set
    };
    std::vector<Waiter> waiters_;
    SupportTrace supported_;                     // supports found, atoms not yet removed
    std::vector<unsigned> listed_;               // atoms with a list of waiting rules
};

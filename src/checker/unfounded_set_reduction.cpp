// The reduction runs to its fixpoint in time linear in the size of the rules: a
// rule whose only obstacle to supporting its single true head atom is a number
// of positive body atoms inside the set waits on those atoms, and supports its
// head atom once the last of them has left the set. The atoms removed are the
// same as those of repeated passes over the rules until a pass removes nothing.
#include "checker/unfounded_set_reduction.h"

#include <cstdint>
#include <utility>

namespace {

struct ReductionScratch {
    std::vector<int> firstWaiter;                // by atom: first entry of the rules waiting on it, -1 none
    std::vector<std::pair<uint32_t, int>> entries;  // (waiting rule, next entry of the same atom)
    std::vector<std::pair<unsigned, unsigned>> waiters;  // by waiting rule: (its head atom, set atoms still in its body)
    std::vector<unsigned> supported;             // atoms found supported, not yet removed
    std::vector<unsigned> listed;                // atoms with a list of waiting rules
};

ReductionScratch& scratch() {
    static ReductionScratch s;
    return s;
}

template <class RULES>
bool reduce(const RULES& rules, const GINTERPRET& I, CandidateSet& set) {
    ReductionScratch& s = scratch();
    if (s.firstWaiter.size() < I.values.size()) s.firstWaiter.resize(I.values.size(), -1);
    for (const auto& entry : rules) {
        const GroundRule& rule = ruleOf(entry);
        // Only a rule with exactly one true head position can support that atom.
        unsigned trueHeads = 0, head = 0;
        for (GATOM h : *rule.head) {
            if (trueOrMustBeTrue(I.values[h.getIndex()])) {
                ++trueHeads;
                head = h.getIndex();
            }
        }
        if (trueHeads != 1 || !set.contains(head)) continue;
        unsigned inSet = 0;
        bool bodyFalse = false;
        if (rule.body) {
            for (const TLITERAL<GATOM>& l : *rule.body) {
                const TruthValue v = I.values[l.atom.getIndex()];
                if (l.negative ? trueOrMustBeTrue(v) : v == FALSE) {
                    bodyFalse = true;
                    break;
                }
                if (!l.negative && set.contains(l.atom.getIndex())) ++inSet;
            }
        }
        if (bodyFalse) continue;
        if (inSet == 0) {
            s.supported.push_back(head);
            continue;
        }
        const uint32_t waiter = uint32_t(s.waiters.size());
        s.waiters.emplace_back(head, inSet);
        for (auto l = rule.body->begin(); l != rule.body->firstNegative(); ++l) {
            const unsigned a = l->atom.getIndex();
            if (!set.contains(a)) continue;
            if (s.firstWaiter[a] < 0) s.listed.push_back(a);
            s.entries.emplace_back(waiter, s.firstWaiter[a]);
            s.firstWaiter[a] = int(s.entries.size() - 1);
        }
    }
    bool removed = false;
    while (!s.supported.empty()) {
        const unsigned a = s.supported.back();
        s.supported.pop_back();
        if (!set.contains(a)) continue;
        set.remove(a);
        removed = true;
        for (int e = s.firstWaiter[a]; e >= 0; e = s.entries[e].second) {
            auto& [head, inSet] = s.waiters[s.entries[e].first];
            if (--inSet == 0) s.supported.push_back(head);
        }
    }
    for (unsigned a : s.listed) s.firstWaiter[a] = -1;
    s.listed.clear();
    s.entries.clear();
    s.waiters.clear();
    return removed;
}

}  // namespace

bool ReduceUnfoundedSet(const GroundRules& rules, const GINTERPRET& I, CandidateSet& set) {
    return reduce(rules, I, set);
}

bool ReduceUnfoundedSetComponent(const ComponentRules& rules, const GINTERPRET& I, CandidateSet& set) {
    return reduce(rules, I, set);
}

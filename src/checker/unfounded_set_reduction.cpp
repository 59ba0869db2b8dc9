// The reduction runs to its fixpoint in time linear in the size of the rules
// that have a head atom in the set: a rule whose only obstacle to supporting its
// single true head atom is a number of positive body atoms inside the set waits
// on those atoms, and supports its head atom once the last of them has left the
// set. The atoms removed are the same as those of repeated passes over all rules
// until a pass removes nothing.
#include "checker/unfounded_set_reduction.h"

bool UnfoundedSetReduction::ReduceUnfoundedSet(const CheckRules& rules, const GINTERPRET& I, CandidateSet& set) {
    if (firstWaiter_.size() < I.values.size()) firstWaiter_.resize(I.values.size(), -1);
    rules.rulesWithHeadIn(set.initialMembers(), [&](unsigned a) { return set.contains(a); }, touching_);
    for (uint32_t r : touching_) {
        // Only a rule with exactly one true head position can support that atom.
        unsigned trueHeads = 0, head = 0;
        for (uint32_t h : rules.head(r)) {
            if (trueOrMustBeTrue(I.values[h])) {
                ++trueHeads;
                head = h;
            }
        }
        if (trueHeads != 1 || !set.contains(head)) continue;
        unsigned inSet = 0;
        bool bodyFalse = false;
        for (uint32_t a : rules.positiveBody(r)) {
            if (I.values[a] == FALSE) {
                bodyFalse = true;
                break;
            }
            if (set.contains(a)) ++inSet;
        }
        for (uint32_t a : rules.negativeBody(r)) {
            if (bodyFalse) break;
            bodyFalse = trueOrMustBeTrue(I.values[a]);
        }
        if (bodyFalse) continue;
        if (inSet == 0) {
            supported_.push_back(head);
            continue;
        }
        const uint32_t waiter = uint32_t(waiters_.size());
        waiters_.emplace_back(head, inSet);
        for (uint32_t a : rules.positiveBody(r)) {
            if (!set.contains(a)) continue;
            if (firstWaiter_[a] < 0) listed_.push_back(a);
            entries_.emplace_back(waiter, firstWaiter_[a]);
            firstWaiter_[a] = int(entries_.size() - 1);
        }
    }
    bool removed = false;
    while (!supported_.empty()) {
        const unsigned a = supported_.back();
        supported_.pop_back();
        if (!set.contains(a)) continue;
        set.remove(a);
        removed = true;
        for (int e = firstWaiter_[a]; e >= 0; e = entries_[e].second) {
            auto& [head, inSet] = waiters_[entries_[e].first];
            if (--inSet == 0) supported_.push_back(head);
        }
    }
    for (unsigned a : listed_) firstWaiter_[a] = -1;
    listed_.clear();
    entries_.clear();
    waiters_.clear();
    return removed;
}

// The atoms removed form the least set closed under support: an atom leaves once
// a rule supports it given the atoms that left before. That set does not depend
// on the order in which supports are found, so a reduction starts from the
// supports of the previous one over the same rules: in their old order, each
// support that still holds removes its atom again. Between two checks of one
// search the interpretation changes little, and most atoms leave this way at the
// cost of reading one rule each. The members left are then reduced by every rule
// with a head atom among them, in time linear in the size of those rules: a rule
// whose only obstacle to supporting its single true head atom is a number of
// positive body atoms inside the set waits on those atoms, and supports its head
// atom once the last of them has left the set.
#include "checker/unfounded_set_reduction.h"

bool UnfoundedSetReduction::supports(const CheckRules& rules, uint32_t r, unsigned atom, const GINTERPRET& I,
                                     const CandidateSet& set) {
    // Only a rule with exactly one true head position can support that atom.
    unsigned trueHeads = 0;
    for (uint32_t h : rules.head(r)) {
        if (trueOrMustBeTrue(I.values[h]) && (h != atom || ++trueHeads > 1)) return false;
    }
    if (trueHeads != 1) return false;
    for (uint32_t a : rules.positiveBody(r)) {
        if (I.values[a] == FALSE || set.contains(a)) return false;
    }
    for (uint32_t a : rules.negativeBody(r)) {
        if (trueOrMustBeTrue(I.values[a])) return false;
    }
    return true;
}

bool UnfoundedSetReduction::ReduceUnfoundedSet(const CheckRules& rules, const GINTERPRET& I, CandidateSet& set,
                                               SupportTrace& trace) {
    const unsigned before = set.count();
    supports_.clear();
    for (const Support& s : trace) {
        if (!set.contains(s.atom) || !supports(rules, s.rule, s.atom, I, set)) continue;
        set.remove(s.atom);
        supports_.push_back(s);
    }
    if (!set.empty()) reduceByAllRules(rules, I, set);
    trace.swap(supports_);
    return set.count() < before;
}

void UnfoundedSetReduction::reduceByAllRules(const CheckRules& rules, const GINTERPRET& I, CandidateSet& set) {
    if (firstWaiter_.size() < I.values.size()) firstWaiter_.resize(I.values.size(), -1);
    members_.clear();
    for (unsigned a : set.initialMembers()) {
        if (set.contains(a)) members_.push_back(a);
    }
    rules.rulesWithHeadIn(members_, [](unsigned) { return true; }, touching_);
    for (uint32_t r : touching_) {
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
            supported_.push_back({head, r});
            continue;
        }
        waiters_.push_back({{head, r}, inSet});
    }
    // Without a support to start from, no rule stops waiting: the lists of
    // waiting rules are made only when some atom leaves.
    if (!supported_.empty()) listWaiters(rules, set);
    while (!supported_.empty()) {
        const Support s = supported_.back();
        supported_.pop_back();
        if (!set.contains(s.atom)) continue;
        set.remove(s.atom);
        supports_.push_back(s);
        for (int e = firstWaiter_[s.atom]; e >= 0; e = entries_[e].second) {
            Waiter& waiter = waiters_[entries_[e].first];
            if (--waiter.inSet == 0) supported_.push_back(waiter.support);
        }
    }
    for (unsigned a : listed_) firstWaiter_[a] = -1;
    listed_.clear();
    entries_.clear();
    waiters_.clear();
}

void UnfoundedSetReduction::listWaiters(const CheckRules& rules, const CandidateSet& set) {
    for (uint32_t waiter = 0; waiter < waiters_.size(); ++waiter) {
        for (uint32_t a : rules.positiveBody(waiters_[waiter].support.rule)) {
            if (!set.contains(a)) continue;
            if (firstWaiter_[a] < 0) listed_.push_back(a);
            entries_.emplace_back(waiter, firstWaiter_[a]);
            firstWaiter_[a] = int(entries_.size() - 1);
        }
    }
}

/*
 * Gives equal ground sets one shared index: a hash selects candidates, full comparison decides,
 * and only a new set is stored.
 */
#include "core/aggregate_set.h"

uint64_t aggregateSetHashValue(const AGGREGATESET& set) {
    uint64_t hash = set.size();
    for (const auto& [value, atom] : set)
        hash = hashStep(hashStep(hash, termHashValue(value)), atom.getIndex());
    return hashFinish(hash);
}

unsigned AGGREGATE_SET_TABLE::intern(AGGREGATESET&& set) {
    auto [position, added] = index_.insert(uint32_t(aggregateSetHashValue(set)), uint32_t(sets_.size()),
                                           [&](uint32_t p) { return *sets_[p] == set; });
    // The push fills slot sets_.size(), the number just offered to the index.
    if (added) sets_.push_back(std::make_unique<AGGREGATESET>(std::move(set)));
    return position;
}

// Ground sets of aggregates and their global table. A ground set holds the
// elements of an aggregate that were still undefined when it was instantiated:
// (value term, ground atom) pairs, ordered by term, then by ground atom (descending index).
#pragma once

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/ground_atom.h"
#include "core/intern_index.h"
#include "core/term.h"

using AGGREGATESET = std::set<std::pair<TERM, GATOM>>;

// Hash consistent with set equality (same size, pairwise equal elements).
uint64_t aggregateSetHashValue(const AGGREGATESET& set);

// Interned ground sets, by set index in order of first interning; never removed.
class AGGREGATE_SET_TABLE {
  public:
    // The index of an equal set, or the next index for a new set (which is moved in).
    unsigned intern(AGGREGATESET&& set);

    const AGGREGATESET& operator[](unsigned index) const { return *sets_[index]; }
    unsigned size() const { return unsigned(sets_.size()); }

  private:
    std::vector<std::unique_ptr<AGGREGATESET>> sets_;  // by set index
    InternIndex index_;                                // set -> index
};

extern AGGREGATE_SET_TABLE AggregateSets;

// OccurrenceLists: for every ground atom, the list of ground rules (or
// constraints) in which it occurs in one role, as one flat array indexed through
// per-atom offsets. Built once per generator and then only read. The items are
// rule or constraint indices (OccurrenceIndex) or records that carry more
// (ConstraintOccurrence).
#pragma once

#include <cstdint>
#include <vector>

#include "generator/search_tables.h"

template <class ITEM>
class OccurrenceLists {
  public:
    // A contiguous run of items.
    struct Range {
        const ITEM* first;
        const ITEM* last;
        const ITEM* begin() const { return first; }
        const ITEM* end() const { return last; }
        bool empty() const { return first == last; }
        size_t size() const { return size_t(last - first); }
    };

    // Sizes the index for `atoms` atoms with the given number of entries each
    // (counts are consumed: they become the fill positions).
    void allocate(std::vector<uint32_t>& counts) {
        offsets_.assign(counts.size() + 1, 0);
        for (size_t a = 0; a < counts.size(); ++a) offsets_[a + 1] = offsets_[a] + counts[a];
        items_.assign(offsets_.back(), ITEM{});
        for (size_t a = 0; a < counts.size(); ++a) counts[a] = offsets_[a];
    }

    // Stores `item` at absolute position `position` (from allocate's fill positions).
    void place(uint32_t position, const ITEM& item) { items_[position] = item; }

    Range operator[](uint32_t atom) const {
        return {items_.data() + offsets_[atom], items_.data() + offsets_[atom + 1]};
    }
    uint32_t offset(uint32_t atom) const { return offsets_[atom]; }
    const ITEM* at(uint32_t position) const { return items_.data() + position; }

    void clear() {
        offsets_.clear();
        items_.clear();
    }
    bool built() const { return !offsets_.empty(); }
    bool empty() const { return items_.empty(); }

  private:
    std::vector<uint32_t> offsets_;  // by atom: first entry; one extra entry at the end
    std::vector<ITEM> items_;        // the items, atom after atom
};

// Rule or constraint indices.
using OccurrenceIndex = OccurrenceLists<uint32_t>;
// Constraint occurrences with the other literal of binary constraints.
using ConstraintOccurrences = OccurrenceLists<ConstraintOccurrence>;
// By literal: the other two literals of each ternary constraint holding it.
using TernaryPartnerLists = OccurrenceLists<LiteralPair>;

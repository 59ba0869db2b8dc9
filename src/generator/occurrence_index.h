// OccurrenceIndex: for every ground atom, the list of ground rules (or
// constraints) in which it occurs in one role, as one flat array indexed through
// per-atom offsets. Built once per generator and then only read.
#pragma once

#include <cstdint>
#include <vector>

class OccurrenceIndex {
  public:
    // A contiguous run of rule (or constraint) indices.
    struct Range {
        const uint32_t* first;
        const uint32_t* last;
        const uint32_t* begin() const { return first; }
        const uint32_t* end() const { return last; }
        bool empty() const { return first == last; }
    };

    // Sizes the index for `atoms` atoms with the given number of entries each
    // (counts are consumed: they become the fill positions).
    void allocate(std::vector<uint32_t>& counts) {
        offsets_.assign(counts.size() + 1, 0);
        for (size_t a = 0; a < counts.size(); ++a) offsets_[a + 1] = offsets_[a] + counts[a];
        items_.assign(offsets_.back(), 0);
        for (size_t a = 0; a < counts.size(); ++a) counts[a] = offsets_[a];
    }

    // Stores `item` at absolute position `position` (from allocate's fill positions).
    void place(uint32_t position, uint32_t item) { items_[position] = item; }

    Range operator[](uint32_t atom) const {
        return {items_.data() + offsets_[atom], items_.data() + offsets_[atom + 1]};
    }
    uint32_t offset(uint32_t atom) const { return offsets_[atom]; }
    const uint32_t* at(uint32_t position) const { return items_.data() + position; }

    void clear() {
        offsets_.clear();
        items_.clear();
    }
    bool built() const { return !offsets_.empty(); }

  private:
    std::vector<uint32_t> offsets_;  // by atom: first entry; one extra entry at the end
    std::vector<uint32_t> items_;    // rule or constraint indices, atom after atom
};

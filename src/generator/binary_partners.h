// BinaryPartnerLists: for every literal (atom * 2, plus 1 when negative), the other
// literal of each binary constraint that holds it. Each list is split into an
// open front part and a closed back part:
//   for every literal whose falsity the search has not propagated outside a
//   lookahead, the open part holds exactly the partners whose falsity the search
//   has not propagated either (their constraints are not satisfied yet).
// The search closes a literal when it propagates its falsity: the literal leaves
// the open part of each partner in its own open part, by a swap with the last
// open entry and one fewer open entry. Only the open counts are saved for undo;
// undone newest first they bring back exactly the swapped-out entries, so the
// order inside a part may change but never the parts. Lookaheads read the open
// parts and change nothing here, so the partners a lookahead walks are those not
// already satisfied when it began.
#pragma once

#include <cstdint>
#include <vector>

class BinaryPartnerLists {
  public:
    struct Range {
        const uint32_t* first;
        const uint32_t* last;
        const uint32_t* begin() const { return first; }
        const uint32_t* end() const { return last; }
    };

    // Sizes the lists for `counts[literal]` partners each (counts are consumed).
    void allocate(std::vector<uint32_t>& counts) {
        offsets_.assign(counts.size() + 1, 0);
        for (size_t l = 0; l < counts.size(); ++l) offsets_[l + 1] = offsets_[l] + counts[l];
        partners_.assign(offsets_.back(), 0);
        mirrors_.assign(offsets_.back(), 0);
        open_.assign(counts.size(), 0);
        for (size_t l = 0; l < counts.size(); ++l) counts[l] = 0;
        fill_ = std::move(counts);
    }
    // Adds the binary constraint of literals x and y (allocated for both).
    void add(uint32_t x, uint32_t y) {
        const uint32_t px = offsets_[x] + fill_[x]++;
        const uint32_t py = offsets_[y] + fill_[y]++;
        partners_[px] = y;
        partners_[py] = x;
        mirrors_[px] = py;
        mirrors_[py] = px;
    }
    // Every list wholly open (before a search).
    void openAll() {
        for (size_t l = 0; l < open_.size(); ++l) open_[l] = offsets_[l + 1] - offsets_[l];
    }

    Range open(uint32_t literal) const {
        const uint32_t* first = partners_.data() + offsets_[literal];
        return {first, first + open_[literal]};
    }

    // The search propagated the falsity of `literal`: it leaves the open part of
    // each of its open partners. `save(count)` is called before an open count
    // changes, to keep it for undo.
    template <class SAVE>
    void close(uint32_t literal, SAVE save) {
        const uint32_t first = offsets_[literal];
        const uint32_t last = first + open_[literal];
        for (uint32_t i = first; i < last; ++i) {
            const uint32_t partner = partners_[i];
            const uint32_t position = mirrors_[i];  // of literal in the partner's list
            uint32_t& count = open_[partner];
            const uint32_t end = offsets_[partner] + count - 1;  // the partner's last open entry
            if (position != end) {
                // The last open entry moves to `position`, the literal to `end`.
                partners_[position] = partners_[end];
                mirrors_[position] = mirrors_[end];
                mirrors_[mirrors_[position]] = position;
                partners_[end] = literal;
                mirrors_[end] = i;
                mirrors_[i] = end;
            }
            save(count);
            --count;
        }
    }

    void clear() {
        offsets_.clear();
        partners_.clear();
        mirrors_.clear();
        open_.clear();
        fill_.clear();
    }

  private:
    std::vector<uint32_t> offsets_;   // by literal: first entry; one extra entry at the end
    std::vector<uint32_t> partners_;  // the partner literals, literal after literal
    std::vector<uint32_t> mirrors_;   // by entry: position of the same constraint's entry in the partner's list
    std::vector<uint32_t> open_;      // by literal: entries in its open part
    std::vector<uint32_t> fill_;      // by literal: entries added so far (while building)
};

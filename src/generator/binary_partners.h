// BinaryPartnerLists: for every literal (atom * 2, plus 1 when negative), the other
// literal of each binary constraint that holds it. Each list is split into an
// open front part and a closed back part:
//   for every literal whose falsity the search has not propagated outside a
//   lookahead, the open part holds exactly the partners whose falsity the search
//   has not propagated either (their constraints are not satisfied yet).
// The search closes a literal when it propagates its falsity: the literal leaves
// the open part of each partner in its own open part, by a swap with the last
// open entry and one fewer open entry. Closes are undone newest first by the
// literal alone (reopen): its own open part stays as it was until then, since no
// literal closed after it has it in its open part, and each of its partners counts
// its swapped-out entry back in. The order inside a part may change but never the
// parts. Lookaheads read the open parts and change nothing here, so the partners a
// lookahead walks are those not already satisfied when it began.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "generator/occurrence_index.h"

class BinaryPartnerLists {
  public:
    using Range = OccurrenceIndex::Range;

    // Sizes the lists for `counts[literal]` partners each (counts are consumed).
    void allocate(std::vector<uint32_t>& counts) {
        offsets_.assign(counts.size() + 1, 0);
        for (size_t l = 0; l < counts.size(); ++l) offsets_[l + 1] = offsets_[l] + counts[l];
        partners_.assign(offsets_.back(), 0);
        links_.assign(offsets_.back(), Link{});
        open_.assign(counts.size(), 0);
        for (size_t l = 0; l < counts.size(); ++l) counts[l] = 0;
        fill_ = std::move(counts);
    }
    // Adds the binary constraint of literals x and y (allocated for both), whose
    // entries in the constraint occurrence lists of x and y are at xNode and yNode.
    void add(uint32_t x, uint32_t xNode, uint32_t y, uint32_t yNode) {
        const uint32_t px = offsets_[x] + fill_[x]++;
        const uint32_t py = offsets_[y] + fill_[y]++;
        partners_[px] = y;
        partners_[py] = x;
        links_[px] = {yNode, py};
        links_[py] = {xNode, px};
    }
    // Every list wholly open (before a search).
    void openAll() {
        for (size_t l = 0; l < open_.size(); ++l) open_[l] = offsets_[l + 1] - offsets_[l];
    }

    // No binary constraint at all.
    bool empty() const { return partners_.empty(); }

    Range open(uint32_t literal) const {
        const uint32_t* first = partners_.data() + offsets_[literal];
        return {first, first + open_[literal]};
    }

    // The search propagated the falsity of `literal`: it leaves the open part of
    // each of its open partners. `satisfied(partner, node)` is called for each of
    // those partners with the position of the constraint in the partner's
    // occurrences.
    template <class SATISFIED>
    void close(uint32_t literal, SATISFIED satisfied) {
        const uint32_t first = offsets_[literal];
        const uint32_t last = first + open_[literal];
        uint32_t* partners = partners_.data();
        Link* links = links_.data();
        for (uint32_t i = first; i < last; ++i) {
            const uint32_t partner = partners[i];
            satisfied(partner, links[i].node);
            const uint32_t position = links[i].mirror;  // of literal in the partner's list
            uint32_t& count = open_[partner];
            const uint32_t end = offsets_[partner] + count - 1;  // the partner's last open entry
            if (position != end) {
                // The literal's entry and the partner's last open entry change places.
                const uint32_t moved = partners[end];
                const Link movedLink = links[end];
                partners[end] = literal;
                links[end] = {links[position].node, i};
                partners[position] = moved;
                links[position] = movedLink;
                links[movedLink.mirror].mirror = position;
                links[i].mirror = end;
            }
            --count;
        }
    }
    // Undoes close(literal), every later close undone already; `reopened(partner,
    // node)` is called for the same partners as `satisfied` was, in reverse order.
    template <class REOPENED>
    void reopen(uint32_t literal, REOPENED reopened) {
        const uint32_t first = offsets_[literal];
        for (uint32_t i = first + open_[literal]; i-- > first;) {
            ++open_[partners_[i]];
            reopened(partners_[i], links_[i].node);
        }
    }

  private:
    std::vector<uint32_t> offsets_;   // by literal: first entry; one extra entry at the end
    std::vector<uint32_t> partners_;  // the partner literals, literal after literal
    // By entry, read together on every close: the position of the constraint in
    // the partner's occurrences, and of the same constraint's entry in the
    // partner's list.
    struct Link {
        uint32_t node = 0;
        uint32_t mirror = 0;
    };
    std::vector<Link> links_;
    std::vector<uint32_t> open_;      // by literal: entries in its open part
    std::vector<uint32_t> fill_;      // by literal: entries added so far (while building)

};

// OccurrenceChain: the entries of one OccurrenceLists that propagation still has
// to visit, in list order, linked per atom over the entries' positions. The entry
// of a binary constraint leaves the chain of its literal when the search closes
// the other literal: the constraint is satisfied, and the literal becoming true
// would find its partner false already. Entries come back newest first (relink),
// each between the neighbours it left, which puts every entry back in its place.
class OccurrenceChain {
  public:
    static constexpr uint32_t HEAD = UINT32_MAX;  // the previous entry of a chain's first one

    // Every entry of `lists` (over `atoms` atoms) linked in order.
    template <class ITEM>
    void linkAll(const OccurrenceLists<ITEM>& lists, uint32_t atoms) {
        ends_.resize(atoms);
        first_.resize(atoms);
        const uint32_t entries = atoms ? lists.offset(atoms) : 0;
        next_.resize(entries);
        previous_.resize(entries);
        for (uint32_t a = 0; a < atoms; ++a) {
            const uint32_t begin = lists.offset(a);
            ends_[a] = lists.offset(a + 1);
            first_[a] = begin;
            for (uint32_t i = begin; i < ends_[a]; ++i) {
                next_[i] = i + 1;
                previous_[i] = i == begin ? HEAD : i - 1;
            }
        }
    }

    uint32_t first(uint32_t atom) const { return first_[atom]; }
    uint32_t next(uint32_t position) const { return next_[position]; }
    uint32_t end(uint32_t atom) const { return ends_[atom]; }

    // The entry at `position` of atom's list leaves its chain; its own links stay.
    void unlink(uint32_t atom, uint32_t position) {
        const uint32_t previous = previous_[position];
        const uint32_t next = next_[position];
        (previous == HEAD ? first_[atom] : next_[previous]) = next;
        if (next != ends_[atom]) previous_[next] = previous;
    }
    // Undoes unlink(atom, position), every later unlink undone already.
    void relink(uint32_t atom, uint32_t position) {
        const uint32_t previous = previous_[position];
        const uint32_t next = next_[position];
        (previous == HEAD ? first_[atom] : next_[previous]) = position;
        if (next != ends_[atom]) previous_[next] = position;
    }

  private:
    std::vector<uint32_t> first_;     // by atom: its first linked entry, or its end
    std::vector<uint32_t> ends_;      // by atom: the end of its entries
    std::vector<uint32_t> next_;      // by entry: the next linked entry of its atom, or the end
    std::vector<uint32_t> previous_;  // by entry: the previous linked entry of its atom, or HEAD
};

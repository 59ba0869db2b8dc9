// ReasonHeights: the reason recorded for every assignment of the search, kept as
// its height: the set of search levels whose commitments (the choice that opened
// the level, the literals asserted there when a choice was done with) the value
// depends on. A value derived by a rule or a constraint depends on the other
// literals of that rule or constraint; a value kept from being supported, on the
// literals that block its rules; a value found in any other way (unfounded sets,
// aggregates, costs, the checker) on every level up to where it was assigned.
// A conflict gets its height in the same way. When its deepest level lies below the
// level opened by the choice that led to it, no answer set lies under the choice
// points in between, and the search leaves them at once (backjumping); otherwise
// the other side of the choice follows from the other levels of the set.
//
// Heights are not restored when a level is undone: a new value of an atom never
// gets a lower height than the value it replaces, so a height left over from an
// undone value only overestimates; and no height exceeds the level of its
// assignment.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/ginterpret.h"

// A set of search levels: exact below EXACT_LEVELS; above, every level from
// EXACT_LEVELS up to the deepest counts as included.
struct Height {
    static constexpr unsigned WORDS = 2;
    static constexpr unsigned EXACT_LEVELS = 64 * WORDS;

    uint64_t bits[WORDS] = {};  // the levels below EXACT_LEVELS
    unsigned deepest = 0;       // the deepest level (0: none)

    // Every level from 1 up to `level`: what a value depends on when nothing sharper is known.
    static Height upTo(unsigned level) {
        Height h;
        h.deepest = level;
        const unsigned exact = std::min(level + 1, EXACT_LEVELS);  // levels 0 .. exact - 1
        for (unsigned w = 0; w < WORDS; ++w) {
            const unsigned first = 64 * w;
            if (exact <= first) break;
            const unsigned count = std::min(64u, exact - first);
            h.bits[w] = count == 64 ? ~uint64_t(0) : (uint64_t(1) << count) - 1;
        }
        h.bits[0] &= ~uint64_t(1);  // level 0 commits to nothing
        return h;
    }
    // The level alone: the choice that opens it.
    static Height only(unsigned level) {
        Height h;
        h.deepest = level;
        if (level < EXACT_LEVELS) h.bits[level / 64] = uint64_t(1) << (level % 64);
        return h;
    }
    // The union of both sets.
    Height join(const Height& other) const {
        Height h;
        for (unsigned w = 0; w < WORDS; ++w) h.bits[w] = bits[w] | other.bits[w];
        h.deepest = std::max(deepest, other.deepest);
        return h;
    }
    // No deeper than `level`: an assignment at that level depends on nothing deeper.
    Height within(unsigned level) const { return deepest > level ? upTo(level) : *this; }
    // Without `level` when it is the deepest.
    Height without(unsigned level) const {
        if (deepest != level || level == 0) return *this;
        Height h = *this;
        if (level >= EXACT_LEVELS + 1) {
            h.deepest = level - 1;
            return h;
        }
        if (level < EXACT_LEVELS) h.bits[level / 64] &= ~(uint64_t(1) << (level % 64));
        h.deepest = 0;
        for (unsigned w = WORDS; w-- > 0;) {
            if (h.bits[w]) {
                h.deepest = 64 * w + 63 - unsigned(__builtin_clzll(h.bits[w]));
                break;
            }
        }
        return h;
    }
};

class ReasonHeights {
  public:
    // Every atom unassigned; called before each run.
    void reset(unsigned atomCount) { heights_.assign(atomCount, Height()); }

    // Atom a, whose value was `old`, gets a new value at search level `level`,
    // derived from values no higher than `height`.
    [[gnu::always_inline]] void record(unsigned a, TruthValue old, Height height, unsigned level) {
        if (old != UNDEFINED) height = height.join(heights_[a]);
        heights_[a] = height.within(level);
    }

    Height of(unsigned a) const { return heights_[a]; }

    // The union of the heights of the assigned atoms of [begin, end).
    Height highest(const uint32_t* begin, const uint32_t* end, const TruthValue* values) const {
        Height height;
        for (const uint32_t* a = begin; a != end; ++a) {
            if (values[*a] != UNDEFINED) height = height.join(heights_[*a]);
        }
        return height;
    }

  private:
    std::vector<Height> heights_;  // by atom; meaningful while the atom is assigned
};

// Backjumping is on unless QUOLM_NO_BACKJUMP is set in the environment: a debug
// switch for comparing the answer sets of both searches.
bool backjumpingEnabled();

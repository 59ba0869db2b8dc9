// ReasonHeights: the reason recorded for every assignment of the search, kept as
// its height: the two deepest search levels whose commitments (the choice that
// opened the level, the literals asserted there when a choice was done with) the
// value depends on. A value derived by a rule or a constraint depends on the other
// literals of that rule or constraint; a value kept from being supported, on the
// literals that block its rules; a value found in any other way (unfounded sets,
// aggregates, costs, the checker) on every level up to where it was assigned.
// A conflict gets its height in the same way. When its deepest level lies below the
// level opened by the choice that led to it, no answer set lies under the choice
// points in between, and the search leaves them at once (backjumping); otherwise
// the other side of the choice follows from the second deepest level and below.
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

// The two deepest levels of a set of levels (second < deepest, or both 0).
struct Height {
    unsigned deepest = 0;
    unsigned second = 0;

    // Every level up to `level`: what a value depends on when nothing sharper is known.
    static Height upTo(unsigned level) { return {level, level > 0 ? level - 1 : 0}; }
    // The union of both sets.
    Height join(Height other) const {
        if (deepest > other.deepest) return {deepest, std::max(second, other.deepest)};
        if (other.deepest > deepest) return {other.deepest, std::max(other.second, deepest)};
        return {deepest, std::max(second, other.second)};
    }
    // No deeper than `level`: an assignment at that level depends on nothing deeper.
    Height within(unsigned level) const { return deepest > level ? upTo(level) : *this; }
    // Without `level`, its deepest: the second deepest and every level below it.
    Height without(unsigned level) const { return deepest == level ? upTo(second) : *this; }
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

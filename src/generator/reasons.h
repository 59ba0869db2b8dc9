// ReasonHeights: the reason recorded for every assignment of the search, kept as
// its height, the deepest search level whose choice the value depends on. A value
// derived by a rule or a constraint depends on the other literals of that rule or
// constraint, so it gets their greatest height; a value found in any other way
// (support counting, unfounded sets, aggregates, costs, lookaheads that proved no
// more) depends on every choice up to the level where it was assigned. A conflict
// gets its height in the same way. When that height lies below the level opened
// by the choice that led to the conflict, no answer set lies under the choice
// points in between, and the search leaves them at once (backjumping).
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

class ReasonHeights {
  public:
    // Every atom unassigned; called before each run.
    void reset(unsigned atomCount) { heights_.assign(atomCount, 0); }

    // Atom a, whose value was `old`, gets a new value at search level `level`,
    // derived from values no higher than `height`.
    [[gnu::always_inline]] void record(unsigned a, TruthValue old, unsigned height, unsigned level) {
        if (old != UNDEFINED) height = std::max(height, heights_[a]);
        heights_[a] = std::min(height, level);
    }

    unsigned of(unsigned a) const { return heights_[a]; }

    // The greatest height among the assigned atoms of [begin, end).
    unsigned highest(const uint32_t* begin, const uint32_t* end, const TruthValue* values) const {
        unsigned height = 0;
        for (const uint32_t* a = begin; a != end; ++a) {
            if (values[*a] != UNDEFINED) height = std::max(height, heights_[*a]);
        }
        return height;
    }

  private:
    std::vector<unsigned> heights_;  // by atom; meaningful while the atom is assigned
};

// Backjumping is on unless QUOLM_NO_BACKJUMP is set in the environment: a debug
// switch for comparing the answer sets of both searches.
bool backjumpingEnabled();

// The model generator's interpretation: one truth value per ground atom, with the
// undo trails and the current cost. Only the record lives here; its operations
// belong to the model generator.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/cost.h"

// An atom is true exactly when its value is greater than 3; the two true values
// record whether it was must-be-true before.
enum TruthValue : uint8_t {
    UNDEFINED = 0,
    FALSE = 1,
    MUST_BE_TRUE = 2,  // must be true below the current choice, not derived yet
    TRUE_FROM_MUST_BE_TRUE = 4,
    TRUE_FROM_UNDEFINED = 8
};

inline bool isTrue(TruthValue value) { return value > 3; }

struct GINTERPRET {
    std::vector<TruthValue> values;                    // by ground-atom index
    unsigned mbtCount = 0;                             // atoms that are MUST_BE_TRUE
    bool recordTrail = true;                           // value changes are recorded in trail
    std::vector<std::pair<int, TruthValue>> trail;     // (atom, previous value); atom -1 marks a level
    std::vector<std::pair<int, CostValue>> costTrail;  // (level, previous cost); level -1 marks a level
    COST cost;                                         // cost of the weak constraints violated so far

    GINTERPRET() = default;
    // `size` atoms, all UNDEFINED, and a zero cost over `levels` levels.
    GINTERPRET(unsigned size, unsigned levels) : values(size, UNDEFINED), cost(levels, 0) {}
};

// COST: the value of an interpretation under the weak constraints, one value per
// level. Weights are fixed-point numbers with three decimals stored multiplied by
// 1000, so 1500 means 1.5. Values are 64-bit: sums saturate at COST_MAX, and
// COST_NO_BOUND (a bound that does not limit its level) lies above every real cost.
#pragma once

#include <cstdint>
#include <vector>

using CostValue = int64_t;

inline constexpr CostValue COST_NO_BOUND = INT64_MAX;
inline constexpr CostValue COST_MAX = INT64_MAX - 1;

// a + b, saturating at +-COST_MAX; COST_NO_BOUND stays COST_NO_BOUND.
inline CostValue addCost(CostValue a, CostValue b) {
    if (a == COST_NO_BOUND || b == COST_NO_BOUND) return COST_NO_BOUND;
    CostValue sum;
    if (__builtin_add_overflow(a, b, &sum) || sum > COST_MAX || sum < -COST_MAX)
        return b < 0 ? -COST_MAX : COST_MAX;
    return sum;
}

struct COST {
    std::vector<CostValue> values;  // the value of level i (from 1) at i - 1

    COST() = default;
    COST(unsigned levels, CostValue value) : values(levels, value) {}

    unsigned levels() const { return unsigned(values.size()); }
    // Adds a weight to a level (from 1).
    void add(unsigned level, CostValue weight) { values[level - 1] = addCost(values[level - 1], weight); }
};

// The levels a COST holds values for. Weak constraints may use a few levels with
// large numbers, so only the levels where costs can differ are kept, ascending:
// value i of every cost belongs to kept level i, and every other level from 1 to
// the highest is 0 in every cost. Memory thus follows the levels that occur, not
// the highest level number.
class COST_LEVELS {
  public:
    // Levels 1 .. highest, of which `kept` (ascending, distinct, each within) hold values.
    void assign(unsigned highest, std::vector<unsigned> kept);

    // The highest level: the printed cost lists every level from 1 to it.
    unsigned highest() const { return highest_; }
    // The number of values of a cost.
    unsigned count() const { return unsigned(kept_.size()); }
    // The level of value `index`.
    unsigned levelAt(unsigned index) const { return kept_[index]; }
    // The value index of a kept level; count() for a level that is not kept.
    unsigned indexOf(unsigned level) const;

  private:
    unsigned highest_ = 0;        // highest level of a weak constraint
    std::vector<unsigned> kept_;  // the levels with values, ascending
};

// The levels of the costs of this run; set by the driver after grounding.
extern COST_LEVELS CostLevelTable;

// Three-way order from the highest level down; the first level that differs
// decides. A level missing in the shorter cost counts as 0.
int compareCosts(const COST& a, const COST& b);

inline bool operator<(const COST& a, const COST& b) { return compareCosts(a, b) < 0; }
inline bool operator==(const COST& a, const COST& b) { return compareCosts(a, b) == 0; }

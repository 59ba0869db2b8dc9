// HeuristicCounters: what one lookahead measured. Propagation counts events into
// the generator's own record; a lookahead copies it into a result slot, and the
// comparison criteria (heuristic_comparison.h) rank candidates by these records.
// Counters are 32-bit and wrap like the arithmetic of the criteria; costs are
// absent (no levels) in programs without weak constraints.
#pragma once

#include <cstdint>

#include "core/cost.h"

struct HeuristicCounters {
    int32_t mbtEliminated = 0;    // must-be-true atoms that became true
    int32_t mbt2Eliminated = 0;   // ... of them with exactly 2 potentially supporting rules
    int32_t mbt3Eliminated = 0;   // ... of them with exactly 3 potentially supporting rules
    int32_t mbtIntroduced = 0;    // atoms that became must-be-true
    int32_t mbt2Introduced = 0;   // ... of them with exactly 2 potentially supporting rules
    int32_t mbt3Introduced = 0;   // ... of them with exactly 3 potentially supporting rules
    int32_t rulesSatisfied = 0;   // rules and constraints that became satisfied
    int32_t pvcEliminated = 0;    // ... of them potentially violated at that moment
    int32_t pvcIntroduced = 0;    // unsatisfied rules that became potentially violated
    int32_t undefEliminated = 0;  // atoms that left UNDEFINED
    int32_t dSuppRule = 0;        // rules of non-head-cycle-free cyclic components that became supporting
    int32_t dTrueAtom = 0;        // atoms of such components made true
    COST heurCost;                // cost of the interpretation after the lookahead
    COST elimWCCost;              // weights of the weak constraints that became satisfied

    explicit HeuristicCounters(unsigned levels = 0) : heurCost(levels, 0), elimWCCost(levels, 0) {}

    bool hasCosts() const { return heurCost.levels() != 0; }
    // Every counter and every cost level back to 0 (no allocation).
    void clear();

    HeuristicCounters operator+(const HeuristicCounters& other) const;
    HeuristicCounters operator*(int32_t factor) const;
    // Field-wise product (each counter and each cost level with its namesake).
    HeuristicCounters product(const HeuristicCounters& other) const;
    // Adds `value` to every counter and every cost level.
    HeuristicCounters plus(int32_t value) const;

  private:
    template <class OP32, class OP64>
    HeuristicCounters combine(const HeuristicCounters& other, OP32 op32, OP64 op64) const;
};

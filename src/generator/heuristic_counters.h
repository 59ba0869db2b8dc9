// HeuristicCounters: what one lookahead measured. Propagation counts events into
// the generator's own record; a lookahead copies it into a result slot, and the
// comparison criteria (heuristic_comparison.h) rank candidates by these records.
// Counters are 32-bit and wrap like the arithmetic of the criteria; costs are
// absent (no levels) in programs without weak constraints.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/cost.h"

// A cost per weak-constraint level, held inline for the usual one or two levels so
// that records are copied and combined without allocation. The inline levels and
// the pointer to more share their room: every choice point caches several records
// of two records each.
class CostLevels {
  public:
    explicit CostLevels(unsigned levels = 0) : levels_(levels) {
        if (levels > INLINE) heap_ = new CostValue[levels]();
    }
    CostLevels(const CostLevels& other) : levels_(other.levels_) {
        if (levels_ > INLINE) {
            heap_ = new CostValue[levels_];
            std::copy_n(other.heap_, levels_, heap_);
        } else {
            inline_ = other.inline_;
        }
    }
    CostLevels(CostLevels&& other) noexcept : levels_(other.levels_) { take(other); }
    // Records are copied at every lookahead: the storage stays where the level counts agree.
    CostLevels& operator=(const CostLevels& other) {
        if (this == &other) return *this;
        if (other.levels_ > INLINE) {
            if (levels_ != other.levels_) {
                release();
                heap_ = new CostValue[other.levels_];
            }
            std::copy_n(other.heap_, other.levels_, heap_);
        } else {
            release();
            inline_ = other.inline_;
        }
        levels_ = other.levels_;
        return *this;
    }
    CostLevels& operator=(CostLevels&& other) noexcept {
        if (this == &other) return *this;
        release();
        levels_ = other.levels_;
        take(other);
        return *this;
    }
    ~CostLevels() { release(); }

    unsigned levels() const { return levels_; }
    // The value of level i + 1.
    CostValue& operator[](unsigned i) { return levels_ > INLINE ? heap_[i] : inline_[i]; }
    CostValue operator[](unsigned i) const { return levels_ > INLINE ? heap_[i] : inline_[i]; }
    // Adds a weight to a level (from 1).
    void add(unsigned level, CostValue weight) { (*this)[level - 1] = addCost((*this)[level - 1], weight); }
    // Takes the levels of an interpretation's cost (of the same length).
    void assign(const COST& cost) {
        for (unsigned i = 0; i < levels_; ++i) (*this)[i] = cost.values[i];
    }
    void clear() {
        for (unsigned i = 0; i < levels_; ++i) (*this)[i] = 0;
    }

  private:
    static constexpr unsigned INLINE = 2;
    void release() {
        if (levels_ > INLINE) delete[] heap_;
        levels_ = 0;
    }
    // The storage of `other`, whose level count this has taken; other is left empty.
    void take(CostLevels& other) noexcept {
        if (levels_ > INLINE)
            heap_ = other.heap_;
        else
            inline_ = other.inline_;
        other.levels_ = 0;
    }

    unsigned levels_;  // number of levels
    union {
        std::array<CostValue, INLINE> inline_{};  // the levels, when there are at most INLINE
        CostValue* heap_;                         // the levels, when there are more
    };
};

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
    CostLevels heurCost;          // cost of the interpretation after the lookahead
    CostLevels elimWCCost;        // weights of the weak constraints that became satisfied

    explicit HeuristicCounters(unsigned levels = 0) : heurCost(levels), elimWCCost(levels) {}

    bool hasCosts() const { return heurCost.levels() != 0; }
    // The twelve counters in declaration order, without the costs.
    using Events = std::array<int32_t, 12>;
    Events events() const;
    // The twelve counters are those of `other` (the costs are not compared).
    bool sameEvents(const HeuristicCounters& other) const;
    // From the twelve counters in declaration order (of any integer type).
    template <class T>
    void setEvents(const std::array<T, 12>& e) {
        mbtEliminated = e[0];
        mbt2Eliminated = e[1];
        mbt3Eliminated = e[2];
        mbtIntroduced = e[3];
        mbt2Introduced = e[4];
        mbt3Introduced = e[5];
        rulesSatisfied = e[6];
        pvcEliminated = e[7];
        pvcIntroduced = e[8];
        undefEliminated = e[9];
        dSuppRule = e[10];
        dTrueAtom = e[11];
    }
    // Every counter and every cost level back to 0.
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

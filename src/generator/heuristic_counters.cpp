/*
 * Field-by-field arithmetic and comparison on the record of one lookahead. Sum, product, scaling
 * and shift go through combine, which takes one operation for the twelve counters and one for the
 * cost levels and returns a new record, leaving its operands unchanged. The counters are listed by
 * hand in several places, so a new one has to join clear, events, sameEvents and combine, as well
 * as setEvents in the header.
 */
#include "generator/heuristic_counters.h"

namespace {

// Wrapping arithmetic, without the undefined behaviour of signed overflow.
int32_t wrapAdd(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
// 2147483647 times 2 is 4294967294 as unsigned, which converts back to -2.
int32_t wrapMul(int32_t a, int32_t b) { return int32_t(uint32_t(a) * uint32_t(b)); }
CostValue wrapAdd64(CostValue a, CostValue b) { return CostValue(uint64_t(a) + uint64_t(b)); }
CostValue wrapMul64(CostValue a, CostValue b) { return CostValue(uint64_t(a) * uint64_t(b)); }

}  // namespace

void HeuristicCounters::clear() {
    mbtEliminated = mbt2Eliminated = mbt3Eliminated = 0;
    mbtIntroduced = mbt2Introduced = mbt3Introduced = 0;
    rulesSatisfied = pvcEliminated = pvcIntroduced = 0;
    undefEliminated = dSuppRule = dTrueAtom = 0;
    // Zeroes the values but keeps the number of levels, so hasCosts answers the same afterwards.
    heurCost.clear();
    elimWCCost.clear();
}

HeuristicCounters::Events HeuristicCounters::events() const {
    // The order must match setEvents, which reads by position: index 9 is undefEliminated.
    return {mbtEliminated, mbt2Eliminated, mbt3Eliminated, mbtIntroduced,  mbt2Introduced, mbt3Introduced,
            rulesSatisfied, pvcEliminated, pvcIntroduced,  undefEliminated, dSuppRule,      dTrueAtom};
}

// insertIntoCache copies the rank keys of an item whose records match here, so a counter left out
// could give a new item wrong keys.
bool HeuristicCounters::sameEvents(const HeuristicCounters& o) const {
    return mbtEliminated == o.mbtEliminated && mbt2Eliminated == o.mbt2Eliminated &&
           mbt3Eliminated == o.mbt3Eliminated && mbtIntroduced == o.mbtIntroduced &&
           mbt2Introduced == o.mbt2Introduced && mbt3Introduced == o.mbt3Introduced &&
           rulesSatisfied == o.rulesSatisfied && pvcEliminated == o.pvcEliminated &&
           pvcIntroduced == o.pvcIntroduced && undefEliminated == o.undefEliminated && dSuppRule == o.dSuppRule &&
           dTrueAtom == o.dTrueAtom;
}

template <class OP32, class OP64>
HeuristicCounters HeuristicCounters::combine(const HeuristicCounters& o, OP32 op32, OP64 op64) const {
    // The copy fixes the level count of the result; levels that o lacks keep this record's values.
    HeuristicCounters r(*this);
    r.mbtEliminated = op32(mbtEliminated, o.mbtEliminated);
    r.mbt2Eliminated = op32(mbt2Eliminated, o.mbt2Eliminated);
    r.mbt3Eliminated = op32(mbt3Eliminated, o.mbt3Eliminated);
    r.mbtIntroduced = op32(mbtIntroduced, o.mbtIntroduced);
    r.mbt2Introduced = op32(mbt2Introduced, o.mbt2Introduced);
    r.mbt3Introduced = op32(mbt3Introduced, o.mbt3Introduced);
    r.rulesSatisfied = op32(rulesSatisfied, o.rulesSatisfied);
    r.pvcEliminated = op32(pvcEliminated, o.pvcEliminated);
    r.pvcIntroduced = op32(pvcIntroduced, o.pvcIntroduced);
    r.undefEliminated = op32(undefEliminated, o.undefEliminated);
    r.dSuppRule = op32(dSuppRule, o.dSuppRule);
    r.dTrueAtom = op32(dTrueAtom, o.dTrueAtom);
    for (unsigned i = 0; i < r.heurCost.levels() && i < o.heurCost.levels(); ++i) {
        r.heurCost[i] = op64(heurCost[i], o.heurCost[i]);
        // Indexing by heurCost's count works because the constructor gives both cost fields the
        // same number of levels.
        r.elimWCCost[i] = op64(elimWCCost[i], o.elimWCCost[i]);
    }
    return r;
}

HeuristicCounters HeuristicCounters::operator+(const HeuristicCounters& other) const {
    return combine(other, wrapAdd, wrapAdd64);
}

HeuristicCounters HeuristicCounters::product(const HeuristicCounters& other) const {
    return combine(other, wrapMul, wrapMul64);
}

HeuristicCounters HeuristicCounters::operator*(int32_t factor) const {
    // Passing the record as its own partner makes the loop reach every level; the lambdas ignore
    // the second value.
    return combine(
        *this, [factor](int32_t a, int32_t) { return wrapMul(a, factor); },
        [factor](CostValue a, CostValue) { return wrapMul64(a, factor); });
}

HeuristicCounters HeuristicCounters::plus(int32_t value) const {
    return combine(
        *this, [value](int32_t a, int32_t) { return wrapAdd(a, value); },
        [value](CostValue a, CostValue) { return wrapAdd64(a, value); });
}

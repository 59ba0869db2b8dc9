/*
 * Ranks candidates by working through a configured list of numbered criteria until one gives a
 * nonzero result; rank results are positive when the first argument is preferred. A candidate
 * carries one counter record of its own and one for its complement, and a mode number selects how
 * the two are merged. Criteria that reduce to one int per candidate are computed as keys and
 * subtracted; the others compare two candidates directly, some through merged records cached in
 * the item. For repeated ranking, decode turns criteria and modes into steps, and the key
 * functions then fill and compare arrays indexed by step.
 */
#include "generator/heuristic_comparison.h"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "core/exit_routines.h"

namespace {

// Signed overflow is undefined in C++, so the arithmetic goes through unsigned and wraps modulo
// 2^32. Comparisons subtract the same way: 2147483647 minus -1 becomes -2147483648, and the sign
// that decides is that of the wrapped result.
int wrapAdd(int a, int b) { return int(unsigned(a) + unsigned(b)); }
int wrapSub(int a, int b) { return int(unsigned(a) - unsigned(b)); }
int wrapMul(int a, int b) { return int(unsigned(a) * unsigned(b)); }

// The index has already lost its multiples of 1000 by now, so a configured 1099 is reported as 99.
// Being noreturn lets the switches below end in this call without a return value.
[[noreturn]] void invalidCriterion(unsigned index) {
    std::cerr << index << ": Invalid heuristic comparison index." << std::endl;
    quit(1);
}

// Net reduction of must-be-true atoms per tier of support.
int net1(const HeuristicCounters& x) { return wrapSub(x.mbtEliminated, x.mbtIntroduced); }
int net2(const HeuristicCounters& x) { return wrapSub(x.mbt2Eliminated, x.mbt2Introduced); }
int net3(const HeuristicCounters& x) { return wrapSub(x.mbt3Eliminated, x.mbt3Introduced); }

// Supporting rules per true atom in non-head-cycle-free cyclic components.
int supportRatio(const HeuristicCounters& x) {
    // The factor 1000 keeps three decimals in an integer division, and the added 1 covers zero
    // true atoms: 3 rules and 1 atom give 3000 / 2 = 1500.
    return int(unsigned(wrapMul(x.dSuppRule, 1000)) / unsigned(wrapAdd(x.dTrueAtom, 1)));
}

// a + b1*net1 + b2*net2 + b3*net3 over one record.
int weighted(const HeuristicCounters& x, int w1, int w2, int w3) {
    return wrapAdd(wrapAdd(wrapMul(w1, net1(x)), wrapMul(w2, net2(x))), wrapMul(w3, net3(x)));
}

// Costs from the highest level down, each level as an unsigned number.
int compareCostsUnsigned(const CostLevels& a, const CostLevels& b) {
    // The first unequal level decides: if a holds 2 and b holds 3 at the highest level, the result
    // is -1 whatever the lower levels say. A level that b lacks counts as 0.
    for (unsigned level = a.levels(); level > 0; --level) {
        const uint64_t x = uint64_t(a[level - 1]);
        const uint64_t y = level <= b.levels() ? uint64_t(b[level - 1]) : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool exactlyOneZero(int a, int b) { return (a == 0) != (b == 0); }

// A literal's value a combined with its complement's value b (CombineHeuristics).
inline int combineValues(unsigned mode, int a, int b) {
    switch (mode) {
        case 0:
            return wrapAdd(a, b);
        case 1:
            return wrapMul(a, b);
        case 2: {
            // For equal sums the larger product wins: 3 and 2 give 5 + 6144 = 6149, 4 and 1 only 5
            // + 4096 = 4101. One negative value makes the product negative, so subtracting it adds
            // its size: 3 and -1 give 2 + 3072 = 3074. With a negative sum the product is dropped,
            // because two negative values would make it positive: -3 and -1 stay at -4.
            const int sum = wrapAdd(a, b);
            const int product = wrapMul(1024, wrapMul(a, b));
            if (a >= 0 && b >= 0) return wrapAdd(sum, product);
            if (sum >= 0) return wrapSub(sum, product);
            return sum;
        }
        case 3:
            return wrapMul(wrapAdd(a, 1), wrapAdd(b, 1));
        case 4:
            return wrapAdd(wrapMul(2, a), b);
        case 5:
            return std::min(a, b);
        case 6:
            return std::max(a, b);
        case 7:
            // The smaller value counts once more on top of the weighted sum, which favours
            // balanced pairs: 3 and 3 give 3 + 12 = 15, 1 and 5 only 1 + 12 = 13.
            return wrapAdd(std::min(a, b), wrapMul(2, wrapAdd(a, b)));
        case 8:
            return wrapAdd(std::min(a, b), wrapMul(3, wrapAdd(a, b)));
        default:
            return 0;
    }
}

// One counter of the field-wise combination of two records in modes 0 to 4, which
// combine every counter by itself.
inline int combineCounter(unsigned mode, int a, int b) {
    switch (mode) {
        case 0:
            return wrapAdd(a, b);
        case 1:
            return wrapMul(a, b);
        case 2:
            // Unlike combineValues, this applies one formula for all signs, as combineRecords
            // does: 3 and -1 give -3072 + 2 = -3070, not 3074.
            return wrapAdd(wrapAdd(wrapMul(wrapMul(a, b), 1024), a), b);
        case 3:
            return wrapMul(wrapAdd(a, 1), wrapAdd(b, 1));
        // Stands for mode 4 alone; rankKey sends higher modes to combineRecords.
        default:
            return wrapAdd(wrapMul(a, 2), b);
    }
}

// Marks the steps whose key is the mode applied to one counter, or to the
// difference of two, of each record (see RankStep). The counters of the combined
// record in modes 2 and 5 to 8 are not of that form.
void describeSimpleKey(RankStep& step) {
    using C = HeuristicCounters;
    auto difference = [&](int32_t C::*value, int32_t C::*less) {
        step.simple = true;
        step.value = value;
        step.less = less;
    };
    auto counter = [&](int32_t C::*value) {
        // keyOf evaluates simple steps with combineValues, whose mode 2 depends on the signs, so a
        // single counter in mode 2 has to take the rankKey path. The differences have no such
        // limit, because rankKey passes them through combineValues as well.
        if (step.mode <= 4 && step.mode != 2) difference(value, nullptr);
    };
    switch (step.index) {
        case 0: return difference(&C::mbtEliminated, &C::mbtIntroduced);
        case 2: return difference(&C::mbt2Eliminated, &C::mbt2Introduced);
        case 4: return difference(&C::mbt3Eliminated, &C::mbt3Introduced);
        case 16: return difference(&C::pvcEliminated, &C::pvcIntroduced);
        case 6: return counter(&C::rulesSatisfied);
        case 9: return counter(&C::mbtEliminated);
        case 10: return counter(&C::mbt2Eliminated);
        case 11: return counter(&C::mbt3Eliminated);
        case 15: return counter(&C::pvcEliminated);
        case 21: return counter(&C::undefEliminated);
        default: return;
    }
}

}  // namespace

int GreaterEqualHeuristic::CombineHeuristics(unsigned mode, int a, int b) const {
    return combineValues(mode, a, b);
}

// Swapping the arguments makes a positive result mean that b is better. The criteria are applied
// without their modes, since a and b are the two unmerged halves of one candidate and this choice
// is itself a part of merging them in modes 5 to 8.
int GreaterEqualHeuristic::preferSecond(const HeuristicCounters& a, const HeuristicCounters& b) const {
    for (unsigned index : *criteria) {
        if (int c = compareByIndex(index, b, a)) return c;
    }
    return 0;
}

HeuristicCounters GreaterEqualHeuristic::CombineHeuristics(unsigned mode, const HeuristicItem& item) const {
    return combineRecords(mode, item.ownCounters, item.complement);
}

// Modes 5 to 8 choose a whole record by the configured criteria, where combineValues takes the
// smaller or larger number. In mode 5, counters (4, 1) and (2, 7) therefore give one of these two
// pairs, never the mixture (2, 1).
HeuristicCounters GreaterEqualHeuristic::combineRecords(unsigned mode, const HeuristicCounters& a,
                                                        const HeuristicCounters& b) const {
    switch (mode) {
        case 0:
            return a + b;
        case 1:
            return a.product(b);
        case 2:
            return a.product(b) * 1024 + a + b;
        case 3:
            return a.plus(1).product(b.plus(1));
        case 4:
            return a * 2 + b;
        case 5:  // the worse record; a tie keeps the literal's own
            return preferSecond(a, b) < 0 ? b : a;
        case 6:  // the better record; a tie takes the complement's
            return preferSecond(a, b) < 0 ? a : b;
        case 7:
            return a * 2 + b * 2 + (preferSecond(a, b) < 0 ? b : a);
        case 8:
            return a * 3 + b * 3 + (preferSecond(a, b) < 0 ? b : a);
        default:
            return HeuristicCounters(a.heurCost.levels());
    }
}

// Merges the records once per mode and keeps the result in the item. The counters must be final
// before the first call, because a cached record is returned without looking at them again. A
// later call with another mode appends to the same list, so use the reference at once rather than
// storing it.
const HeuristicCounters& GreaterEqualHeuristic::combined(unsigned mode, const HeuristicItem& item) const {
    for (const auto& [m, record] : item.combined) {
        if (m == mode) return record;
    }
    item.combined.emplace_back(mode, CombineHeuristics(mode, item));
    return item.combined.back().second;
}

// The test sees merged counters, so it depends on the mode: own 5 and complement 0 count as none
// in mode 1, where 5 * 0 = 0, but as 5 in mode 0.
bool GreaterEqualHeuristic::exactlyOneHCHasNoMBTEliminated(unsigned mode, const HeuristicItem& i,
                                                           const HeuristicItem& j) const {
    return exactlyOneZero(combined(mode, i).mbtEliminated, combined(mode, j).mbtEliminated);
}

int GreaterEqualHeuristic::compareByIndex(unsigned index, const HeuristicCounters& a,
                                          const HeuristicCounters& b) const {
    // Adding 1000 reverses a criterion. Each level of the recursion negates once, so 2006 acts as
    // plain criterion 6 again.
    if (index >= 1000) return wrapSub(0, compareByIndex(index - 1000, a, b));
    switch (index) {
        case 0:
            return wrapSub(net1(a), net1(b));
        case 1:
            // Criteria 1, 3 and 5 abstain when just one side has a zero count and otherwise defer
            // to 0, 2 and 4. Counts 0 and 4 give a tie, so the next criterion decides; counts 2
            // and 4 go on to compare net1.
            return exactlyOneZero(a.mbtEliminated, b.mbtEliminated) ? 0 : compareByIndex(0, a, b);
        case 2:
            return wrapSub(net2(a), net2(b));
        case 3:
            return exactlyOneZero(a.mbtEliminated, b.mbtEliminated) ? 0 : compareByIndex(2, a, b);
        case 4:
            return wrapSub(net3(a), net3(b));
        case 5:
            return exactlyOneZero(a.mbtEliminated, b.mbtEliminated) ? 0 : compareByIndex(4, a, b);
        case 6:
            return wrapSub(a.rulesSatisfied, b.rulesSatisfied);
        case 7:
            if (!a.hasCosts() || !b.hasCosts()) return 0;
            // The negation makes the lower cost the preferred one. Case 8 goes without it, because
            // there the higher value wins.
            return -compareCostsUnsigned(a.heurCost, b.heurCost);
        case 8:
            if (!a.hasCosts() || !b.hasCosts()) return 0;
            return compareCostsUnsigned(a.elimWCCost, b.elimWCCost);
        case 9:
            return wrapSub(a.mbtEliminated, b.mbtEliminated);
        case 10:
            return wrapSub(a.mbt2Eliminated, b.mbt2Eliminated);
        case 11:
            return wrapSub(a.mbt3Eliminated, b.mbt3Eliminated);
        case 12: {
            static const unsigned steps[] = {0, 2, 4, 15, 7, 8, 9, 10, 11};
            for (unsigned step : steps) {
                if (int c = compareByIndex(step, a, b)) return c;
            }
            // After nine ties the answer is still 1, so criteria listed after 12 are not reached.
            return 1;
        }
        case 13:
            // Only presence counts: 5 against 2 is a tie, 5 against 0 gives 1.
            return (a.mbtEliminated != 0 ? 1 : 0) - (b.mbtEliminated != 0 ? 1 : 0);
        case 14:
            return wrapSub(weighted(b, 1, 2, 1), weighted(a, 1, 2, 1));
        case 15:
            return wrapSub(a.pvcEliminated, b.pvcEliminated);
        case 16:
            return wrapSub(wrapSub(a.pvcEliminated, a.pvcIntroduced), wrapSub(b.pvcEliminated, b.pvcIntroduced));
        case 21:
            return wrapSub(a.undefEliminated, b.undefEliminated);
        case 29:
            return wrapSub(weighted(a, 1, -24, -4), weighted(b, 1, -24, -4));
        case 30:
            return wrapSub(weighted(a, 1, -8, -2), weighted(b, 1, -8, -2));
        case 31:
            return wrapSub(weighted(a, 1, -3, -1), weighted(b, 1, -3, -1));
        case 33:
            return wrapSub(weighted(a, 4, -5, -2), weighted(b, 4, -5, -2));
        case 34:
            return wrapSub(weighted(a, 9, -7, -3), weighted(b, 9, -7, -3));
        case 37:
            return wrapSub(supportRatio(a), supportRatio(b));
        default:
            invalidCriterion(index);
    }
}

// Tells which criteria reduce to one int per candidate. Criteria 1, 3 and 5 look at both
// candidates at once, 7 and 8 walk over cost levels, and 12 is a chain, so they have none. The
// list must agree with the switch in rankKey: an index accepted here without a case there ends the
// program. Multiples of 1000 have to be removed beforehand.
bool GreaterEqualHeuristic::hasRankKey(unsigned index) {
    switch (index) {
        case 0: case 2: case 4: case 6: case 9: case 10: case 11: case 13: case 14: case 15: case 16:
        case 21: case 29: case 30: case 31: case 33: case 34: case 37:
            return true;
        default:
            return false;
    }
}


// Computes a criterion's number for one candidate, so that two candidates compare by subtraction.
// The net criteria combine the two nets, which can differ from the net of the merged record: in
// mode 1, 5 - 3 = 2 and 4 - 1 = 3 give 2 * 3 = 6, while the merged counters would give 20 - 3 =
// 17.
inline int GreaterEqualHeuristic::rankKey(unsigned index, unsigned mode, const HeuristicCounters& own,
                                          const HeuristicCounters& complement) const {
    // One counter of the combined record; modes 5 to 8 need the whole record.
    auto counter = [&](int32_t HeuristicCounters::*field) {
        if (mode <= 4) return combineCounter(mode, own.*field, complement.*field);
        return combineRecords(mode, own, complement).*field;
    };
    auto tier = [&](int (*net)(const HeuristicCounters&)) { return combineValues(mode, net(own), net(complement)); };
    // Each tier is combined before it is weighted. The order matters in modes that multiply, where
    // weights applied first would be multiplied with each other.
    auto tiers = [&](int w1, int w2, int w3) {
        return wrapAdd(wrapAdd(wrapMul(w1, tier(net1)), wrapMul(w2, tier(net2))), wrapMul(w3, tier(net3)));
    };
    switch (index) {
        case 0:
            return tier(net1);
        case 2:
            return tier(net2);
        case 4:
            return tier(net3);
        case 6:
            return counter(&HeuristicCounters::rulesSatisfied);
        case 9:
            return counter(&HeuristicCounters::mbtEliminated);
        case 10:
            return counter(&HeuristicCounters::mbt2Eliminated);
        case 11:
            return counter(&HeuristicCounters::mbt3Eliminated);
        case 13:
            return counter(&HeuristicCounters::mbtEliminated) != 0 ? 1 : 0;
        case 14:
            return tiers(1, 2, 1);
        case 15:
            return counter(&HeuristicCounters::pvcEliminated);
        case 16:
            return combineValues(mode, wrapSub(own.pvcEliminated, own.pvcIntroduced),
                                 wrapSub(complement.pvcEliminated, complement.pvcIntroduced));
        case 21:
            return counter(&HeuristicCounters::undefEliminated);
        case 29:
            return tiers(1, 24, 4);
        case 30:
            return tiers(1, 8, 2);
        case 31:
            return tiers(1, 3, 1);
        case 33:
            return tiers(4, 5, 2);
        case 34:
            return tiers(9, 7, 3);
        case 37:
            return combineValues(mode, supportRatio(own), supportRatio(complement));
        default:
            invalidCriterion(index);
    }
}

// A step without a key gets 0, which keeps keys[k] lined up with steps[k] and is the same for all
// candidates. Simple steps bypass the switch in rankKey by reading the fields through member
// pointers; a null less means that the counter is used as it stands.
inline int GreaterEqualHeuristic::keyOf(const RankStep& step, const HeuristicCounters& own,
                                        const HeuristicCounters& complement) const {
    if (!step.simple) return step.keyed ? rankKey(step.index, step.mode, own, complement) : 0;
    int a = own.*step.value, b = complement.*step.value;
    if (step.less) {
        a = wrapSub(a, own.*step.less);
        b = wrapSub(b, complement.*step.less);
    }
    return step.mode == 0 ? wrapAdd(a, b) : combineValues(step.mode, a, b);
}

// Continues at known, so keys that rankAgainst has already computed are kept. The array needs room
// for steps.size() entries, and known must start at 0 for a new candidate.
void GreaterEqualHeuristic::rankKeys(const std::vector<RankStep>& steps, const HeuristicCounters& own,
                                     const HeuristicCounters& complement, int* keys, size_t& known) const {
    for (; known < steps.size(); ++known) keys[known] = keyOf(steps[known], own, complement);
}

int GreaterEqualHeuristic::compareByIndex(unsigned index, unsigned mode, const HeuristicItem& i,
                                          const HeuristicItem& j) const {
    if (index >= 1000) return wrapSub(0, compareByIndex(index - 1000, mode, i, j));
    if (hasRankKey(index))
        return wrapSub(rankKey(index, mode, i.ownCounters, i.complement), rankKey(index, mode, j.ownCounters, j.complement));
    switch (index) {
        case 1:
            return exactlyOneHCHasNoMBTEliminated(mode, i, j) ? 0 : compareByIndex(0, mode, i, j);
        case 3:
            return exactlyOneHCHasNoMBTEliminated(mode, i, j) ? 0 : compareByIndex(2, mode, i, j);
        case 5:
            return exactlyOneHCHasNoMBTEliminated(mode, i, j) ? 0 : compareByIndex(4, mode, i, j);
        case 7:
        case 8:
            return compareCombinedCosts(index, mode, i, j);
        case 12:
            // The chain runs on merged records, so its inner criterion 0 compares nets of merged
            // counters, not the combined nets that rankKey yields.
            return compareByIndex(index, combined(mode, i), combined(mode, j));
        default:
            invalidCriterion(index);
    }
}

// Criterion 7 or 8 on the combined records of i and j, without building them
// where the costs are absent or combined level by level (modes 0 to 4).
int GreaterEqualHeuristic::compareCombinedCosts(unsigned index, unsigned mode, const HeuristicItem& i,
                                                const HeuristicItem& j) const {
    // The levels shared by the four cost records of x, or -1 when they differ.
    auto levelsOf = [](const HeuristicItem& x) {
        const unsigned levels = x.ownCounters.heurCost.levels();
        const bool same = x.ownCounters.elimWCCost.levels() == levels && x.complement.heurCost.levels() == levels &&
                          x.complement.elimWCCost.levels() == levels;
        return same ? int(levels) : -1;
    };
    const int levels = levelsOf(i);
    // Without levels the combined records have no costs and the criterion does not separate.
    if (levels == 0 || levelsOf(j) == 0) return 0;
    // Modes above 4 choose a record by the criteria, and differing level counts leave no common
    // range to walk, so both cases need the merged records.
    if (mode > 4 || levels < 0 || levelsOf(j) != levels) return compareByIndex(index, combined(mode, i), combined(mode, j));
    const CostLevels HeuristicCounters::*field = index == 7 ? &HeuristicCounters::heurCost : &HeuristicCounters::elimWCCost;
    // Merges a single level on demand, so the loop below can stop at the first difference.
    // Unsigned arithmetic wraps on overflow, and the comparison is unsigned as in
    // compareCostsUnsigned.
    auto level = [&](const HeuristicItem& x, unsigned l) {
        const uint64_t a = uint64_t((x.ownCounters.*field)[l]);
        const uint64_t b = uint64_t((x.complement.*field)[l]);
        switch (mode) {
            case 0:
                return a + b;
            case 1:
                return a * b;
            case 2:
                return a * b * 1024 + a + b;
            case 3:
                return (a + 1) * (b + 1);
            default:
                return a * 2 + b;
        }
    };
    for (unsigned l = unsigned(levels); l > 0; --l) {
        const uint64_t x = level(i, l - 1);
        const uint64_t y = level(j, l - 1);
        // Criterion 7 prefers the lower cost, criterion 8 the higher eliminated weight.
        if (x != y) return (x < y) == (index == 7) ? 1 : -1;
    }
    return 0;
}

int GreaterEqualHeuristic::rank(const HeuristicCounters& a, const HeuristicCounters& b) const {
    for (unsigned index : *criteria) {
        if (int c = compareByIndex(index, a, b)) return c;
    }
    return 0;
}

void GreaterEqualHeuristic::decode(std::vector<RankStep>& steps, bool costs) const {
    steps.clear();
    for (size_t k = 0; k < criteria->size(); ++k) {
        // A criterion beyond the end of the mode list gets mode 0.
        RankStep step{(*criteria)[k], k < modes->size() ? (*modes)[k] : 0, false, false, false};
        // The flag toggles to match the repeated negation in compareByIndex: 1006 becomes a
        // reversed 6, 2006 a plain 6. This comes first because the calls after the loop recognise
        // only the bare numbers.
        while (step.index >= 1000) {
            step.index -= 1000;
            step.reversed = !step.reversed;
        }
        step.keyed = hasRankKey(step.index);
        // Without costs these two criteria cannot separate candidates. Pass costs as false only
        // when no record has any, because a tied step is skipped without looking.
        step.tied = !costs && (step.index == 7 || step.index == 8);
        describeSimpleKey(step);
        steps.push_back(step);
    }
}

// Tells whether key arrays alone settle the order. rankAgainst and rankKeyed need this to hold:
// they would take criterion 12, whose key is a constant 0, for a tie. An empty list passes, and
// ranking then returns 0.
bool GreaterEqualHeuristic::keysDecide(const std::vector<RankStep>& steps) {
    return std::all_of(steps.begin(), steps.end(), [](const RankStep& step) { return step.keyed || step.tied; });
}

// Works for any mix of steps: those without a key compare the items themselves and ignore the
// placeholder in the arrays. The keys of all keyed steps must be filled in for both candidates.
int GreaterEqualHeuristic::rank(const std::vector<RankStep>& steps, const HeuristicItem& i, const int* iKeys,
                                const HeuristicItem& j, const int* jKeys) const {
    for (size_t k = 0; k < steps.size(); ++k) {
        const RankStep& step = steps[k];
        if (step.tied) continue;
        int c = step.keyed ? wrapSub(iKeys[k], jKeys[k]) : compareByIndex(step.index, step.mode, i, j);
        if (step.reversed) c = wrapSub(0, c);
        if (c) return c;
    }
    return 0;
}

// Compares a candidate with complete keys to a new one whose keys are computed only as far as
// needed; a positive result means that x is preferred. If step 0 ties and step 1 decides, known
// ends at 2 and the later keys are never computed. Should the new candidate be kept, rankKeys can
// fill in the rest from there.
int GreaterEqualHeuristic::rankAgainst(const std::vector<RankStep>& steps, const int* xKeys,
                                       const HeuristicCounters& own, const HeuristicCounters& complement,
                                       int* newKeys, size_t& known) const {
    auto decided = [&](size_t k) {
        const int c = wrapSub(xKeys[k], newKeys[k]);
        return steps[k].reversed ? wrapSub(0, c) : c;
    };
    size_t k = 0;
    for (; k < known; ++k) {
        if (steps[k].tied) continue;
        if (const int c = decided(k)) return c;
    }
    for (; k < steps.size(); ++k) {
        newKeys[k] = keyOf(steps[k], own, complement);
        // Set before any return, so that known covers every key written. Tied steps get their 0 as
        // well, because the filled part must have no gaps.
        known = k + 1;
        if (steps[k].tied) continue;
        if (const int c = decided(k)) return c;
    }
    return 0;
}

int GreaterEqualHeuristic::rankKeyed(const std::vector<RankStep>& steps, const int* xKeys, const int* yKeys) {
    // Candidates of a symmetric program often tie on every key: equal keys are
    // found at once, and otherwise the first step whose keys differ decides
    // (a difference of unequal keys is never 0, nor its negation).
    const size_t count = steps.size();
    // Needs both arrays complete. Tied steps hold 0 on both sides when keyOf filled them, so they
    // do not disturb the byte comparison.
    if (std::memcmp(xKeys, yKeys, count * sizeof(int)) == 0) return 0;
    for (size_t k = 0; k < count; ++k) {
        if (xKeys[k] == yKeys[k] || steps[k].tied) continue;
        const int c = wrapSub(xKeys[k], yKeys[k]);
        return steps[k].reversed ? wrapSub(0, c) : c;
    }
    return 0;
}

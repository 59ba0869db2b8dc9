// Aggregate propagation. Each ground aggregate function keeps the least and the
// greatest value the aggregate can still take. When an element atom is decided,
// the functions it feeds update their bounds (recorded for undo), and every
// aggregate atom over such a function is checked against its guards [L, U]:
// bounds outside the guards make it false, bounds inside make it true. An
// aggregate atom that is must-be-true or false then forces those undecided
// elements whose value alone decides the guards, by the rules of its kind.
#include <algorithm>
#include <climits>

#include "core/aggregate_atom.h"
#include "core/aggregate_bounds.h"
#include "generator/model_generator.h"

namespace {

// Counts an atom that must become true as true already; the tests for some true element in
// PropagateFalseMax and PropagateFalseMin use the stricter isTrue.
bool trueOrMustBeTrue(TruthValue v) { return isTrue(v) || v == MUST_BE_TRUE; }

}  // namespace

// Records, for the aggregate atom g met in a body, the functions each element
// atom feeds and the aggregate atoms of each function (each pair once).
void MODEL_GENERATOR::updateAggregatesLinearStructures(unsigned g,
                                                       std::vector<std::vector<std::pair<unsigned, TERM>>>& elements,
                                                       std::vector<std::vector<unsigned>>& atomsOfFunction) {
    const AGGREGATEATOM& aggregate = GroundAtoms[g].getAggregate();
    const unsigned k = aggregate.functionIndex;
    if (k >= atomsOfFunction.size()) atomsOfFunction.resize(k + 1);
    // A function without a ground set contributes no elements, but its aggregate atom is still
    // listed below.
    if (const AGGREGATESET* set = aggregate.getFunction()->getGroundSet()) {
        for (const auto& [term, atom] : *set) {
            auto& list = elements[atom.getIndex()];
            const std::pair<unsigned, TERM> entry(k, term);
            // Aggregate atoms can share function k, and each of them walks the same set; a second
            // entry would make PropagateInAggregate apply the same element to the bounds twice.
            if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
        }
    }
    auto& atoms = atomsOfFunction[k];
    if (std::find(atoms.begin(), atoms.end(), g) == atoms.end()) atoms.push_back(g);
}

// Walks the bodies of rules, constraints and weak constraints (positive literals
// before negative ones) and links every aggregate atom met.
void MODEL_GENERATOR::buildAggregateStructures() {
    // Resetting comes before the early return on purpose: with all offsets 0 the loop in
    // PropagateInAggregate has nothing to visit, and an empty aggregateAtomIndex makes the two
    // forceElements methods return at once.
    aggregateElementOffsets.assign(atomCount + 1, 0);
    aggregateElementOccurrences.clear();
    aggregateAtomsOfFunction.assign(aggregateFunctionCount, {});
    aggregateElements.assign(aggregateFunctionCount, {});
    aggregateAtoms.clear();
    aggregateAtomIndex.clear();
    if (!usesAggregates && aggregateFunctionCount == 0) return;

    std::vector<std::vector<std::pair<unsigned, TERM>>> elements(atomCount);
    auto visit = [&](const uint32_t* first, const uint32_t* last) {
        for (const uint32_t* a = first; a != last; ++a) {
            if (isAggregateAtom(*a)) updateAggregatesLinearStructures(*a, elements, aggregateAtomsOfFunction);
        }
    };
    for (uint32_t r = 0; r < ruleTable.state.size(); ++r) visit(ruleTable.headEnd(r), ruleTable.bodyEnd(r));
    for (uint32_t k = 0; k < constraintTable.counts.size(); ++k) visit(constraintTable.begin(k), constraintTable.end(k));
    for (uint32_t w = 0; w < weakConstraintTable.counts.size(); ++w)
        visit(weakConstraintTable.begin(w), weakConstraintTable.end(w));

    // Flattens the lists into one array: the entries of atom a lie from offset a up to, but not
    // including, offset a + 1. Atoms with 2, 0 and 1 entries get the offsets 0, 2, 2, 3.
    for (unsigned a = 0; a < atomCount; ++a) {
        aggregateElementOffsets[a + 1] = aggregateElementOffsets[a] + unsigned(elements[a].size());
        aggregateElementOccurrences.insert(aggregateElementOccurrences.end(), elements[a].begin(),
                                           elements[a].end());
    }
    // Linking may have grown aggregateAtomsOfFunction past aggregateFunctionCount, and both are
    // indexed by the same k below.
    if (aggregateElements.size() < aggregateAtomsOfFunction.size())
        aggregateElements.resize(aggregateAtomsOfFunction.size());
    // UINT32_MAX marks an atom that is no aggregate atom of a body; the forceElements methods test
    // for it.
    aggregateAtomIndex.assign(atomCount, UINT32_MAX);
    knownTrueProducts.assign(aggregateAtomsOfFunction.size(), 0);
    for (unsigned k = 0; k < aggregateAtomsOfFunction.size(); ++k) {
        for (unsigned g : aggregateAtomsOfFunction[k]) {
            const AGGREGATEATOM& aggregate = GroundAtoms[g].getAggregate();
            aggregateAtomIndex[g] = unsigned(aggregateAtoms.size());
            // The propagation rules compare bounds with L and U as closed limits, so whether a
            // guard is inclusive has to be settled here.
            const GuardInterval guards(aggregate.lowerGuard.getInt(), aggregate.lowerInclusive,
                                       aggregate.upperGuard.getInt(), aggregate.upperInclusive);
            aggregateAtoms.push_back({g, k, aggregate.getFunction(), guards.least, guards.greatest});
        }
        if (aggregateAtomsOfFunction[k].empty()) continue;
        // The atoms listed under k all carry function index k, so the first one gives the function
        // for the whole list.
        const AGGREGATEFUNCTION& f = *aggregateAtoms[aggregateAtomIndex[aggregateAtomsOfFunction[k][0]]].function;
        // A #times whose possible product leaves 64 bits recomputes its upper bound instead of dividing.
        knownTrueProducts[k] = f.kind == AGGREGATE_TIMES && isInfiniteBound(f.upper)
                                   ? static_cast<const TIMESFUNCTION&>(f).product : 0;
        if (const AGGREGATESET* set = f.getGroundSet()) {
            // Keeps the order of the set: the loops below that stop early or walk backwards rely
            // on ascending values. A term that is no integer is entered as 0, which does no harm
            // for #count, whose rule doesn't read the values.
            for (const auto& [term, atom] : *set)
                aggregateElements[k].push_back({term.isInteger() ? term.getInt() : 0, atom.getIndex()});
        }
    }
}

// Returns false at the first aggregate atom whose truth value contradicts the new bounds. The
// functions after it are then not updated, and the snapshots saved so far cover those that were.
bool MODEL_GENERATOR::PropagateInAggregate(unsigned e, GINTERPRET& I, bool becameTrue) {
    for (unsigned i = aggregateElementOffsets[e]; i < aggregateElementOffsets[e + 1]; ++i) {
        const auto& [k, term] = aggregateElementOccurrences[i];
        // An element entry for k is made together with an atom entry for k, so the atom list is
        // not empty here.
        AGGREGATEFUNCTION& f = *aggregateAtoms[aggregateAtomIndex[aggregateAtomsOfFunction[k][0]]].function;
        // Has to precede the first change to f, or undoing this level would bring back bounds that
        // are already updated.
        aggregateStack.save(AggregateSnapshot::of(f), level);
        UpdateMinMaxAggregateBounds(f, k, term.isInteger() ? term.getInt() : 0, I);
        f.updateValue(&term, becameTrue);
        // A factor lost to a false element has to leave the upper bound, while a true one stays in
        // it. The bound is rebuilt from the known product and the positive elements that are not
        // false: a known product of 1 and elements 2, 3, 5 with 3 false give 1 * 2 * 5 = 10.
        if (!becameTrue && knownTrueProducts[k] != 0 && static_cast<const TIMESFUNCTION&>(f).product != 0) {
            AggregateValue upper = knownTrueProducts[k];
            for (const AggregateElement& other : aggregateElements[k])
                if (other.value > 0 && I.values[other.atom] != FALSE) upper = boundMultiply(upper, other.value);
            f.upper = upper;
        }
        if (!PropagateAggregateBoundUpdate(k, I)) return false;
    }
    return true;
}

// #max and #min: when the decided element held the possible extreme, find the new
// one among the undefined elements (and the true extreme among the others).
void MODEL_GENERATOR::UpdateMinMaxAggregateBounds(AGGREGATEFUNCTION& f, unsigned k, int value,
                                                  const GINTERPRET& I) {
    const std::vector<AggregateElement>& elements = aggregateElements[k];
    if (f.kind == AGGREGATE_MAX) {
        // An element below the possible maximum can be decided either way without changing that
        // maximum.
        if (value != f.getMaxPossible()) return;
        // Stays INT_MIN when no undefined element is left, so that the possible maximum no longer
        // counts.
        f.setMaxPossible(INT_MIN);
        bool possibleSeen = false, trueSeen = false;
        // Walks from the greatest value down, so the first undefined element met is the new
        // possible maximum and the first true one the greatest true value. With elements 2, 5, 8,
        // where 8 is true and 5 undefined, the possible maximum becomes 5 and the true one is at
        // least 8.
        for (auto e = elements.rbegin(); e != elements.rend() && !(possibleSeen && trueSeen); ++e) {
            const TruthValue v = I.values[e->atom];
            if (v == UNDEFINED && !possibleSeen) {
                f.setMaxPossible(e->value);
                possibleSeen = true;
            } else if (trueOrMustBeTrue(v) && !trueSeen) {
                // Raises the true maximum but doesn't lower it, since a greater value may already
                // be recorded.
                if (e->value > f.getMaxTrue()) f.setMaxTrue(e->value);
                trueSeen = true;
            }
        }
    } else if (f.kind == AGGREGATE_MIN) {
        if (value != f.getMinPossible()) return;
        // Mirrors #max: INT_MAX stands for no undefined element left, and the walk goes upwards so
        // that the least values are met first.
        f.setMinPossible(INT_MAX);
        bool possibleSeen = false, trueSeen = false;
        for (auto e = elements.begin(); e != elements.end() && !(possibleSeen && trueSeen); ++e) {
            const TruthValue v = I.values[e->atom];
            if (v == UNDEFINED && !possibleSeen) {
                f.setMinPossible(e->value);
                possibleSeen = true;
            } else if (trueOrMustBeTrue(v) && !trueSeen) {
                if (e->value < f.getMinTrue()) f.setMinTrue(e->value);
                trueSeen = true;
            }
        }
    }
}

bool MODEL_GENERATOR::PropagateAggregateBoundUpdate(unsigned k, GINTERPRET& I) {
    for (unsigned g : aggregateAtomsOfFunction[k]) {
        const AggregateAtomInfo& info = aggregateAtoms[aggregateAtomIndex[g]];
        const AGGREGATEFUNCTION& f = *info.function;
        const TruthValue v = I.values[g];
        // No reachable value satisfies the guards: bounds [3, 7] against guards [8, 10] give 7 <
        // 8. Guards with L > U admit no value at all, so they are tested first, before the bounds
        // could seem to lie inside.
        if (info.L > info.U || f.upper < info.L || f.lower > info.U) {
            if (trueOrMustBeTrue(v)) return false;
            if (v == UNDEFINED) assign(I, g, FALSE);
        } else if (info.L <= f.lower && f.upper <= info.U) {
            // Bounds [3, 7] inside guards [2, 9] satisfy them whatever the undecided elements
            // become, so a false atom is a conflict.
            if (v == FALSE) return false;
            if (v == UNDEFINED) assign(I, g, TRUE_FROM_UNDEFINED);
            // Tests the value read before any assignment, so this and the line above can't both
            // fire; the assigned value records which state the atom came from.
            if (v == MUST_BE_TRUE) assign(I, g, TRUE_FROM_MUST_BE_TRUE);
        }
        // Read again because the branches above may have assigned g; an atom just found false goes
        // on to force elements in the same pass.
        const TruthValue now = I.values[g];
        if (now == MUST_BE_TRUE)
            forceElementsOfMustBeTrue(g, I);
        else if (now == FALSE)
            forceElementsOfFalse(g, I);
    }
    return true;
}

void MODEL_GENERATOR::assignIfUndefined(GINTERPRET& I, unsigned atom, TruthValue value) {
    // A decided atom keeps its value even if it differs from the forced one; no conflict is
    // reported from here.
    if (I.values[atom] == UNDEFINED) assign(I, atom, value);
}

void MODEL_GENERATOR::forceElementsOfMustBeTrue(unsigned g, GINTERPRET& I) {
    if (aggregateAtomIndex.empty() || aggregateAtomIndex[g] == UINT32_MAX) return;  // used in no body
    const AggregateAtomInfo& info = aggregateAtoms[aggregateAtomIndex[g]];
    switch (info.function->kind) {
        case AGGREGATE_COUNT:
            PropagateCount(info, true, I);
            break;
        case AGGREGATE_MAX:
            PropagateMustBeTrueMax(info, I);
            break;
        case AGGREGATE_SUM:
            PropagateMustBeTrueSum(info, I);
            break;
        case AGGREGATE_TIMES:
            PropagateMustBeTrueTimes(info, I);
            break;
        default:
            break;
    }
}

void MODEL_GENERATOR::forceElementsOfFalse(unsigned g, GINTERPRET& I) {
    if (aggregateAtomIndex.empty() || aggregateAtomIndex[g] == UINT32_MAX) return;  // used in no body
    const AggregateAtomInfo& info = aggregateAtoms[aggregateAtomIndex[g]];
    switch (info.function->kind) {
        case AGGREGATE_COUNT:
            PropagateCount(info, false, I);
            break;
        case AGGREGATE_MAX:
            PropagateFalseMax(info, I);
            break;
        case AGGREGATE_MIN:
            PropagateFalseMin(info, I);
            break;
        case AGGREGATE_SUM:
            PropagateFalseSum(info, I);
            break;
        case AGGREGATE_TIMES:
            PropagateFalseTimes(info, I);
            break;
        default:
            break;
    }
}

// #count: when one more true (or one fewer possible) element would leave the
// guards, all undecided elements are forced.
void MODEL_GENERATOR::PropagateCount(const AggregateAtomInfo& g, bool mustBeTrue, GINTERPRET& I) {
    const AGGREGATEFUNCTION& f = *g.function;
    TruthValue forced;
    if (mustBeTrue) {
        // With guards [2, 3], bounds [3, 5] mean that three elements hold already and a fourth
        // would pass U, so the undecided ones become false. Bounds [1, 2] mean that each undecided
        // element is needed to reach L.
        if (f.lower == g.U)
            forced = FALSE;
        else if (f.upper == g.L)
            forced = MUST_BE_TRUE;
        else
            return;
    } else {
        // The count has to leave the guards. With guards [2, 3] and bounds [2, 4] it can't fall
        // below 2, so all undecided elements are needed to reach 4; with bounds [1, 3] it can't
        // pass 3, so one more true element would reach L and they become false.
        if (f.lower >= g.L && f.upper - 1 == g.U)  // a count bound is small: no overflow
            forced = MUST_BE_TRUE;
        else if (f.upper <= g.U && f.lower + 1 == g.L)
            forced = FALSE;
        else
            return;
    }
    for (const AggregateElement& e : aggregateElements[g.functionIndex]) assignIfUndefined(I, e.atom, forced);
}

// Elements in [L, U] that can still supply the maximum: undefined, true or
// must-be-true ones.
void MODEL_GENERATOR::PropagateMustBeTrueMax(const AggregateAtomInfo& g, GINTERPRET& I) {
    const std::vector<AggregateElement>& elements = aggregateElements[g.functionIndex];
    for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
        if (I.values[e->atom] != UNDEFINED) continue;
        // One true element above U would lift the maximum out of the guards, however the others
        // are decided.
        if (e->value > g.U) {
            assign(I, e->atom, FALSE);
            continue;
        }
        if (e->value < g.L) continue;
        // A true element (possibly one settled by grounding) already supplies the maximum.
        if (g.function->lower >= g.L && g.function->lower <= g.U) return;
        // The undefined element e is counted as well, so a count of 1 means that e is the sole
        // supplier left. With guards [4, 6] and undefined elements 3, 5, 9, first 9 becomes false,
        // then 5 must be true.
        unsigned suppliers = 0;
        for (const AggregateElement& other : elements) {
            if (other.value >= g.L && other.value <= g.U && I.values[other.atom] != FALSE) ++suppliers;
        }
        if (suppliers == 1) assign(I, e->atom, MUST_BE_TRUE);
        // The count would be the same for the other undefined elements within the guards, and
        // those below L are not forced, so the walk can end.
        return;
    }
}

void MODEL_GENERATOR::PropagateMustBeTrueSum(const AggregateAtomInfo& g, GINTERPRET& I) {
    const AGGREGATEFUNCTION& f = *g.function;
    const std::vector<AggregateElement>& elements = aggregateElements[g.functionIndex];
    // The greatest values come first. Once an element fits below U and can also be left out
    // without falling under L, the same holds for the smaller ones, which is why the loop returns
    // there.
    for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
        if (I.values[e->atom] != UNDEFINED) continue;
        // The lower bound plus e must not pass U, and the upper bound without e must still reach
        // L. With guards [7, 9], 3 true and 5 and 1 undefined, the bounds are [3, 9]: 3 + 5 = 8
        // fits, but 9 - 5 = 4 misses 7, so 5 must be true; for 1, 9 - 1 = 8 suffices and the loop
        // ends. The value is widened before it is negated because negating INT_MIN overflows an
        // int.
        if (boundAdd(f.lower, e->value) > g.U)
            assign(I, e->atom, FALSE);
        else if (boundAdd(f.upper, -AggregateValue(e->value)) >= g.L)
            return;
        else
            assign(I, e->atom, MUST_BE_TRUE);
    }
}

void MODEL_GENERATOR::PropagateMustBeTrueTimes(const AggregateAtomInfo& g, GINTERPRET& I) {
    const AGGREGATEFUNCTION& f = *g.function;
    const std::vector<AggregateElement>& elements = aggregateElements[g.functionIndex];
    for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
        if (I.values[e->atom] != UNDEFINED) continue;
        // Works as for #sum, with products. Guards [10, 20], 2 true and 5 and 2 undefined give
        // bounds [2, 20]: 20 / 5 = 4 misses 10, so 5 must be true, while 20 / 2 = 10 lets the
        // other 2 stay open. A value of 0 or less ends the walk before the division, and the
        // elements after it are no greater.
        if (boundMultiply(f.lower, e->value) > g.U)
            assign(I, e->atom, FALSE);
        else if (e->value <= 0 || boundDivide(f.upper, e->value) >= g.L)
            return;
        else
            assign(I, e->atom, MUST_BE_TRUE);
    }
}

void MODEL_GENERATOR::PropagateFalseSum(const AggregateAtomInfo& g, GINTERPRET& I) {
    const AGGREGATEFUNCTION& f = *g.function;
    const std::vector<AggregateElement>& elements = aggregateElements[g.functionIndex];
    for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
        if (I.values[e->atom] != UNDEFINED) continue;
        // If the sum can't pass U, it must stay below L: with guards [5, 8], 3 true and 4
        // undefined, 3 + 4 = 7 would enter them, so 4 becomes false. If it has reached L, it must
        // pass U: with 5 true and 3 and 2 undefined, 10 - 3 = 7 falls short, so 3 must be true.
        // While both ways out are open, nothing is forced.
        if (f.upper <= g.U && boundAdd(f.lower, e->value) >= g.L)
            assign(I, e->atom, FALSE);
        else if (f.lower < g.L || boundAdd(f.upper, -AggregateValue(e->value)) > g.U)
            return;
        else
            assign(I, e->atom, MUST_BE_TRUE);
    }
}

void MODEL_GENERATOR::PropagateFalseTimes(const AggregateAtomInfo& g, GINTERPRET& I) {
    const AGGREGATEFUNCTION& f = *g.function;
    const std::vector<AggregateElement>& elements = aggregateElements[g.functionIndex];
    for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
        if (I.values[e->atom] != UNDEFINED) continue;
        // The two ways out as for #sum: with guards [5, 8], 2 true and 3 undefined, 2 * 3 = 6
        // would enter them, so 3 becomes false. With 5 true and 2 undefined, the upper bound 10
        // without the factor 2 is 5, not above 8, so 2 must be true. The test for values of 0 or
        // less keeps zero out of the division.
        if (f.upper <= g.U && boundMultiply(f.lower, e->value) >= g.L)
            assign(I, e->atom, FALSE);
        else if (e->value <= 0 || f.lower < g.L || boundDivide(f.upper, e->value) > g.U)
            return;
        else
            assign(I, e->atom, MUST_BE_TRUE);
    }
}

// A false #max atom: the maximum must leave [L, U], above U when the true elements
// already reach L, else below L.
void MODEL_GENERATOR::PropagateFalseMax(const AggregateAtomInfo& g, GINTERPRET& I) {
    const AGGREGATEFUNCTION& f = *g.function;
    const std::vector<AggregateElement>& elements = aggregateElements[g.functionIndex];
    auto someTrue = std::any_of(elements.begin(), elements.end(),
                                [&](const AggregateElement& e) { return isTrue(I.values[e.atom]); });
    // Nothing is forced until an element is true; one that is merely must-be-true doesn't count
    // here.
    if (!someTrue) return;
    // The maximum can't fall below L any more, so an element above U has to hold. If none does yet
    // and a single one is undefined, it is forced: guards [3, 5] with 4 true and 7 undefined make
    // 7 must-be-true.
    if (f.lower >= g.L) {
        const AggregateElement* onlyAbove = nullptr;
        bool decided = false;
        unsigned above = 0;
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            const TruthValue v = I.values[e->atom];
            if (e->value <= g.U) break;
            if (trueOrMustBeTrue(v)) {
                decided = true;
                break;
            }
            if (v == UNDEFINED) {
                onlyAbove = &*e;
                // Two candidates leave a choice, so neither can be forced and further counting is
                // pointless.
                if (++above == 2) break;
            }
        }
        if (!decided && above == 1) {
            assign(I, onlyAbove->atom, MUST_BE_TRUE);
            return;
        }
    }
    // While the maximum can still pass U, elements within the guards may take either value.
    if (f.upper > g.U) return;
    bool trueBelow = false;
    unsigned undefinedBelow = 0;
    for (const AggregateElement& e : elements) {
        // Values ascend, so the elements below L form the front of the list.
        if (e.value >= g.L) break;
        const TruthValue v = I.values[e.atom];
        if (trueOrMustBeTrue(v)) trueBelow = true;
        if (v == UNDEFINED) ++undefinedBelow;
    }
    for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
        if (I.values[e->atom] != UNDEFINED) continue;
        // With no way out above U, an element within the guards must not hold: guards [3, 5] with
        // 1 true and 4 undefined make 4 false.
        if (e->value >= g.L && e->value <= g.U) {
            assign(I, e->atom, FALSE);
        } else if (e->value < g.L && !trueBelow && undefinedBelow == 1) {
            assign(I, e->atom, MUST_BE_TRUE);
            return;
        }
    }
}

// A false #min atom: the minimum must leave [L, U].
void MODEL_GENERATOR::PropagateFalseMin(const AggregateAtomInfo& g, GINTERPRET& I) {
    const AGGREGATEFUNCTION& f = *g.function;
    const std::vector<AggregateElement>& elements = aggregateElements[g.functionIndex];
    const bool forced = g.L <= f.lower && f.upper <= g.U;
    const bool excluded = g.L > g.U || f.upper < g.L || f.lower > g.U;
    // Bounds that already settle the guards leave nothing to force; PropagateAggregateBoundUpdate
    // makes the same tests and does the assignment or reports the conflict.
    if (forced || excluded) return;
    if (!std::any_of(elements.begin(), elements.end(),
                     [&](const AggregateElement& e) { return isTrue(I.values[e.atom]); }))
        return;
    // An element below L could still pull the minimum out of the guards. It is needed only if the
    // minimum can't end above U as well, hence the return on the next line.
    if (f.lower < g.L) {
        if (f.upper > g.U) return;
        bool trueBelow = false;
        unsigned undefinedBelow = 0;
        const AggregateElement* onlyBelow = nullptr;
        for (const AggregateElement& e : elements) {
            if (e.value >= g.L) break;
            const TruthValue v = I.values[e.atom];
            if (trueOrMustBeTrue(v)) trueBelow = true;
            if (v == UNDEFINED) {
                ++undefinedBelow;
                onlyBelow = &e;
            }
        }
        // The last candidate below L has to hold: with guards [3, 5], 4 true and 1 undefined, the
        // bounds are [1, 4] and 1 must be true. An element below L that is true or must be true
        // makes this unnecessary.
        if (!trueBelow && undefinedBelow == 1) assign(I, onlyBelow->atom, MUST_BE_TRUE);
        return;
    }
    // The minimum can't fall below L here, so it has to rise above U, and no element within the
    // guards may hold: guards [3, 5] with 7 true and 4 undefined make 4 false.
    for (const AggregateElement& e : elements) {
        if (e.value > g.U) break;
        if (e.value >= g.L && I.values[e.atom] == UNDEFINED) assign(I, e.atom, FALSE);
    }
}

// Construction of the model generator, the search structures it builds over the
// ground program, their initialisation before each run and the clean-up after it.
#include "generator/model_generator.h"

#include <algorithm>

#include "core/exit_routines.h"
#include "core/option_cells.h"
#include "generator/choice_points.h"

namespace {

const std::vector<GroundConstraint> noConstraints;

}  // namespace

MODEL_GENERATOR::MODEL_GENERATOR(
    std::vector<GroundRule>* groundRules, std::vector<GroundConstraint>* groundConstraints,
    std::vector<GroundWeakConstraint>* groundWeakConstraints, const TCONJUNCTION<TLITERAL<ATOM>>* query,
    const VATOMSET* edb, const VATOMSET* trueAtoms, const unsigned* modelsLimit, const COST* costBound,
    unsigned flags, MODEL_CALLBACK answerSetCallback, CANDIDATE_CALLBACK candidateCallback, bool usesAggregates,
    const COST* baseCost, bool groundWeakConstraintsExist, bool weakConstraintsExist, bool wctrace,
    bool costBoundGiven, unsigned levels, unsigned aggregateFunctionCount,
    const std::vector<unsigned>& heuristicSequence, const std::vector<unsigned>& combineHeuristicSequence)
    : groundRules(groundRules),
      groundConstraints(groundConstraints),
      groundWeakConstraints(groundWeakConstraints),
      query(query),
      edb(edb),
      trueAtoms(trueAtoms),
      modelsLimit(modelsLimit ? *modelsLimit : 0),
      flags(flags),
      answerSetCallback(answerSetCallback),
      candidateCallback(candidateCallback),
      usesAggregates(usesAggregates),
      costBound(costBound ? *costBound : COST()),
      baseCost(std::make_unique<COST>(baseCost ? *baseCost : COST())),
      groundWeakConstraintsExist(groundWeakConstraintsExist),
      weakConstraintsExist(weakConstraintsExist),
      wctrace(wctrace),
      optimumFound(levels == 0),
      costBoundGiven(costBoundGiven),
      levels(levels),
      atomCount(groundAtomCount),
      aggregateFunctionCount(aggregateFunctionCount),
      heuristicSequence(heuristicSequence),
      combineHeuristicSequence(combineHeuristicSequence),
      counters(levels),
      lookaheadCounters(levels),
      complementCounters(levels) {
    // Costs have one entry per level: a missing bound does not limit its level,
    // a missing base cost is 0.
    this->costBound.values.resize(levels, COST_NO_BOUND);
    this->baseCost->values.resize(levels, 0);
    unfoundedMask.assign(atomCount, 0);
    gusInterpretation.assign(atomCount, UNDEFINED);

    depgraphTimer.start();
    groundGraph = std::make_unique<DEPGRAPH<GATOM>>(*groundRules, noConstraints, 0);
    components.build(*groundGraph, atomCount);
    depgraphTimer.stop();

    // Every cyclic head-cycle-free component waits for its first unfounded-set step.
    if ((flags & UNFOUNDED_SETS) && components.anyCyclic()) {
        for (unsigned c = 0; c < components.count(); ++c) {
            if (!components.isCyclicHCF(c)) continue;
            if (!gusActive) {
                gusActive = true;
                gusComponentQueued.assign(components.count(), 0);
            }
            enqueueGUSComponent(int(c));
        }
    }
}

// Defined here, where the choice-point types are complete.
MODEL_GENERATOR::~MODEL_GENERATOR() = default;

bool MODEL_GENERATOR::hasOtherHeadAtomInComponent(const GroundRule& r, unsigned a) const {
    const int component = components.of(a);
    for (GATOM h : *r.head) {
        if (h.getIndex() != a && components.of(h.getIndex()) == component) return true;
    }
    return false;
}

bool MODEL_GENERATOR::initialiseDataStructures(GINTERPRET& I) {
    level = 0;
    chosenAtoms.assign(atomCount, 0);
    if (!structuresBuilt) {
        buildOccurrenceLists();
        buildAggregateStructures();
        structuresBuilt = true;
    }
    supportCount.assign(atomCount, 0);
    lookaheadTriedPositive.assign(atomCount, 0);
    lookaheadTriedNegative.assign(atomCount, 0);
    binaryOccurrencesNegative.assign(atomCount, 0);
    binaryOccurrencesPositive.assign(atomCount, 0);
    lookaheadTouched.clear();
    if (!initialiseRules(I)) return false;
    if (!initialiseConstraints(I)) return false;
    initialiseWeakConstraints(I);
    return true;
}

// The occurrence lists depend only on the ground program and the components, so
// they are built once. In the head and positive-body lists, the rules that have
// another head atom in the atom's component come first, in reverse rule order
// (the unfounded-set step walks exactly that part); all other rules follow in
// rule order.
void MODEL_GENERATOR::buildOccurrenceLists() {
    const std::vector<GroundRule>& rules = *groundRules;
    std::vector<uint32_t> headCount(atomCount, 0), headInternal(atomCount, 0);
    std::vector<uint32_t> positiveCount(atomCount, 0), positiveInternal(atomCount, 0);
    std::vector<uint32_t> negativeCount(atomCount, 0);
    auto internal = [&](const GroundRule& r, unsigned a) { return gusActive && hasOtherHeadAtomInComponent(r, a); };

    for (const GroundRule& r : rules) {
        for (GATOM h : *r.head) {
            ++headCount[h.getIndex()];
            if (internal(r, h.getIndex())) ++headInternal[h.getIndex()];
        }
        if (!r.body) continue;
        for (const TLITERAL<GATOM>& l : *r.body) {
            const unsigned a = l.atom.getIndex();
            if (l.negative) {
                ++negativeCount[a];
            } else {
                ++positiveCount[a];
                if (internal(r, a)) ++positiveInternal[a];
            }
        }
    }
    headOccurrences.allocate(headCount);
    positiveBodyOccurrences.allocate(positiveCount);
    negativeBodyOccurrences.allocate(negativeCount);
    positiveBodyInternalEnd.assign(atomCount, 0);
    for (unsigned a = 0; a < atomCount; ++a) {
        positiveBodyInternalEnd[a] = positiveBodyOccurrences.offset(a) + positiveInternal[a];
        // Internal rules fill their part from its end backwards.
        headInternal[a] += headOccurrences.offset(a);
        positiveInternal[a] += positiveBodyOccurrences.offset(a);
        headCount[a] = headInternal[a];
        positiveCount[a] = positiveInternal[a];
    }
    for (uint32_t i = 0; i < rules.size(); ++i) {
        const GroundRule& r = rules[i];
        for (GATOM h : *r.head) {
            const unsigned a = h.getIndex();
            if (internal(r, a))
                headOccurrences.place(--headInternal[a], i);
            else
                headOccurrences.place(headCount[a]++, i);
        }
        if (!r.body) continue;
        for (const TLITERAL<GATOM>& l : *r.body) {
            const unsigned a = l.atom.getIndex();
            if (l.negative)
                negativeBodyOccurrences.place(negativeCount[a]++, i);
            else if (internal(r, a))
                positiveBodyOccurrences.place(--positiveInternal[a], i);
            else
                positiveBodyOccurrences.place(positiveCount[a]++, i);
        }
    }

    // Constraints and weak constraints: every occurrence in order.
    auto buildConstraintLists = [&](const auto& list, OccurrenceIndex& positive, OccurrenceIndex& negative) {
        std::vector<uint32_t> pos(atomCount, 0), neg(atomCount, 0);
        for (const auto& k : list) {
            for (const TLITERAL<GATOM>& l : k) ++(l.negative ? neg : pos)[l.atom.getIndex()];
        }
        positive.allocate(pos);
        negative.allocate(neg);
        for (uint32_t i = 0; i < list.size(); ++i) {
            for (const TLITERAL<GATOM>& l : list[i]) {
                const unsigned a = l.atom.getIndex();
                if (l.negative)
                    negative.place(neg[a]++, i);
                else
                    positive.place(pos[a]++, i);
            }
        }
    };
    buildConstraintLists(*groundConstraints, positiveConstraintOccurrences, negativeConstraintOccurrences);
    buildConstraintLists(*groundWeakConstraints, positiveWeakConstraintOccurrences,
                         negativeWeakConstraintOccurrences);

    atomIsAggregate.assign(atomCount, 0);
    atomInDisjunctiveCycle.assign(atomCount, 0);
    for (unsigned a = 0; a < atomCount; ++a) {
        atomIsAggregate[a] = GroundAtoms[a].isAggregate();
        atomInDisjunctiveCycle[a] = !atomIsAggregate[a] && components.inCyclicHeadCycle(a);
    }

    const size_t weakCount = groundWeakConstraints->size();
    weakWeight.resize(weakCount);
    weakLevel.resize(weakCount);
    maxWeakWeight.assign(levels, 0);
    for (size_t w = 0; w < weakCount; ++w) {
        const GroundWeakConstraint& k = (*groundWeakConstraints)[w];
        weakWeight[w] = k.weight.getInt();
        weakLevel[w] = unsigned(k.level.getInt());
        if (weakLevel[w] < 1 || weakLevel[w] > levels) internalError("weak constraint level");
        maxWeakWeight[weakLevel[w] - 1] = std::max(maxWeakWeight[weakLevel[w] - 1], weakWeight[w]);
    }
}

bool MODEL_GENERATOR::initialiseRules(GINTERPRET& I) {
    for (GroundRule& r : *groundRules) {
        r.satisfied = r.undefinedHead = r.undefinedPositiveBody = r.undefinedNegativeBody = 0;
        r.mbtHead = r.mbtPositiveBody = r.singleTrueHead = 0;
        bool violated = true;
        unsigned position = 0;
        for (GATOM h : *r.head) {
            const TruthValue v = I.values[h.getIndex()];
            if (v == UNDEFINED) {
                ++r.undefinedHead;
                violated = false;
            } else if (v == MUST_BE_TRUE) {
                ++r.mbtHead;
                ++r.undefinedHead;
                violated = false;
            } else if (isTrue(v)) {
                if (r.satisfied == 0) {
                    r.singleTrueHead = position + 1;
                    r.satisfied |= 2;
                } else {
                    r.singleTrueHead = 0;
                }
                violated = false;
            }
            ++position;
        }
        if (r.body) {
            for (const TLITERAL<GATOM>& l : *r.body) {
                const TruthValue v = I.values[l.atom.getIndex()];
                if (!l.negative) {
                    if (v == UNDEFINED) {
                        ++r.undefinedPositiveBody;
                        violated = false;
                    } else if (v == MUST_BE_TRUE) {
                        ++r.mbtPositiveBody;
                        ++r.undefinedPositiveBody;
                    } else if (v == FALSE) {
                        r.satisfied |= 1;
                        r.singleTrueHead = 0;
                        violated = false;
                    }
                } else {
                    if (v == UNDEFINED) {
                        ++r.undefinedNegativeBody;
                        violated = false;
                    } else if (v != FALSE) {
                        r.satisfied |= 1;
                        r.singleTrueHead = 0;
                        violated = false;
                    }
                }
            }
        }
        position = 0;
        for (GATOM h : *r.head) {
            if (r.singleTrueHead != 0 ? r.singleTrueHead == position + 1 : r.satisfied == 0)
                ++supportCount[h.getIndex()];
            ++position;
        }
        if (violated) return false;
    }
    return true;
}

bool MODEL_GENERATOR::initialiseConstraints(GINTERPRET& I) {
    for (GroundConstraint& k : *groundConstraints) {
        k.satisfied = k.undefinedPositive = k.undefinedNegative = 0;
        bool violated = true;
        for (const TLITERAL<GATOM>& l : k) {
            const TruthValue v = I.values[l.atom.getIndex()];
            if (v == UNDEFINED) {
                ++(l.negative ? k.undefinedNegative : k.undefinedPositive);
                violated = false;
            } else if ((v == FALSE) != l.negative) {
                k.satisfied = 1;
                violated = false;
            }
        }
        if (violated) return false;
    }
    return true;
}

void MODEL_GENERATOR::initialiseWeakConstraints(GINTERPRET& I) {
    for (size_t w = 0; w < groundWeakConstraints->size(); ++w) {
        GroundWeakConstraint& k = (*groundWeakConstraints)[w];
        k.satisfied = k.undefinedPositive = k.undefinedNegative = 0;
        bool violated = true;
        for (const TLITERAL<GATOM>& l : k) {
            const TruthValue v = I.values[l.atom.getIndex()];
            if (v == UNDEFINED) {
                ++(l.negative ? k.undefinedNegative : k.undefinedPositive);
                violated = false;
            } else if ((v == FALSE) != l.negative) {
                k.satisfied = 1;
                violated = false;
            }
        }
        if (violated) {
            const unsigned wl = weakLevel[w];
            if (I.recordTrail) I.costTrail.emplace_back(int(wl), I.cost.values[wl - 1]);
            I.cost.add(wl, weakWeight[w]);
        }
    }
}

void MODEL_GENERATOR::clearCyclicRuleFlags() {
    for (unsigned c = 0; c < components.count(); ++c) {
        if (!components.isCyclicWithHeadCycle(c)) continue;
        for (const uint32_t* a = components.membersBegin(c); a != components.membersEnd(c); ++a) {
            for (uint32_t r : headOccurrences[*a]) rule(r).hcf = 0;
        }
    }
}

void MODEL_GENERATOR::reset() {
    supportCount.clear();
    chosenAtoms.clear();
    chosenTrueAtoms.clear();
    lookaheadTriedPositive.clear();
    lookaheadTriedNegative.clear();
    binaryOccurrencesNegative.clear();
    binaryOccurrencesPositive.clear();
    lookaheadTouched.clear();
    ruleCounterStack.clear();
    supportCountStack.clear();
    aggregateStack.clear();
    propagationQueue.clear();
    if (gusActive) {
        std::fill(gusComponentQueued.begin(), gusComponentQueued.end(), 0);
        gusComponentQueue.clear();
        gusComponentQueueHead = 0;
    }
}

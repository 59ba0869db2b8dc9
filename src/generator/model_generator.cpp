// Construction of the model generator, the search structures it builds over the
// ground program, their initialisation before each run and the clean-up after it.
#include "generator/model_generator.h"

#include <algorithm>
#include <climits>
#include <type_traits>

#include "checker/model_check.h"
#include "core/exit_routines.h"
#include "core/option_cells.h"
#include "generator/choice_points.h"

namespace {

// The dependency graph is built from the rules alone, and this empty list fills its constraint
// argument. At namespace scope it outlives any graph built from it.
const std::vector<GroundConstraint> noConstraints;

// Whether some ground rule depends on another one: only a positive or aggregate
// body literal makes an edge of the dependency graph. Without edges every atom is
// an acyclic component of its own, and the graph is built only if a model check
// asks for it.
bool rulesDependOnEachOther(const std::vector<GroundRule>& rules) {
    // Stops at the first literal that makes an edge. For "a :- not b" with an ordinary atom b the
    // answer is false, for "a :- b" it is true, and a negated aggregate atom counts as well.
    for (const GroundRule& rule : rules) {
        if (!rule.body) continue;
        for (const TLITERAL<GATOM>& literal : *rule.body) {
            if (!literal.negative || GroundAtoms[literal.atom.getIndex()].isAggregate()) return true;
        }
    }
    return false;
}

}  // namespace

// The ground program is held by pointer, so the lists must outlive the generator. groundAtomCount
// is read once, here, and sizes every per-atom array later, so all ground atoms must exist by now.
// A null modelsLimit becomes 0, null costs become empty ones, and with no levels there is nothing
// to optimise, so optimumFound starts true.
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
    // resize keeps the entries given and fills only the missing ones: with three levels a base
    // cost of {4} becomes {4, 0, 0}. The this-> is needed because the constructor's parameters
    // hide the members of the same name.
    this->baseCost->values.resize(levels, 0);
    unfoundedMask.assign(atomCount, 0);

    depgraphTimer.start();
    if (rulesDependOnEachOther(*groundRules))
        components.build(dependencyGraph(), atomCount);
    else
        components.buildWithoutEdges(atomCount);
    depgraphTimer.stop();

    // Every cyclic head-cycle-free component waits for its first unfounded-set step.
    if ((flags & UNFOUNDED_SETS) && components.anyCyclic()) {
        // gusActive has to be settled here, before the first run, because buildOccurrenceLists
        // orders its lists by it. Components with a head cycle are passed over, so a program that
        // has only those leaves it false.
        for (unsigned c = 0; c < components.count(); ++c) {
            if (!components.isCyclicHCF(c)) continue;
            if (!gusActive) {
                gusActive = true;
                // Sized once, before the first component is queued; repeating this for later
                // components would wipe the marks of those already waiting.
                gusComponentQueued.assign(components.count(), 0);
            }
            enqueueGUSComponent(int(c));
        }
    }
}

// Builds the graph on the first call and hands out the stored one after that. The constructor
// calls it only when some rule makes an edge, so a later caller may be the one that pays for the
// construction.
DEPGRAPH<GATOM>& MODEL_GENERATOR::dependencyGraph() {
    if (!groundGraph) groundGraph = std::make_unique<DEPGRAPH<GATOM>>(*groundRules, noConstraints, 0);
    return *groundGraph;
}

// Defined here, where the choice-point types are complete.
MODEL_GENERATOR::~MODEL_GENERATOR() = default;

// The atom a may stand in the head or in the body of rule r. With components {1, 2} and {3}, the
// rule "1 :- 2" gives true for atom 2, since head atom 1 shares its component, while "1 v 3" gives
// false for atom 1. A repeated a in the head does not count as another atom.
bool MODEL_GENERATOR::hasOtherHeadAtomInComponent(uint32_t r, unsigned a) const {
    const int component = components.of(a);
    for (const uint32_t* h = ruleTable.head(r); h != ruleTable.headEnd(r); ++h) {
        if (*h != a && components.of(*h) == component) return true;
    }
    return false;
}

// Prepares one run from the truth values in I. The tables and lists are built in the first call
// only, while counters and marks are set afresh each time. False means that a rule or constraint
// is already violated under I; the counters are then only partly filled and no search may start
// from them.
bool MODEL_GENERATOR::initialiseDataStructures(GINTERPRET& I) {
    level = 0;
    chosenAtoms.assign(atomCount, 0);
    reasons.reset(atomCount);
    if (!structuresBuilt) {
        // The order matters: the occurrence lists are made from the flat tables, and the atom
        // roles are read off the occurrence lists.
        buildTables();
        buildOccurrenceLists();
        buildAggregateStructures();
        buildAtomRoles();
        structuresBuilt = true;
        // Swapping with an empty vector gives the memory back, which clear() would not. From here
        // on the constraints exist only in constraintTable, so buildTables must not run again.
        if (groundConstraintsDisposable) std::vector<GroundConstraint>().swap(*groundConstraints);
    }
    // Must be zeroed before initialiseRules, which adds to these counts rule by rule.
    supportCount.assign(atomCount, 0);
    lastSupportingRule.assign(atomCount, NO_RULE);
    lookaheadSweep = 0;
    // One entry per literal, hence two per atom, and none at all if there are no binary
    // constraints. The factor is widened to size_t so that the product cannot overflow 32 bits.
    literalFalsePropagated.assign(binaryConstraintPartners.empty() ? 0 : 2 * size_t(atomCount), 0);
    ternaryNotes.assign(ternaryConstraintPartners.empty() ? 0 : atomCount);
    binaryConstraintPartners.openAll();
    positiveConstraintChain.linkAll(positiveConstraintOccurrences, atomCount);
    negativeConstraintChain.linkAll(negativeConstraintOccurrences, atomCount);
    lookaheadTriedPositive.assign(atomCount, 0);
    lookaheadTriedNegative.assign(atomCount, 0);
    binaryOccurrencesNegative.assign(atomCount, 0);
    binaryOccurrencesPositive.assign(atomCount, 0);
    binaryOccurrencesSweep.assign(atomCount, 0);
    resetChoiceTracking();
    resetUnfoundedSetSources();
    if (!initialiseRules(I)) return false;
    if (!initialiseConstraints(I)) return false;
    initialiseWeakConstraints(I);
    return true;
}

// Copies the literals of the ground program into the search's flat tables.
void MODEL_GENERATOR::buildTables() {
    const std::vector<GroundRule>& rules = *groundRules;
    ruleTable.state.assign(rules.size(), RuleState{0, 0, 0, 0, 0, 0, 0, 1});
    ruleTable.shape.resize(rules.size());
    ruleTable.atoms.clear();
    for (size_t r = 0; r < rules.size(); ++r) {
        // A rule is one stretch of the pool: head atoms, then positive body, then negative body.
        // "a v b :- c, not d" placed at 10 gets begin 10, headEnd 12, positiveEnd 13 and end 14.
        // positiveEnd lies behind the last positive literal, so the split relies on bodies that
        // list their positive literals first.
        RuleShape& shape = ruleTable.shape[r];
        shape.begin = uint32_t(ruleTable.atoms.size());
        for (GATOM h : *rules[r].head) ruleTable.atoms.push_back(h.getIndex());
        shape.headEnd = uint32_t(ruleTable.atoms.size());
        // A rule without a body leaves the loop body at the next test, so both body ranges must
        // already be empty here.
        shape.positiveEnd = shape.end = shape.headEnd;
        if (!rules[r].body) continue;
        for (const TLITERAL<GATOM>& l : *rules[r].body) {
            ruleTable.atoms.push_back(l.atom.getIndex());
            if (!l.negative) shape.positiveEnd = uint32_t(ruleTable.atoms.size());
        }
        shape.end = uint32_t(ruleTable.atoms.size());
    }

    // Same layout as for rules but without a head part, shared by constraints and weak
    // constraints. positiveEnd starts at begin, so a constraint with only negative literals has an
    // empty positive range.
    auto buildConstraintTable = [](const auto& list, ConstraintTable& table) {
        table.satisfied.assign(list.size(), 0);
        table.counts.assign(list.size(), ConstraintCounts{0, 0});
        table.shape.resize(list.size());
        table.atoms.clear();
        for (size_t k = 0; k < list.size(); ++k) {
            ConstraintShape& shape = table.shape[k];
            shape.begin = shape.positiveEnd = uint32_t(table.atoms.size());
            for (const TLITERAL<GATOM>& l : list[k]) {
                table.atoms.push_back(l.atom.getIndex());
                if (!l.negative) shape.positiveEnd = uint32_t(table.atoms.size());
            }
            shape.end = uint32_t(table.atoms.size());
        }
    };
    buildConstraintTable(*groundConstraints, constraintTable);
    buildConstraintTable(*groundWeakConstraints, weakConstraintTable);
}

// The occurrence lists depend only on the ground program and the components, so
// they are built once. In the head and positive-body lists, the rules that have
// another head atom in the atom's component come first, in reverse rule order
// (the unfounded-set step walks exactly that part); all other rules follow in
// rule order.
void MODEL_GENERATOR::buildOccurrenceLists() {
    const uint32_t ruleCount = uint32_t(ruleTable.state.size());
    std::vector<uint32_t> headCount(atomCount, 0), headInternal(atomCount, 0);
    std::vector<uint32_t> positiveCount(atomCount, 0), positiveInternal(atomCount, 0);
    std::vector<uint32_t> negativeCount(atomCount, 0);
    // As long as gusActive is false no rule counts as internal, and the lists simply keep rule
    // order.
    auto internal = [&](uint32_t r, unsigned a) { return gusActive && hasOtherHeadAtomInComponent(r, a); };

    // First pass: count entries per atom so that each list gets its exact size. The filling pass
    // below must make the same distinctions, or entries would land in a neighbouring atom's part.
    for (uint32_t r = 0; r < ruleCount; ++r) {
        for (const uint32_t* a = ruleTable.head(r); a != ruleTable.headEnd(r); ++a) {
            ++headCount[*a];
            if (internal(r, *a)) ++headInternal[*a];
        }
        for (const uint32_t* a = ruleTable.headEnd(r); a != ruleTable.positiveEnd(r); ++a) {
            ++positiveCount[*a];
            if (internal(r, *a)) ++positiveInternal[*a];
        }
        for (const uint32_t* a = ruleTable.positiveEnd(r); a != ruleTable.bodyEnd(r); ++a) ++negativeCount[*a];
    }
    headOccurrences.allocate(headCount);
    positiveBodyOccurrences.allocate(positiveCount);
    // The filling loop uses negativeCount as the next free position, so it relies on allocate
    // leaving each atom's start position there.
    negativeBodyOccurrences.allocate(negativeCount);
    positiveBodyInternalEnd.assign(atomCount, 0);
    for (unsigned a = 0; a < atomCount; ++a) {
        // Taken before the offset is added to positiveInternal below. For a list at offset 20 with
        // five rules, two of them internal, the end is 22: internal rules then fill 21 and 20, the
        // others 22 to 24.
        positiveBodyInternalEnd[a] = positiveBodyOccurrences.offset(a) + positiveInternal[a];
        // Internal rules fill their part from its end backwards.
        headInternal[a] += headOccurrences.offset(a);
        positiveInternal[a] += positiveBodyOccurrences.offset(a);
        headCount[a] = headInternal[a];
        positiveCount[a] = positiveInternal[a];
    }
    for (uint32_t r = 0; r < ruleCount; ++r) {
        for (const uint32_t* a = ruleTable.head(r); a != ruleTable.headEnd(r); ++a) {
            // Decrementing before placing reverses the internal rules. If rules 3 and 7 are
            // internal for an atom and rule 5 is not, its list reads 7, 3, 5.
            if (internal(r, *a))
                headOccurrences.place(--headInternal[*a], r);
            else
                headOccurrences.place(headCount[*a]++, r);
        }
        for (const uint32_t* a = ruleTable.headEnd(r); a != ruleTable.positiveEnd(r); ++a) {
            if (internal(r, *a))
                positiveBodyOccurrences.place(--positiveInternal[*a], r);
            else
                positiveBodyOccurrences.place(positiveCount[*a]++, r);
        }
        for (const uint32_t* a = ruleTable.positiveEnd(r); a != ruleTable.bodyEnd(r); ++a)
            negativeBodyOccurrences.place(negativeCount[*a]++, r);
    }

    // Constraints and weak constraints: every occurrence in order. A constraint of
    // two literals over two atoms records with each literal the other one, one of
    // three literals over three atoms where the other two lie. Literals are
    // numbered in 31 bits, which holds more atoms than the search has room for.
    if (atomCount > INT32_MAX / 2) outOfMemory();
    // The two atoms must differ. A constraint that names one atom twice, with equal or opposite
    // signs, goes to the wide lists instead.
    auto isBinary = [](const ConstraintTable& table, uint32_t k) {
        return table.end(k) - table.begin(k) == 2 && table.begin(k)[0] != table.begin(k)[1];
    };
    auto isTernary = [](const ConstraintTable& table, uint32_t k) {
        const uint32_t* a = table.begin(k);
        return table.end(k) - a == 3 && a[0] != a[1] && a[0] != a[2] && a[1] != a[2];
    };
    // Atom 7 gives literal 14 when positive and 15 when negative. The pointer must lie within
    // constraint k, as its place relative to positiveEnd decides the sign.
    auto literalAt = [](const ConstraintTable& table, uint32_t k, const uint32_t* a) {
        return *a * 2 + (a >= table.positiveEnd(k) ? 1 : 0);
    };
    // The ternary occurrences are numbered below the flag that marks them.
    std::vector<uint32_t> ternaryFill(2 * size_t(atomCount), 0);
    size_t ternaryOccurrences = 0;
    for (uint32_t k = 0; k < constraintTable.shape.size(); ++k) {
        // Each of the three literals gets an entry of its own, so a ternary constraint counts once
        // per literal and adds 3 to the total.
        if (!isTernary(constraintTable, k)) continue;
        for (const uint32_t* a = constraintTable.begin(k); a != constraintTable.end(k); ++a)
            ++ternaryFill[literalAt(constraintTable, k, a)];
        ternaryOccurrences += 3;
    }
    if (ternaryOccurrences >= ConstraintOccurrence::TERNARY) outOfMemory();
    ternaryConstraintPartners.allocate(ternaryFill);
    // `entries` (when given) receives, by literal of the table's pool, the absolute
    // position of its entry in the occurrence lists.
    auto buildConstraintLists = [&](const ConstraintTable& table, auto& positive, auto& negative,
                                    std::vector<uint32_t>* entries) {
        std::vector<uint32_t> pos(atomCount, 0), neg(atomCount, 0);
        const uint32_t count = uint32_t(table.shape.size());
        for (uint32_t k = 0; k < count; ++k) {
            for (const uint32_t* a = table.begin(k); a != table.positiveEnd(k); ++a) ++pos[*a];
            for (const uint32_t* a = table.positiveEnd(k); a != table.end(k); ++a) ++neg[*a];
        }
        positive.allocate(pos);
        negative.allocate(neg);
        for (uint32_t k = 0; k < count; ++k) {
            const uint32_t* literals = table.begin(k);
            for (const uint32_t* a = literals; a != table.end(k); ++a) {
                const bool negativeLiteral = a >= table.positiveEnd(k);
                // A reference, so that placing an entry advances the fill position of this atom's
                // list.
                uint32_t& position = negativeLiteral ? neg[*a] : pos[*a];
                // Stored before the position moves on. The binary partner lists need it later to
                // tie each literal to its own entry in the occurrence lists.
                if (entries) (*entries)[size_t(a - table.atoms.data())] = position;
                auto& list = negativeLiteral ? negative : positive;
                // Only the lists of hard constraints hold a partner beside the constraint number;
                // those of weak constraints hold the bare number. The choice is made at compile
                // time because each branch fits just one of the entry types.
                if constexpr (std::is_same_v<std::decay_t<decltype(list)>, ConstraintOccurrences>) {
                    uint32_t partner = ConstraintOccurrence::NOT_BINARY;
                    if (isBinary(table, k)) {
                        // Adds 1 for the first literal and 0 for the second, so each one records
                        // the other.
                        partner = literalAt(table, k, literals + (a == literals));
                    } else if (isTernary(table, k)) {
                        const uint32_t i = uint32_t(a - literals);
                        const uint32_t place = ternaryFill[literalAt(table, k, a)]++;
                        // The offsets name the two literals other than i: 1 and 2 for i = 0, 0 and
                        // 2 for i = 1, 0 and 1 for i = 2.
                        ternaryConstraintPartners.place(place, {k, literalAt(table, k, literals + (i == 0)),
                                                                literalAt(table, k, literals + 2 - (i == 2))});
                        // For a ternary constraint the partner field holds no literal but the
                        // place of the pair just stored, with the flag set to tell the two uses
                        // apart.
                        partner = ConstraintOccurrence::TERNARY | place;
                    }
                    list.place(position++, ConstraintOccurrence{k, partner});
                } else {
                    list.place(position++, k);
                }
            }
        }
    };
    std::vector<uint32_t> entryOfLiteral(constraintTable.atoms.size());
    buildConstraintLists(constraintTable, positiveConstraintOccurrences, negativeConstraintOccurrences,
                         &entryOfLiteral);
    buildConstraintLists(weakConstraintTable, positiveWeakConstraintOccurrences, negativeWeakConstraintOccurrences,
                         nullptr);

    // By literal, unordered: the other literals of its binary constraints and its
    // other constraints.
    std::vector<uint32_t> partnerCount(2 * size_t(atomCount), 0), wideCount(2 * size_t(atomCount), 0);
    const uint32_t constraintCount = uint32_t(constraintTable.shape.size());
    for (uint32_t k = 0; k < constraintCount; ++k) {
        // Ternary constraints already have their entries in ternaryConstraintPartners; only the
        // other sizes are counted here.
        if (isTernary(constraintTable, k)) continue;
        auto& counts = isBinary(constraintTable, k) ? partnerCount : wideCount;
        for (const uint32_t* a = constraintTable.begin(k); a != constraintTable.end(k); ++a)
            ++counts[literalAt(constraintTable, k, a)];
    }
    inBinaryConstraint.assign(atomCount, 0);
    // Set if the atom occurs in a binary constraint under either sign.
    for (unsigned a = 0; a < atomCount; ++a) inBinaryConstraint[a] = partnerCount[2 * a] + partnerCount[2 * a + 1] > 0;
    binaryConstraintPartners.allocate(partnerCount);
    wideConstraintOccurrences.allocate(wideCount);
    for (uint32_t k = 0; k < constraintCount; ++k) {
        const uint32_t* literals = constraintTable.begin(k);
        if (isBinary(constraintTable, k)) {
            const uint32_t first = constraintTable.shape[k].begin;
            const uint32_t x = literalAt(constraintTable, k, literals);
            const uint32_t y = literalAt(constraintTable, k, literals + 1);
            // The pool index of the first literal leads to both occurrence entries, since the
            // second literal follows directly in the pool.
            binaryConstraintPartners.add(x, entryOfLiteral[first], y, entryOfLiteral[first + 1]);
            continue;
        }
        if (isTernary(constraintTable, k)) continue;
        for (const uint32_t* a = literals; a != constraintTable.end(k); ++a)
            wideConstraintOccurrences.place(wideCount[literalAt(constraintTable, k, a)]++, k);
    }

    atomIsAggregate.assign(atomCount, 0);
    atomInDisjunctiveCycle.assign(atomCount, 0);
    for (unsigned a = 0; a < atomCount; ++a) {
        atomIsAggregate[a] = GroundAtoms[a].isAggregate();
        // Aggregate atoms are left out even if their component has a head cycle.
        atomInDisjunctiveCycle[a] = !atomIsAggregate[a] && components.inCyclicHeadCycle(a);
    }

    const size_t weakCount = groundWeakConstraints->size();
    weakWeight.resize(weakCount);
    weakLevel.resize(weakCount);
    maxWeakWeight.assign(levels, 0);
    for (size_t w = 0; w < weakCount; ++w) {
        const GroundWeakConstraint& k = (*groundWeakConstraints)[w];
        weakWeight[w] = k.weight.getInt();
        // Costs hold values for the kept levels only: a weak constraint counts at its level's place among them.
        weakLevel[w] = CostLevelTable.indexOf(unsigned(k.level.getInt())) + 1;
        if (weakLevel[w] > levels) internalError("weak constraint level");
        // The largest single weight of each level: weights 3, 8 and 5 leave 8. A level without
        // weak constraints stays at 0.
        maxWeakWeight[weakLevel[w] - 1] = std::max(maxWeakWeight[weakLevel[w] - 1], weakWeight[w]);
    }
}

void MODEL_GENERATOR::buildAtomRoles() {
    atomRoles.assign(atomCount, 0);
    for (unsigned a = 0; a < atomCount; ++a) {
        // One bit for each kind of occurrence, so that a test on a single word can tell whether a
        // list of this atom has entries.
        uint16_t roles = 0;
        if (isAggregateAtom(a) || feedsAggregates(a)) roles |= IN_AGGREGATE;
        if (!headOccurrences[a].empty()) roles |= IN_HEAD;
        if (!positiveBodyOccurrences[a].empty()) roles |= IN_POSITIVE_BODY;
        if (!negativeBodyOccurrences[a].empty()) roles |= IN_NEGATIVE_BODY;
        if (!positiveConstraintOccurrences[a].empty()) roles |= IN_POSITIVE_CONSTRAINT;
        if (!negativeConstraintOccurrences[a].empty()) roles |= IN_NEGATIVE_CONSTRAINT;
        if (!positiveWeakConstraintOccurrences[a].empty() || !negativeWeakConstraintOccurrences[a].empty())
            roles |= IN_WEAK_CONSTRAINT;
        if (inBinaryConstraint[a]) roles |= IN_BINARY_CONSTRAINT;
        if (!wideConstraintOccurrences[2 * a].empty()) roles |= IN_WIDE_POSITIVE_CONSTRAINT;
        if (!wideConstraintOccurrences[2 * a + 1].empty()) roles |= IN_WIDE_NEGATIVE_CONSTRAINT;
        if (!ternaryConstraintPartners[2 * a].empty()) roles |= IN_TERNARY_POSITIVE_CONSTRAINT;
        if (!ternaryConstraintPartners[2 * a + 1].empty()) roles |= IN_TERNARY_NEGATIVE_CONSTRAINT;
        // The positive occurrence list covers constraints of every size, so equal sizes mean that
        // all of them are ternary: 4 of 4 sets the bit, 3 of 4 does not. The test for empty keeps
        // the bit off for atoms with no positive constraint at all, where both sizes are 0.
        if (!ternaryConstraintPartners[2 * a].empty() &&
            ternaryConstraintPartners[2 * a].size() == positiveConstraintOccurrences[a].size())
            roles |= ONLY_TERNARY_POSITIVE;
        atomRoles[a] = roles;
    }
    // Guess rules: two head atoms, no body, and neither atom in another head.
    for (uint32_t r = 0; r < ruleTable.shape.size(); ++r) {
        const RuleShape& shape = ruleTable.shape[r];
        if (shape.headEnd - shape.begin != 2 || shape.end != shape.headEnd) continue;
        const uint32_t* head = ruleTable.head(r);
        if (head[0] == head[1] || headOccurrences[head[0]].size() != 1 || headOccurrences[head[1]].size() != 1)
            continue;
        // Both answers are taken before either word changes, since the guess bit added below would
        // make the comparison with IN_HEAD fail. If a occurs only in "a v b" while b is also in a
        // constraint, b gets PARTNER_ONLY_IN_GUESS_RULE and a does not.
        const bool firstAlone = atomRoles[head[0]] == IN_HEAD;
        const bool secondAlone = atomRoles[head[1]] == IN_HEAD;
        atomRoles[head[0]] |= IN_GUESS_RULE | (secondAlone ? PARTNER_ONLY_IN_GUESS_RULE : 0);
        atomRoles[head[1]] |= IN_GUESS_RULE | (firstAlone ? PARTNER_ONLY_IN_GUESS_RULE : 0);
    }
}

bool MODEL_GENERATOR::initialiseRules(GINTERPRET& I) {
    const uint32_t ruleCount = uint32_t(ruleTable.state.size());
    for (uint32_t r = 0; r < ruleCount; ++r) {
        RuleState& c = ruleTable.state[r];
        c.satisfied = c.undefinedHead = c.undefinedPositiveBody = c.undefinedNegativeBody = 0;
        c.mbtHead = c.mbtPositiveBody = c.singleTrueHead = 0;
        // Assumed until some literal shows that the rule is satisfied or can still become so. A
        // rule with neither head nor body therefore counts as violated.
        bool violated = true;
        for (const uint32_t* h = ruleTable.head(r); h != ruleTable.headEnd(r); ++h) {
            const TruthValue v = I.values[*h];
            if (v == UNDEFINED) {
                ++c.undefinedHead;
                violated = false;
            } else if (v == MUST_BE_TRUE) {
                // A must-be-true atom counts in both numbers, so undefinedHead includes mbtHead.
                ++c.mbtHead;
                ++c.undefinedHead;
                violated = false;
            } else if (isTrue(v)) {
                if (c.satisfied == 0) {
                    // Position in the head, counted from 1, so that 0 can mean none or several. In
                    // "a v b v c" with only b true it is 2; once c is found true as well it falls
                    // back to 0.
                    c.singleTrueHead = uint32_t(h - ruleTable.head(r)) + 1;
                    c.satisfied |= 2;
                } else {
                    c.singleTrueHead = 0;
                }
                violated = false;
            }
        }
        for (const uint32_t* b = ruleTable.headEnd(r); b != ruleTable.positiveEnd(r); ++b) {
            const TruthValue v = I.values[*b];
            if (v == UNDEFINED) {
                ++c.undefinedPositiveBody;
                violated = false;
            } else if (v == MUST_BE_TRUE) {
                // Unlike an undefined atom, this one does not clear violated: if the head is false
                // and the rest of the body holds, must-be-true is enough to reject the start.
                ++c.mbtPositiveBody;
                ++c.undefinedPositiveBody;
            } else if (v == FALSE) {
                c.satisfied |= 1;
                // A rule with a false body supports no atom, not even a head atom that is its only
                // true one.
                c.singleTrueHead = 0;
                violated = false;
            }
        }
        for (const uint32_t* b = ruleTable.positiveEnd(r); b != ruleTable.bodyEnd(r); ++b) {
            const TruthValue v = I.values[*b];
            if (v == UNDEFINED) {
                ++c.undefinedNegativeBody;
                violated = false;
            } else if (v != FALSE) {
                // Must-be-true is treated like true here, so a negative literal over such an atom
                // already makes the body false.
                c.satisfied |= 1;
                c.singleTrueHead = 0;
                violated = false;
            }
        }
        for (const uint32_t* h = ruleTable.head(r); h != ruleTable.headEnd(r); ++h) {
            const uint32_t position = uint32_t(h - ruleTable.head(r)) + 1;
            // A satisfied rule supports its single true head atom or nothing, an unsatisfied one
            // supports every head atom. With "a v b" open both counts rise; with a true and b
            // false only a's does; with both true neither does. The body has to be read first, as
            // it can still change both fields.
            if (c.singleTrueHead != 0 ? c.singleTrueHead == position : c.satisfied == 0) ++supportCount[*h];
        }
        // Rules after this one keep whatever counters they had.
        if (violated) return false;
    }
    return true;
}

namespace {

// Counts a constraint's open literals in I; false when every literal is true.
bool initialiseConstraint(ConstraintTable& table, uint32_t k, const GINTERPRET& I) {
    ConstraintCounts& c = table.counts[k];
    table.satisfied[k] = c.undefinedPositive = c.undefinedNegative = 0;
    // Remains true for an empty constraint, which is thus reported as violated.
    bool violated = true;
    for (const uint32_t* a = table.begin(k); a != table.end(k); ++a) {
        const bool negative = a >= table.positiveEnd(k);
        const TruthValue v = I.values[*a];
        if (v == UNDEFINED) {
            ++(negative ? c.undefinedNegative : c.undefinedPositive);
            violated = false;
        } else if ((v == FALSE) != negative) {
            // The literal is false, so the constraint can no longer be violated. A positive
            // literal is false if its atom is FALSE, a negative one if its atom is anything else
            // that is defined, must-be-true included.
            table.satisfied[k] = 1;
            violated = false;
        }
    }
    return !violated;
}

}  // namespace

bool MODEL_GENERATOR::initialiseConstraints(GINTERPRET& I) {
    for (uint32_t k = 0; k < constraintTable.counts.size(); ++k) {
        if (!initialiseConstraint(constraintTable, k, I)) return false;
    }
    return true;
}

void MODEL_GENERATOR::initialiseWeakConstraints(GINTERPRET& I) {
    for (uint32_t w = 0; w < weakConstraintTable.counts.size(); ++w) {
        // A true result means that some literal is open or false, so there is no cost to add yet.
        if (initialiseConstraint(weakConstraintTable, w, I)) continue;
        const unsigned wl = weakLevel[w];
        // The old value is saved before the weight is added, so that going back can restore it.
        // With cost 3 at level 2 and weight 4, the trail gets (2, 3) and values[1] becomes 7.
        if (I.recordTrail) I.costTrail.emplace_back(int(wl), I.cost.values[wl - 1]);
        I.cost.add(wl, weakWeight[w]);
    }
}

// Clears hcf for every rule with a head atom in a cyclic component that has a head cycle. It reads
// headOccurrences and writes the rule states, so it has to come after both have been built. A rule
// reached through several atoms is just cleared again.
void MODEL_GENERATOR::clearCyclicRuleFlags() {
    for (unsigned c = 0; c < components.count(); ++c) {
        if (!components.isCyclicWithHeadCycle(c)) continue;
        for (const uint32_t* a = components.membersBegin(c); a != components.membersEnd(c); ++a) {
            for (uint32_t r : headOccurrences[*a]) ruleTable.state[r].hcf = 0;
        }
    }
}

// Drops the state of the finished run but keeps the tables and occurrence lists, so the next
// initialiseDataStructures only has to refill the counters.
void MODEL_GENERATOR::reset() {
    supportCount.clear();
    lastSupportingRule.clear();
    chosenAtoms.clear();
    chosenTrueAtoms.clear();
    lookaheadTriedPositive.clear();
    lookaheadTriedNegative.clear();
    binaryOccurrencesNegative.clear();
    binaryOccurrencesPositive.clear();
    binaryOccurrencesSweep.clear();
    ruleCounterStack.clear();
    closedBinaryLiterals.clear();
    supportCountStack.clear();
    aggregateStack.clear();
    propagationQueue.clear();
    if (gusActive) {
        // Filled with zeros and not emptied, because only the constructor gives this array its
        // size. Marks and queue must be reset together, or a component could be marked as waiting
        // without being in the queue.
        std::fill(gusComponentQueued.begin(), gusComponentQueued.end(), 0);
        gusComponentQueue.clear();
        gusComponentQueueHead = 0;
    }
}

// The grounder's construction and its component loop, with the per-clause trace
// of "-stats-grounding++".
#include <algorithm>
#include <iomanip>
#include <iostream>

#include "core/aggregate_atom.h"
#include "core/globals.h"
#include "core/option_cells.h"
#include "core/text_forms.h"
#include "core/variable_numbers.h"
#include "grounding/body_literals.h"
#include "grounding/grounding.h"
#include "grounding/grounding_messages.h"

namespace {

// Writes the per-clause time: seconds in 5 columns, microseconds in 6 digits.
void printInstantiationTime() {
    const TIMER& timer = Timers[CLAUSE_TIMER];
    if (timer.seconds < 0 || timer.microseconds < 0)
        std::cerr << "TIMING ERROR.";
    else
        std::cerr << std::setfill(' ') << std::setw(5) << timer.seconds << "." << std::setfill('0')
                  << std::setw(6) << timer.microseconds;
    std::cerr << INSTANTIATION_TIME_LABEL << "\n" << CLAUSE_INDENT << CLAUSE_RULE_LINE << "\n" << std::endl;
}

// Substitutions hold every variable number a clause can use; the parser keeps
// statements below 60 variables, but generated clauses are not bound by that.
constexpr unsigned MINIMUM_VARIABLES = 60;

unsigned variableSlotsNeeded() {
    unsigned highest = MINIMUM_VARIABLES;
    for (const RULE& rule : Rules) {
        if (rule.head)
            for (const ATOM& a : *rule.head) noteVariables(a, highest);
        if (rule.body)
            for (const TLITERAL<ATOM>& l : *rule.body) noteVariables(l.atom, highest);
    }
    for (const CONSTRAINT& c : Constraints)
        for (const TLITERAL<ATOM>& l : c) noteVariables(l.atom, highest);
    for (const WEAKCONSTRAINT& w : WeakConstraints) {
        for (const TLITERAL<ATOM>& l : w) noteVariables(l.atom, highest);
        if (w.weight.isVariable()) highest = std::max(highest, w.weight.index + 1);
        if (w.level.isVariable()) highest = std::max(highest, w.level.index + 1);
    }
    return highest;
}

// The predicate an aggregate literal ranges over: that of the first literal of its
// function's conjunction, or of the inner aggregate's when that is an aggregate too.
unsigned aggregateRangePredicate(const ATOM& aggregate) {
    const ATOM* first = auxiliaryAtom(aggregate);
    if (!first) return aggregate.getPredicate();
    if (first->isAggregate()) {
        if (const ATOM* inner = auxiliaryAtom(*first)) return inner->getPredicate();
    }
    return first->getPredicate();
}

}  // namespace

GROUNDING::GROUNDING(ComponentPlan plan, int onlyInstantiate)
    : graph(std::move(plan)), instantiateOnly(onlyInstantiate), atomIndex(PredicateNames.size()) {
    const unsigned n = PredicateNames.size();
    substitution.assign(variableSlotsNeeded(), TERM());
    noUndefined.assign(n, 1);
    solved.assign(n, 0);
    atomCount.assign(n, 0);
    deltaCount.assign(n, 0);
    nextDeltaCount.assign(n, 0);
    for (unsigned p = 0; p < n; ++p) {
        const PREDICATE_NAMES::TYPE type = PredicateNames.getType(p);
        const bool computed =
            type == PREDICATE_NAMES::BUILTIN_PREDICATE || type == PREDICATE_NAMES::AGGREGATE_PREDICATE;
        solved[p] = !computed && !graph.hasComponent(p);
    }
    for (unsigned p = 0; p < EDB.size() && p < n; ++p) atomCount[p] += unsigned(EDB[p].size());
    store_.loadFacts(EDB);
}

template <class T, class INSTANTIATE>
void GROUNDING::withClauseStatistics(const T& clause, INSTANTIATE&& instantiate) {
    if (!statsGrounding) {
        instantiate();
        return;
    }
    std::cerr << CLAUSE_INDENT << clause << std::endl;
    TIMER& timer = Timers[CLAUSE_TIMER];
    timer.start();
    instantiate();
    timer.stop();
    printInstantiationTime();
    timer.seconds = 0;
    timer.microseconds = 0;
}

/*
 * The component loop. Each component runs its exit rules once against the
 * committed atoms, then iterations over its recursive rules: an iteration reads the
 * atoms derived by the step before (the delta) and commits them at its end, until
 * an iteration derives nothing new. After the last component the ground rules are
 * simplified against the final true atoms, and the constraints and weak constraints
 * are instantiated. Whatever way it ends, the committed atoms are written to
 * GroundInterpretation.
 */
bool GROUNDING::Instantiate(bool& error) {
    for (unsigned c = 0; c < graph.componentCount(); ++c) {
        const ComponentPlan::Program& program = graph.programs[c];
        emptyDeltas();
        bool newAtoms = false;
        skippedRules_.clear();
        for (const RULE* rule : program.rules) skippedRules_.push_back(instantiatedEarlier(*rule, c));
        // A rule's aggregates are checked at its first visit: the exit step or iteration 0.
        auto instantiateRule = [&](size_t r, int exit, int iteration) {
            const RULE& rule = *program.rules[r];
            if ((exit || iteration == 0) && checkAggregateRecursion(rule, c)) {
                error = true;
                return false;
            }
            if (skippedRules_[r]) return true;
            withClauseStatistics(rule, [&] { InstantiateRule(rule, exit, newAtoms, iteration, c); });
            return !failedInstantiation(rule, error);
        };
        auto instantiateRules = [&](size_t from, size_t to, int exit, int iteration) {
            for (size_t r = from; r < to; ++r) {
                if (!instantiateRule(r, exit, iteration)) return false;
            }
            return true;
        };
        // Visits only the rules the delta can reach; the per-clause trace announces every rule.
        auto instantiateDeltaReaders = [&](int iteration) {
            if (iteration == 1) indexDeltaReaders(program);
            for (uint32_t r : rulesReadingDelta()) {
                if (!instantiateRule(r, 0, iteration)) return false;
            }
            return true;
        };
        if (!instantiateRules(0, program.split, 1, 1)) return stop(false);
        for (int iteration = 0;; ++iteration) {
            startIteration();
            newAtoms = false;
            const bool selective = iteration > 0 && optSemiNaive && !statsGrounding;
            if (!(selective ? instantiateDeltaReaders(iteration)
                            : instantiateRules(program.split, program.rules.size(), 0, iteration)))
                return stop(false);
            commitDelta();
            dropUnsolvedIndexes();
            if (!newAtoms) break;
        }
        for (unsigned p : graph.members[c]) solved[p] = 1;
    }

    Timers[POSTPROCESSING_TIMER].start();
    if (committedTrueCount_ > 0) simplifyGroundRules();
    atomIndex.dropAll();
    Timers[POSTPROCESSING_TIMER].stop();

    Timers[CONSTRAINTS_TIMER].start();
    for (const CONSTRAINT& constraint : Constraints) {
        if (skipConstraint(constraint)) continue;
        withClauseStatistics(constraint, [&] { InstantiateConstraint(constraint, 1); });
        if (failedInstantiation(constraint, error)) {
            Timers[CONSTRAINTS_TIMER].stop();
            return stop(false);
        }
    }
    Timers[CONSTRAINTS_TIMER].stop();

    for (const WEAKCONSTRAINT& constraint : WeakConstraints) {
        withClauseStatistics(constraint, [&] { InstantiateWeakConstraint(constraint, 1); });
        if (failedInstantiation(constraint, error)) return stop(false);
    }
    cleanUp();
    return true;
}

bool GROUNDING::stop(bool result) {
    cleanUp();
    return result;
}

void GROUNDING::emptyDeltas() {
    for (unsigned p : deltaPredicates_) store_.of(p)->clearDeltas();
    for (unsigned p : nextPredicates_) store_.of(p)->clearDeltas();
    for (unsigned p : deltaPredicates_) deltaCount[p] = 0;
    for (unsigned p : nextPredicates_) nextDeltaCount[p] = 0;
    deltaPredicates_.clear();
    nextPredicates_.clear();
}

// The next delta becomes the delta; the committed old delta leaves it.
void GROUNDING::startIteration() {
    std::sort(nextPredicates_.begin(), nextPredicates_.end());
    for (unsigned p : nextPredicates_) store_.of(p)->nextToDelta();
    deltaPredicates_.swap(nextPredicates_);
    nextPredicates_.clear();
    deltaCount.swap(nextDeltaCount);
}

void GROUNDING::commitDelta() {
    for (unsigned p : deltaPredicates_) {
        PredicateAtoms& atoms = *store_.of(p);
        atomCount[p] += atoms.deltaTrueCount() + atoms.deltaUndefinedCount();
        committedTrueCount_ += atoms.deltaTrueCount();
        deltaCount[p] = 0;
        atoms.commitDelta();
    }
    deltaPredicates_.clear();
}

void GROUNDING::dropUnsolvedIndexes() { atomIndex.dropUnsolved(solved); }

bool GROUNDING::checkAggregateRecursion(const RULE& rule, unsigned component) const {
    if (!rule.body) return false;
    for (const TLITERAL<ATOM>& literal : *rule.body) {
        if (literal.atom.getType() != PREDICATE_NAMES::AGGREGATE_PREDICATE) continue;
        const unsigned q = aggregateRangePredicate(literal.atom);
        if (graph.hasComponent(q) && graph.componentOf[q] < component) continue;
        std::cerr << AGGREGATE_RECURSION_PREFIX << rule << AGGREGATE_RECURSION_SUFFIX << std::endl;
        return true;
    }
    return false;
}

bool GROUNDING::instantiatedEarlier(const RULE& rule, unsigned component) const {
    if (!rule.head) return false;
    auto [entry, isNew] = firstHeadComponent_.try_emplace(&rule, ComponentPlan::NO_COMPONENT);
    if (isNew) {
        for (const ATOM& a : *rule.head) {
            const unsigned p = a.getPredicate();
            if (graph.hasComponent(p)) entry->second = std::min(entry->second, graph.componentOf[p]);
        }
    }
    return entry->second < component;
}

// Writes the committed atoms to GroundInterpretation and releases the atoms.
void GROUNDING::cleanUp() {
    if (cleanedUp_) return;
    cleanedUp_ = true;
    store_.exportCommitted(GroundInterpretation, true);
    cells_ = {};
    matchedAtoms_ = {};
}

// Instantiation of one clause: whether it can produce anything, its ordered body,
// the join with the right head callback, the stop test afterwards, and the
// per-clause trace of "-stats-grounding++".
#include <iomanip>
#include <iostream>

#include "core/globals.h"
#include "core/option_cells.h"
#include "core/text_forms.h"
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

}  // namespace

OrderingContext GROUNDING::orderingContext(bool withDeltaCounts) {
    return {atomCount.data(), withDeltaCounts ? deltaCount.data() : nullptr,
            solved.data(),    noUndefined.data(),
            &atomIndex,       &store_};
}

template <class T>
void GROUNDING::withClauseStatistics(const T& clause, const std::function<void()>& instantiate) {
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

void GROUNDING::collectHeadVariables(const RULE& rule, std::vector<uint8_t>& headVariables) const {
    if (!rule.head) return;
    for (const ATOM& atom : *rule.head) {
        for (unsigned i = 0; i < atom.getArity(); ++i) {
            const TERM& t = atom.getParam(i);
            if (!t.isVariable()) continue;
            if (headVariables.size() <= t.index) headVariables.resize(size_t(t.index) + 1, 0);
            headVariables[t.index] = 1;
        }
    }
}

void GROUNDING::InstantiateRule(const RULE& rule, int exit, bool& newAtoms, int iteration,
                                unsigned component) {
    if (!rule.body || rule.body->empty()) {
        addGroundRule(rule, newAtoms, component);
        return;
    }
    const BODY& body = *rule.body;
    for (auto l = body.begin(); l != body.firstNegative(); ++l) {
        if (l->atom.getType() == PREDICATE_NAMES::UNCLASSIFIED) return;
    }
    OrderedBody ordered(body, orderingContext(true), exit, iteration);
    if (ordered.status == OrderedBody::ERROR) {
        status = FAILED;
        return;
    }
    if (exit) {
        if (ordered.cannotMatch) return;
    } else {
        while (ordered.cannotMatch) {
            if (ordered.giveUp || ordered.deltaLiteral == ordered.lastOpenLiteral || !optSemiNaive) return;
            ordered.nextDeltaLiteral();
        }
    }
    std::vector<uint8_t> headVariables;
    collectHeadVariables(rule, headVariables);
    bool exitRound = exit != 0;
    InstantiateBody(ordered, RULE_CLAUSE, exitRound, rule, newAtoms, &GROUNDING::addGroundRule, component,
                    &headVariables);
}

void GROUNDING::InstantiateConstraint(const CONSTRAINT& constraint, int iteration) {
    bool noFlag = false;
    if (constraint.empty()) {
        addGroundConstraint(constraint, noFlag, ~0u);
        return;
    }
    OrderedBody ordered(constraint.getBody(), orderingContext(false), 1, iteration);
    if (ordered.status == OrderedBody::ERROR) {
        status = FAILED;
        return;
    }
    if (!ordered.cannotMatch)
        InstantiateBody(ordered, CONSTRAINT_CLAUSE, noFlag, constraint, noFlag,
                        &GROUNDING::addGroundConstraint, ~0u, nullptr);
}

void GROUNDING::InstantiateWeakConstraint(const WEAKCONSTRAINT& constraint, int iteration) {
    bool noFlag = false;
    if (constraint.empty()) {
        addGroundWeakConstraint(constraint, noFlag, ~0u);
        return;
    }
    OrderedBody ordered(constraint.getBody(), orderingContext(false), 1, iteration);
    if (ordered.status == OrderedBody::ERROR) {
        status = FAILED;
        return;
    }
    if (!ordered.cannotMatch)
        InstantiateBody(ordered, WEAK_CONSTRAINT_CLAUSE, noFlag, constraint, noFlag,
                        &GROUNDING::addGroundWeakConstraint, ~0u, nullptr);
}

template <class T>
bool GROUNDING::failedInstantiation(const T& clause, bool& error) {
    error = status == FAILED;
    if (status == FAILED) std::cerr << ERROR_OCCURS_IN << "\n" << clause << std::endl;
    if (status == OK) return false;
    cleanUp();
    return true;
}

template bool GROUNDING::failedInstantiation(const RULE&, bool&);
template bool GROUNDING::failedInstantiation(const CONSTRAINT&, bool&);
template bool GROUNDING::failedInstantiation(const WEAKCONSTRAINT&, bool&);
template void GROUNDING::withClauseStatistics(const RULE&, const std::function<void()>&);
template void GROUNDING::withClauseStatistics(const CONSTRAINT&, const std::function<void()>&);
template void GROUNDING::withClauseStatistics(const WEAKCONSTRAINT&, const std::function<void()>&);

// Instantiation of one clause: whether it can produce anything, its ordered body,
// the join with the right head callback and the stop test afterwards.
#include <iostream>

#include "core/globals.h"
#include "core/option_cells.h"
#include "core/text_forms.h"
#include "grounding/grounding.h"
#include "grounding/grounding_messages.h"

// Without delta counts the context carries a null pointer in their place; instantiateHeadless asks
// for that, because it joins a body only once.
OrderingContext GROUNDING::orderingContext(bool withDeltaCounts) {
    return {atomCount.data(), withDeltaCounts ? deltaCount.data() : nullptr,
            solved.data(),    noUndefined.data(),
            &atomIndex,       &store_};
}

// Fills a table indexed by variable number: head variables 0 and 3 give {1, 0, 0, 1}. The table
// grows only as far as the highest head variable, so a reader must treat an index past its end as
// "not in the head". A rule without a head leaves it empty.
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
    // One unclassified predicate among the positive literals ends the call before any ordering is
    // done.
    for (auto l = body.begin(); l != body.firstNegative(); ++l) {
        if (l->atom.getType() == PREDICATE_NAMES::UNCLASSIFIED) return;
    }
    // After iteration 0 a recursive rule under semi-naive evaluation has to read some delta;
    // otherwise the join would only repeat earlier matches.
    if (!exit && iteration != 0 && optSemiNaive && !readsDelta(body)) return;
    OrderedBody ordered(body, orderingContext(true), exit, iteration);
    if (ordered.status == OrderedBody::ERROR) {
        status = FAILED;
        return;
    }
    if (exit) {
        if (ordered.cannotMatch) return;
    } else {
        // For a recursive rule, a failed match concerns only the literal currently reading the
        // delta, so the next one is tried. The test for the last open literal must come before the
        // step, as no candidate is left after it.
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

// A constraint or weak constraint has no head to derive: its body is joined once
// and every match becomes a ground clause through `add`.
template <class T>
void GROUNDING::instantiateHeadless(const T& clause, TYPECLAUSE type, HEAD_CALLBACK<T> add, int iteration) {
    bool noFlag = false;
    if (clause.empty()) {
        (this->*add)(clause, noFlag, ~0u);
        return;
    }
    // The body is ordered as for an exit rule, so there are no delta literals to step through and
    // a body that cannot match is simply skipped.
    OrderedBody ordered(clause.getBody(), orderingContext(false), 1, iteration);
    if (ordered.status == OrderedBody::ERROR) {
        status = FAILED;
        return;
    }
    if (!ordered.cannotMatch) InstantiateBody(ordered, type, noFlag, clause, noFlag, add, ~0u, nullptr);
}

void GROUNDING::InstantiateConstraint(const CONSTRAINT& constraint, int iteration) {
    instantiateHeadless(constraint, CONSTRAINT_CLAUSE, &GROUNDING::addGroundConstraint, iteration);
}

void GROUNDING::InstantiateWeakConstraint(const WEAKCONSTRAINT& constraint, int iteration) {
    instantiateHeadless(constraint, WEAK_CONSTRAINT_CLAUSE, &GROUNDING::addGroundWeakConstraint, iteration);
}

// Tells three outcomes apart: OK returns false and cleans up nothing; FAILED prints the clause,
// cleans up and sets `error`; another status also cleans up and returns true, but with `error`
// false. Callers must therefore read both results.
template <class T>
bool GROUNDING::failedInstantiation(const T& clause, bool& error) {
    error = status == FAILED;
    if (status == FAILED) std::cerr << ERROR_OCCURS_IN << "\n" << clause << std::endl;
    if (status == OK) return false;
    cleanUp();
    return true;
}

// The template is defined in this source file, so a further clause type used from elsewhere needs
// its own instantiation here.
template bool GROUNDING::failedInstantiation(const RULE&, bool&);
template bool GROUNDING::failedInstantiation(const CONSTRAINT&, bool&);
template bool GROUNDING::failedInstantiation(const WEAKCONSTRAINT&, bool&);

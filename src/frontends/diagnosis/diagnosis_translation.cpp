// The translation of a diagnosis problem into the program. With hypotheses h_1 to
// h_n (index constants "1" to "n") every variant adds
//   h_i :- _sol(i).
// and a guess of the chosen set: "_sol(i) v _notsol(i)." per hypothesis, or, for a
// single error, "_sol(1) v ... v _sol(n).". Abductive diagnosis requires every
// observation (":- not p." or ":- p."); Reiter-style diagnosis asserts positive
// observations as rules, forbids negative ones and ties each abnormality to its
// choice (":- h_i, not _sol(i)."). "-FDmincost" charges each hypothesis its
// weight; "-FDmin" and "-FRmin" add the minimality check, whose survivors are
// filtered after the search where the theory can let non-minimal ones through.

#include <cstdint>

#include "core/option_cells.h"
#include "driver/strong_negation.h"
#include "frontends/diagnosis/diagnosis.h"
#include "frontends/diagnosis/diagnosis_messages.h"
#include "frontends/diagnosis/diagnosis_output.h"
#include "frontends/diagnosis/generated_program.h"
#include "frontends/diagnosis/minimality_encoding.h"
#include "frontends/diagnosis/minimality_exactness.h"
#include "frontends/diagnosis/theory_checks.h"
#include "input/query.h"

namespace {

using Hypothesis = WEIGHTEDATOM;
using HypothesisList = std::vector<WEIGHTEDATOM>;
using ObservationList = std::vector<NonGroundLiteral>;

ATOM sol(size_t i) { return generatedAtom("_sol", {indexConstant(i)}); }

// h_i :- _sol(i).
void addHypothesisRules(DiagnosisRules& rules, const HypothesisList& hypotheses) {
    for (size_t i = 1; i <= hypotheses.size(); ++i)
        appendRule(rules, {hypotheses[i - 1].atom}, makeBody({positiveLiteral(sol(i))}));
}

// _sol(i) v _notsol(i).
void addSolutionGuess(DiagnosisRules& rules, const HypothesisList& hypotheses) {
    for (size_t i = 1; i <= hypotheses.size(); ++i)
        appendBodilessRule(rules, {sol(i), generatedAtom("_notsol", {indexConstant(i)})});
}

// _sol(1) v ... v _sol(n).
void addSingleErrorGuess(DiagnosisRules& rules, const HypothesisList& hypotheses) {
    if (hypotheses.empty()) refuseDiagnosis(diagnosis_messages::kSingleErrorWithoutHypotheses);
    NonGroundHead head;
    for (size_t i = 1; i <= hypotheses.size(); ++i) head.push_back(sol(i));
    appendBodilessRule(rules, std::move(head));
}

// :~ h_i. [w_i:1], the weight in thousandths (the reader made sure it fits).
void addHypothesisPenalties(std::vector<TWEAKCONSTRAINT<NonGroundLiteral>>& weakConstraints,
                            const HypothesisList& hypotheses) {
    for (const Hypothesis& hypothesis : hypotheses) {
        weakConstraints.emplace_back(makeBody({positiveLiteral(hypothesis.atom)}),
                                     TERM::integer(int(int64_t(hypothesis.weight) * 1000)), TERM::integer(1));
    }
}

// Positive observations become rules "p.", negative ones constraints ":- p.".
void addReiterObservations(DiagnosisRules& rules, DiagnosisConstraints& constraints,
                           const ObservationList& observations) {
    for (const NonGroundLiteral& observation : observations) {
        if (observation.negative)
            appendConstraint(constraints, makeBody({positiveLiteral(observation.atom)}));
        else
            appendBodilessRule(rules, {observation.atom});
    }
}

// :- h_i, not _sol(i).
void addReiterHypothesisConstraints(DiagnosisConstraints& constraints, const HypothesisList& hypotheses) {
    for (size_t i = 1; i <= hypotheses.size(); ++i)
        appendConstraint(constraints, makeBody({positiveLiteral(hypotheses[i - 1].atom), negativeLiteral(sol(i))}));
}

// :- not p. for an observation p, :- p. for an observation not p.
void addAbductiveObservationConstraints(DiagnosisConstraints& constraints, const ObservationList& observations) {
    for (const NonGroundLiteral& observation : observations)
        appendConstraint(constraints, makeBody({NonGroundLiteral(!observation.negative, observation.atom)}));
}

void translateReiter(DiagnosisRules& rules, DiagnosisConstraints& constraints, const TheoryExtent& theory,
                     const HypothesisList& hypotheses, const ObservationList& observations) {
    addReiterObservations(rules, constraints, observations);
    addHypothesisRules(rules, hypotheses);
    addReiterHypothesisConstraints(constraints, hypotheses);
    if (diagnosisMode == 2) {
        addSingleErrorGuess(rules, hypotheses);
        return;
    }
    addSolutionGuess(rules, hypotheses);
    if (diagnosisMode == 1) addMinimalityCheck(rules, constraints, theory, hypotheses, observations, true);
}

void translateAbductive(DiagnosisRules& rules, DiagnosisConstraints& constraints,
                        std::vector<TWEAKCONSTRAINT<NonGroundLiteral>>& weakConstraints, const TheoryExtent& theory,
                        const HypothesisList& hypotheses, const ObservationList& observations) {
    addHypothesisRules(rules, hypotheses);
    addAbductiveObservationConstraints(constraints, observations);
    if (diagnosisMode == 2) {
        addSingleErrorGuess(rules, hypotheses);
        return;
    }
    addSolutionGuess(rules, hypotheses);
    if (diagnosisMode == 3) addHypothesisPenalties(weakConstraints, hypotheses);
    if (diagnosisMode == 1) addMinimalityCheck(rules, constraints, theory, hypotheses, observations, false);
}

}  // namespace

int translateDiagnosis(std::vector<TRULE<ATOM, TLITERAL<ATOM>>>* rules,
                       std::vector<TCONSTRAINT<TLITERAL<ATOM>>>* constraints,
                       std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>>* weakConstraints,
                       std::vector<WEIGHTEDATOM>& hypotheses, std::vector<TLITERAL<ATOM>>& observations) {
    if (query) refuseDiagnosis(diagnosis_messages::kQueryGiven);
    const bool reiter = frontend == 4;
    const bool minimal = diagnosisMode == 1;
    // The minimality check copies the theory as it stands here, before the objects
    // are compiled into it; compiled objects also bring the negation (overriding
    // guards, projections) that the check cannot handle.
    if (minimal && objectsUsed) refuseDiagnosis(diagnosis_messages::kMinimalWithObjects);
    if (reiter)
        checkReiterTheory(*rules, *constraints, hypotheses, minimal);
    else if (minimal)
        checkAbductiveMinimalTheory(*rules, observations);
    if (minimal) {
        checkNoAggregates(*rules, *constraints);
        // The copies check the theory's constraints, so those of strong negation must be among them.
        addStrongNegationConstraints();
        if (!singleDropTestIsExact(*rules, *constraints, hypotheses, observations))
            keepDiagnosesUntilSearchEnd();
    }
    const TheoryExtent theory{rules->size(), constraints->size()};
    if (reiter)
        translateReiter(*rules, *constraints, theory, hypotheses, observations);
    else
        translateAbductive(*rules, *constraints, *weakConstraints, theory, hypotheses, observations);
    return 0;
}

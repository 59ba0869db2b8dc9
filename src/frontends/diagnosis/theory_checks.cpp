/*
 * Tests a theory against the limits of the chosen diagnosis variant and ends the process at the
 * first one it breaks. The check functions return nothing: coming back to the caller means that
 * the theory passed. They only read their arguments, and the order of their tests decides which
 * message a theory with several faults gets.
 */
#include "frontends/diagnosis/theory_checks.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "frontends/diagnosis/diagnosis_messages.h"

namespace {

bool isAbnormality(const ATOM& atom) { return std::string_view(atom.getName()) == "ab"; }

bool hasPositiveAbnormality(const NonGroundBody& body) {
    // Relies on the body keeping its positive literals before its negative ones, with
    // firstNegative() as the boundary; the next helper scans the other half.
    return std::any_of(body.begin(), body.firstNegative(),
                       [](const NonGroundLiteral& literal) { return isAbnormality(literal.atom); });
}

bool hasNegativeNonAbnormality(const NonGroundBody& body) {
    return std::any_of(body.firstNegative(), body.end(),
                       [](const NonGroundLiteral& literal) { return !isAbnormality(literal.atom); });
}

bool hasAggregate(const NonGroundBody& body) {
    return std::any_of(body.begin(), body.end(),
                       [](const NonGroundLiteral& literal) { return literal.atom.isAggregate(); });
}

// The tests of one rule in their order; the first that fails refuses the theory.
void checkReiterRule(const NonGroundRule& rule, bool minimal) {
    using namespace diagnosis_messages;
    if (minimal) {
        // Must come first: once longer heads are refused, front() in the next test covers the
        // whole head.
        if (rule.head->size() > 1) refuseDiagnosis(kReiterMinimalDisjunctive);
        if (isAbnormality(rule.head->front())) refuseDiagnosis(kReiterMinimalAbInHead);
        if (rule.body && hasPositiveAbnormality(*rule.body)) refuseDiagnosis(kReiterMinimalAbInPositiveBody);
    }
    // Applies to minimal and plain runs alike; a rule without body has a null pointer here and
    // passes.
    if (rule.body && hasNegativeNonAbnormality(*rule.body)) refuseDiagnosis(kReiterNegativeRuleLiteral);
}

}  // namespace

void refuseDiagnosis(const char* message) {
    std::cerr << message << std::endl;
    // std::exit does not unwind the stack, so destructors of the callers' local objects do not
    // run.
    std::exit(1);
}

void checkReiterTheory(const DiagnosisRules& rules, const DiagnosisConstraints& constraints,
                       const std::vector<WEIGHTEDATOM>& hypotheses, bool minimal) {
    using namespace diagnosis_messages;
    for (const WEIGHTEDATOM& hypothesis : hypotheses)
        if (!isAbnormality(hypothesis.atom)) refuseDiagnosis(kReiterHypothesisNotAb);
    for (const NonGroundRule& rule : rules) checkReiterRule(rule, minimal);
    // Only negative literals count here, so a positive "ab" in a constraint passes even when
    // minimal is set.
    for (const auto& constraint : constraints)
        if (hasNegativeNonAbnormality(constraint)) refuseDiagnosis(kReiterNegativeConstraintLiteral);
}

void checkAbductiveMinimalTheory(const DiagnosisRules& rules, const std::vector<NonGroundLiteral>& observations) {
    using namespace diagnosis_messages;
    // Scans all rules before negation is looked at: with "a :- not b." followed by "c v d.", the
    // disjunction is reported, although the negated rule comes first.
    if (std::any_of(rules.begin(), rules.end(), [](const NonGroundRule& rule) { return rule.head->size() > 1; }))
        refuseDiagnosis(kMinimalDisjunctive);
    const bool negatedRule = std::any_of(rules.begin(), rules.end(), [](const NonGroundRule& rule) {
        return rule.body && rule.body->negativeCount() > 0;
    });
    const bool negativeObservation = std::any_of(observations.begin(), observations.end(),
                                                 [](const NonGroundLiteral& literal) { return literal.negative; });
    // Negation in a rule and a negative observation share one message.
    if (negatedRule || negativeObservation) refuseDiagnosis(kMinimalNegation);
}

void checkNoAggregates(const DiagnosisRules& rules, const DiagnosisConstraints& constraints) {
    const bool inRules = std::any_of(rules.begin(), rules.end(), [](const NonGroundRule& rule) {
        return rule.body && hasAggregate(*rule.body);
    });
    const bool inConstraints = std::any_of(constraints.begin(), constraints.end(),
                                           [](const auto& constraint) { return hasAggregate(constraint); });
    if (inRules || inConstraints) refuseDiagnosis(diagnosis_messages::kMinimalAggregates);
}

// The refusals that guard the diagnosis translation: each writes its message and
// ends the run with status 1 when the theory does not fit the chosen variant.
#pragma once

#include <vector>

#include "frontends/diagnosis/diagnosis.h"
#include "frontends/diagnosis/generated_program.h"

// Ends the run with `message` on standard error and status 1, at once.
[[noreturn]] void refuseDiagnosis(const char* message);

// Reiter-style diagnosis: hypotheses of "ab" only; negation in rules and
// constraints only on "ab"; under "-FRmin" also no disjunctive rule and "ab"
// neither as a head atom nor in a positive body literal.
void checkReiterTheory(const DiagnosisRules& rules, const DiagnosisConstraints& constraints,
                       const std::vector<WEIGHTEDATOM>& hypotheses, bool minimal);

// "-FDmin": no disjunctive rule, then no negation in rules and no negative observation.
void checkAbductiveMinimalTheory(const DiagnosisRules& rules, const std::vector<NonGroundLiteral>& observations);

// The copies of the minimality check have no form for aggregates.
void checkNoAggregates(const DiagnosisRules& rules, const DiagnosisConstraints& constraints);

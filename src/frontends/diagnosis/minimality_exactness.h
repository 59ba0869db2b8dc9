// When the single-drop test of the minimality check (minimality_encoding.h) is
// exact, that is, when every answer set that survives it is a subset-minimal
// diagnosis. Where it is not, the survivors are filtered once the search is over.
#pragma once

#include <vector>

#include "frontends/diagnosis/diagnosis.h"
#include "frontends/diagnosis/generated_program.h"

// True when the theory provably belongs to a fragment where every set between two
// diagnoses T ⊂ S is a diagnosis too, so that a non-minimal S always has a
// diagnosis S minus one hypothesis. Takes the theory, as the "-FDmin" or "-FRmin"
// refusals admitted it, before the translation adds to it.
bool singleDropTestIsExact(const DiagnosisRules& rules, const DiagnosisConstraints& constraints,
                           const std::vector<WEIGHTEDATOM>& hypotheses,
                           const std::vector<NonGroundLiteral>& observations);

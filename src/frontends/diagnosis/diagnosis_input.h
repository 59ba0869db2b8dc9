// The actions of the diagnosis parser (diagnosis.yy): the atoms, terms and
// statements of hypothesis and observation files.
#pragma once

#include <span>
#include <string_view>

#include "core/atom.h"
#include "core/literal.h"
#include "core/term.h"

// The atom of a hypothesis or observation. Its predicate gets rules of its own
// from the translation, so it is classified as defined by rules at once and its
// input facts become rules without body.
ATOM makeDiagnosisAtom(std::string_view name, std::span<const TERM> terms);
// The integer term of a number read here (no "-N" check; the largest integer read is kept).
TERM makeDiagnosisInteger(unsigned value);

// A statement without weight: an observation, or, outside "-FDmincost", a
// hypothesis (its "not" dropped). An unweighted hypothesis under "-FDmincost" ends the run.
void storeDiagnosisStatement(TLITERAL<ATOM>&& literal);
// A statement with weight: under "-FDmincost" a weighted hypothesis, whose weight
// must fit in thousandths. A weight on an observation is a counted error; on a
// hypothesis in another mode it ends the run.
void storeWeightedDiagnosisStatement(TLITERAL<ATOM>&& literal, unsigned weight);

// Building blocks of the program parts the diagnosis translation generates. Every
// generated predicate is defined by rules; names with one leading "_" stay visible.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "core/constraint.h"
#include "input/program_types.h"

using DiagnosisRules = std::vector<NonGroundRule>;
using DiagnosisConstraints = std::vector<TCONSTRAINT<NonGroundLiteral>>;

// The constant naming hypothesis index i: the decimal text of i ("0", "1", ...).
TERM indexConstant(size_t i);
// An atom of a generated predicate.
ATOM generatedAtom(std::string_view name, std::initializer_list<TERM> terms);

NonGroundLiteral positiveLiteral(ATOM atom);
NonGroundLiteral negativeLiteral(ATOM atom);
NonGroundBody makeBody(std::initializer_list<NonGroundLiteral> literals);

// "HEAD :- BODY." appended to the rules.
void appendRule(DiagnosisRules& rules, NonGroundHead head, NonGroundBody body);
// "HEAD." as a rule without body (not an input fact).
void appendBodilessRule(DiagnosisRules& rules, NonGroundHead head);
// ":- BODY." appended to the constraints, marked as made by the front-end.
void appendConstraint(DiagnosisConstraints& constraints, NonGroundBody body);

// Direct conversion of a program that is already ground: every rule, constraint and
// weak constraint becomes its ground form over interned ground atoms, with the
// literals of predicates defined by facts evaluated against the facts. Unlike the
// grounder it derives nothing: every rule, even a fact-like one, stays a ground rule.
#pragma once

#include <vector>

#include "core/globals.h"

// Converts the whole program into the four output vectors and raises
// weakConstraintLevels to the highest level of a weak constraint. Returns 1, or 0 as
// soon as a constraint is violated in every answer set (under "-instantiate" the
// ground program is then replaced by three comment lines on standard output).
int instantiateGroundProgram(const std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules,
                             const std::vector<TCONSTRAINT<TLITERAL<ATOM>>>& constraints,
                             const std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>>& weakConstraints,
                             const VATOMSET& edb, std::vector<TRULE<GATOM, TLITERAL<GATOM>>>& groundRules,
                             std::vector<TCONSTRAINT<TLITERAL<GATOM>>>& groundConstraints,
                             std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>>& groundWeakConstraints,
                             std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>>& violatedWeakConstraints,
                             int instantiateOnly);

// Fills `ground` with the literals of `body` that stay open: literals of fact-defined
// predicates are decided against `edb`, aggregates against their (single) element;
// every other literal is interned and added once. Returns 0 when the body is false.
int groundBody(const TCONJUNCTION<TLITERAL<ATOM>>& body, const VATOMSET& edb,
               TCONJUNCTION<TLITERAL<GATOM>>& ground);

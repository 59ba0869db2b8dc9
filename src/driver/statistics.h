// The statistics report of "-stats" and "-stats++" on standard error: the grounding
// block right after grounding, and the timing block at the end of the run. Every line
// is a label padded to 26 columns, ": " and the value.
#pragma once

#include <vector>

#include "core/globals.h"
#include "generator/model_generator.h"

// Size estimates; all wrap around in unsigned 32-bit arithmetic.
// Sum of universe^arity over the non-built-in predicates of the TYPE.
unsigned herbrandBaseSize(PREDICATE_NAMES::TYPE type, unsigned universe);
// Sum over the rules of universe^(distinct variables of the rule's atoms, aggregates skipped).
unsigned fullGroundingSize(const std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules, unsigned universe);
unsigned fullConstraintGroundingSize(const std::vector<TCONSTRAINT<TLITERAL<ATOM>>>& constraints,
                                     unsigned universe);
// Head atoms plus body literals of every ground rule and constraint (with the elements
// of their aggregates' ground sets) plus the literals of every ground weak constraint.
unsigned structuralSize(const std::vector<TRULE<GATOM, TLITERAL<GATOM>>>& rules,
                        const std::vector<TCONSTRAINT<TLITERAL<GATOM>>>& constraints,
                        const std::vector<TWEAKCONSTRAINT<TLITERAL<GATOM>>>& weakConstraints);

// The optimisation settings and the sizes of the program before and after grounding.
void printGroundingStatistics();

// The generator's own report (when given), the answer-set times and the phase timers.
void printStatistics(const MODEL_GENERATOR* generator);

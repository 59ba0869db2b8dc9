// Basic rewriting: the first pass over the program, run on every run. It reports
// whether built-in predicates and aggregates occur and, under "-ORb", simplifies
// the program with what is known of predicates that are never defined.
#pragma once

#include <vector>

#include "core/atom.h"
#include "core/constraint.h"
#include "core/literal.h"
#include "core/rule.h"

// Sets *usesBuiltins and *usesAggregates to whether a body (the literals of rules
// and constraints, the positive literals of weak constraints) uses a built-in
// predicate or an aggregate.
//
// Under "-ORb" a positive literal over a never-defined predicate makes its rule or
// constraint impossible ("-ORdr": the rule or constraint is erased), a negative one
// is dropped as true; a rule whose body empties becomes a fact-like rule; head atoms
// that occur negated in their own body are dropped, and a rule whose head empties
// becomes a constraint at the end of the constraints. A constraint whose body
// empties is violated by every interpretation: the run ends at once with status 0.
void basicRewriting(std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules,
                    std::vector<TCONSTRAINT<TLITERAL<ATOM>>>& constraints,
                    std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>>& weakConstraints, int* usesBuiltins,
                    int* usesAggregates);

// Projection rewriting ("-ORp"): a variable that occurs in one positive body
// literal only, and nowhere else in its rule, does not matter for the rest of the
// rule. The literal is replaced by a literal over an auxiliary predicate without
// that argument, defined by one auxiliary rule; built-in literals whose variables
// all occur in such a literal move into its auxiliary rule. This shrinks the joins
// the grounder computes.
//
//   h(X) :- p(X,Y), q(X).   becomes   h(X) :- "_p,2"(X), q(X).   "_p,2"(X) :- p(X,Y).
//
// Auxiliary names encode the predicate, constants, projected and repeated positions
// and absorbed built-ins, so equal patterns share one auxiliary predicate and rule.
#pragma once

#include <vector>

#include "core/atom.h"
#include "core/constraint.h"
#include "core/literal.h"
#include "core/rule.h"

// Projects every rule present at the call; auxiliary rules go to the end of `rules`
// and are not projected themselves.
void projectRules(std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules);
// Projects every constraint; auxiliary rules go to the end of `rules`.
void projectConstraints(std::vector<TCONSTRAINT<TLITERAL<ATOM>>>& constraints,
                        std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules);

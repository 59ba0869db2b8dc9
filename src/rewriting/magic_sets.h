// The magic-sets rewriting ("-OMS") for a ground query: the rules are replaced by
// rules over adorned predicates guarded by magic predicates, so that grounding
// derives only atoms relevant to the query. The driver has checked that a ground
// query without EDB literals exists.
#pragma once

#include <vector>

#include "core/atom.h"
#include "core/conjunction.h"
#include "core/constraint.h"
#include "core/literal.h"
#include "core/rule.h"

// Rewrites the global rules for the global query when the program qualifies;
// otherwise writes why not on standard error and leaves the program unchanged.
void magicSets();

// The same over the given program parts.
void magicSets(std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules,
               const std::vector<TCONSTRAINT<TLITERAL<ATOM>>>& constraints,
               const std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>>& weakConstraints,
               const TCONJUNCTION<TLITERAL<ATOM>>& query);

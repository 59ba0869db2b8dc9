// The reduction of a candidate set by external support: an atom leaves the set
// when a rule can still derive it from outside the set, i.e. the rule's body is
// not false, none of its positive body atoms is in the set, and no other head
// atom of the rule is true or must-be-true. Positive body atoms that are
// UNDEFINED and outside the set, and negative body atoms that are UNDEFINED, do
// not block the support.
#pragma once

#include "checker/candidate_set.h"
#include "checker/rule_ranges.h"

// Removes from `set` every atom supported from outside it, repeatedly, until no
// rule supports a remaining atom (removals enable further support). Returns
// whether anything was removed.
bool ReduceUnfoundedSet(const GroundRules& rules, const GINTERPRET& I, CandidateSet& set);
// The same over the rules of one component.
bool ReduceUnfoundedSetComponent(const ComponentRules& rules, const GINTERPRET& I, CandidateSet& set);

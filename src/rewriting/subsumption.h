// Subsumption checking ("-OS"): rule A subsumes rule B when one substitution of
// A's variables maps every head atom of A onto a head atom of B and every body
// literal of A onto a body literal of B; B then adds nothing A does not give. The
// test is greedy and never backtracks: it may miss a subsumption, never invent one.
#pragma once

#include <utility>
#include <vector>

#include "core/atom.h"
#include "core/literal.h"
#include "core/rule.h"
#include "core/term.h"

// Pairs (variable of A, term of B); B's variables are never substituted.
using SUBSTITUTION = std::vector<std::pair<TERM, TERM>>;

// Erases every rule another rule subsumes; of two rules that subsume each other
// the earlier one goes. Returns 1 (0 would stop the run).
int removeSubsumedRules(std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules);

// 1 when the greedy test finds a substitution that maps rule a into rule b.
int ruleSubsumes(const TRULE<ATOM, TLITERAL<ATOM>>& a, const TRULE<ATOM, TLITERAL<ATOM>>& b);

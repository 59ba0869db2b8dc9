// Aggregates in rule bodies: guards, aggregate atoms, and the rewriting that
// replaces an aggregate's conjunction by one auxiliary atom defined by its own
// rule. Auxiliary predicates are named by a canonical signature of the aggregate,
// so aggregates equal up to variable names share one predicate and one rule:
//   p(X) :- q(X), 2 < #count{Y : r(X,Y)}.
// becomes
//   aux#_0~R_1_0|2(X,Y) :- r(X,Y).      (R: the predicate index of r)
//   p(X) :- q(X), 3 <= #count{Y : aux#_0~R_1_0|2(X,Y)} <= 2147483647.
//
// Terms of the aggregated list that are constants ("#count{a : q(a)}") stay
// constant terms in AGGREGATEFUNCTION::variables: only a term of kind VARIABLE
// names a variable; any other term is its own value.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/aggregate_function.h"
#include "core/term.h"
#include "input/program_types.h"

struct AggregateGuard {
    TERM term;       // an integer or a variable (or "#invalid_guard#" after an error)
    bool inclusive;  // "<=" rather than "<"
};

// A guard written in the program. An integer guard becomes inclusive: a strict
// lower guard v becomes v + 1, a strict upper guard v - 1.
AggregateGuard makeGuard(const TERM& term, bool inclusive, bool lower);
// The guards the parser supplies for a missing bound.
AggregateGuard missingLowerGuard();
AggregateGuard missingUpperGuard();

// The aggregate atom of the parser's aggregate; "#any" and "#avg" are reported
// and give a plain atom of that name.
ATOM makeAggregateAtom(const AggregateGuard& lower, const AggregateGuard& upper,
                       const AGGREGATEPRED& aggregate);

// Checks every aggregate of a complete statement's body and rewrites its
// conjunction, storing auxiliary rules through addRule. The statement's variable
// numbering is left as it was.
void rewriteBodyAggregates(NonGroundBody& body);

// The steps of rewriteBodyAggregates.
bool aggregateVariablesAreFree(const AGGREGATEFUNCTION& function, const NonGroundBody& body);
// The auxiliary rule's body: the aggregate's literals, sorted and without
// duplicates, plus the body literals that bind their global variables. The flag
// is false when the aggregate's conjunction was reported unsafe.
std::pair<NonGroundBody, bool> buildAggregateConjunction(const NonGroundBody& body,
                                                         const NonGroundBody& conjunction);
// Makes `atom` the auxiliary atom; true when its predicate is new, so that its
// rule must be stored.
bool makeAggregateAuxRule(const AGGREGATEFUNCTION& function, const NonGroundBody& body,
                          const NonGroundBody& auxConjunction, ATOM& atom);
std::string aggregateSignature(const AGGREGATEFUNCTION& function, const NonGroundBody& auxConjunction,
                               unsigned arity);

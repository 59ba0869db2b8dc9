// How the parse-time checks classify body literals.
#pragma once

#include <vector>

#include "core/aggregate_atom.h"
#include "core/atom.h"
#include "core/literal.h"
#include "core/option_cells.h"
#include "core/term.h"

inline bool isComparison(const ATOM& atom) {
    return !atom.isAggregate() && atom.getPredicate() <= BUILTIN_GREATER_EQUAL;
}

inline bool isAssignmentAggregate(const ATOM& atom) {
    return atom.isAggregate() && atom.getAggregate().assignment;
}

// Negative literals, comparisons and aggregates that do not assign a value bind
// none of their variables: each of those must be bound elsewhere.
inline bool needsChecking(const TLITERAL<ATOM>& literal) {
    const ATOM& atom = literal.atom;
    return literal.negative || isComparison(atom) || (atom.isAggregate() && !atom.getAggregate().assignment);
}

inline bool isGroundValue(const TERM& term) { return term.isConstant() || term.isInteger(); }

// The atom of a built-in predicate over the given arguments.
inline ATOM makeBuiltinAtom(BuiltinPredicate predicate, std::vector<TERM>&& arguments) {
    return ATOM(builtinNames[predicate], std::move(arguments), PREDICATE_NAMES::BUILTIN_PREDICATE);
}

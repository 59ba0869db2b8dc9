// The ten built-in predicates during grounding: comparisons ("==", "!=", "<", ">",
// "<=", ">=") test their two arguments once; the arithmetic ones ("#int", "#succ",
// "+", "*") also generate values from 0 to #maxint for unbound arguments, resuming
// from the counters in their cell on every call. Arithmetic is 64-bit, so a sum or
// product beyond the integers simply lies outside 0 .. #maxint and does not match.
#pragma once

#include "core/atom.h"
#include "core/conjunction.h"
#include "core/literal.h"
#include "grounding/builtin_bounds.h"
#include "grounding/cell.h"

// The next match of a positive built-in literal, literal `index` of a body with
// `bounds`: true binds its unbound variables (to integers) in `substitution`; false
// means there is no further match for this entry of the literal. An arithmetic
// built-in generates only values that pass the comparisons of the body it can
// decide (the others are left to the join), and only from the range that those
// comparing with a fixed value allow.
bool evaluateBuiltin(TERM* substitution, const ATOM& literal, cell& c, const BuiltinBounds& bounds, int index);

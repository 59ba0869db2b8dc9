// The ten built-in predicates during grounding: comparisons ("==", "!=", "<", ">",
// "<=", ">=") test their two arguments once; the arithmetic ones ("#int", "#succ",
// "+", "*") also generate values from 0 to #maxint for unbound arguments, resuming
// from the counters in their cell on every call. Arithmetic is 64-bit, so a sum or
// product beyond the integers simply lies outside 0 .. #maxint and does not match.
#pragma once

#include <cstdint>
#include <vector>

#include "core/atom.h"
#include "core/conjunction.h"
#include "core/literal.h"
#include "grounding/cell.h"

// Per variable number, the positive comparisons of a body over that variable.
using ComparisonsByVariable = std::vector<std::vector<const ATOM*>>;

// What bounds the values the arithmetic built-ins of a body generate: its positive
// comparisons per variable, and which built-ins one of them can bound (one over
// the built-in's own variables alone).
struct BuiltinBounds {
    ComparisonsByVariable byVariable;  // empty when no built-in is bounded
    std::vector<uint8_t> bounded;      // per literal index; empty when none is

    // The comparisons that bound literal `literal`; none when it is not bounded.
    const ComparisonsByVariable* of(int literal) const {
        return !bounded.empty() && bounded[size_t(literal)] ? &byVariable : nullptr;
    }
};
BuiltinBounds builtinBounds(const TCONJUNCTION<TLITERAL<ATOM>>& body);

// The next match of a positive built-in literal, literal `index` of a body with
// `bounds`: true binds its unbound variables (to integers) in `substitution`; false
// means there is no further match for this entry of the literal. An arithmetic
// built-in generates only values that pass the comparisons of the body it can
// decide (the others are left to the join), and only from the range that those
// comparing with a fixed value allow.
bool evaluateBuiltin(TERM* substitution, const ATOM& literal, cell& c, const BuiltinBounds& bounds, int index);

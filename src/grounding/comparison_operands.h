// How the comparison built-ins ("==", "!=", "<", ">", "<=", ">=") compare their
// arguments, shared by their evaluation and by the bounds of the arithmetic
// built-ins, which compare candidate values before interning them.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/option_cells.h"
#include "core/term.h"

// An argument under a substitution: a variable's entry (the null term when unbound).
inline TERM resolveArgument(const TERM& t, const TERM* substitution) { return t.isVariable() ? substitution[t.index] : t; }

template <class T>
inline int threeWay(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// An argument as a comparison sees it: its kind and the constant's index or the
// integer's value, which need not be interned (a candidate an arithmetic built-in
// has not bound yet).
struct Operand {
    TERM::Kind kind = TERM::NULLCONST;
    int64_t value = 0;
};

inline Operand operandOf(const TERM& t) { return {t.kind, t.isInteger() ? int64_t(t.getInt()) : int64_t(t.index)}; }
inline Operand integerOperand(int64_t value) { return {TERM::INTEGER, value}; }

// Three-way comparison of two resolved arguments: names byte-wise for the order
// comparisons of two constants, otherwise kinds first (a constant is less than an
// integer), then constant identity or integer value. Inlined: the join compares
// once per comparison literal and substitution.
[[gnu::always_inline]] inline int compareOperands(unsigned predicate, const Operand& a, const Operand& b) {
    if (predicate >= BUILTIN_LESS && a.kind == TERM::CONSTANT && b.kind == TERM::CONSTANT)
        return std::strcmp(SymbolicConstants[unsigned(a.value)].c_str(), SymbolicConstants[unsigned(b.value)].c_str());
    if (a.kind != b.kind) return int(a.kind) - int(b.kind);
    return threeWay(a.value, b.value);
}

// Whether a comparison holds, given the three-way comparison of its arguments.
inline bool comparisonHolds(unsigned predicate, int cmp) {
    switch (predicate) {
        case BUILTIN_EQUAL:
            return cmp == 0;
        case BUILTIN_NOT_EQUAL:
            return cmp != 0;
        case BUILTIN_LESS:
            return cmp < 0;
        case BUILTIN_GREATER:
            return cmp > 0;
        case BUILTIN_LESS_EQUAL:
            return cmp <= 0;
        default:
            return cmp >= 0;
    }
}

// TERM: an argument of an atom, a (kind, index) pair referring to the names tables.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "core/hashing.h"
#include "core/names_table.h"

struct TERM {
    enum Kind : int {
        VARIABLE = 0,  // index: the variable's number within its statement (0 to 59)
        CONSTANT = 1,  // index: into SymbolicConstants
        INTEGER = 2,   // index: into IntegerConstants (never the value itself)
        NULLCONST = 3  // unbound substitution entry; index 0
    };

    Kind kind = NULLCONST;  // what the index refers to
    unsigned index = 0;     // meaning depends on kind

    constexpr TERM() = default;
    constexpr TERM(Kind k, unsigned i) : kind(k), index(i) {}
    // The symbolic constant of a name, interned when new; never taken as a variable.
    explicit TERM(const char* name) : kind(CONSTANT), index(SymbolicConstants.intern(name)) {}

    static constexpr TERM variable(unsigned number) { return TERM(VARIABLE, number); }
    static TERM constant(std::string_view name) { return TERM(CONSTANT, SymbolicConstants.intern(name)); }
    static TERM integer(int value) { return TERM(INTEGER, IntegerConstants.intern(value)); }

    bool isVariable() const { return kind == VARIABLE; }
    bool isConstant() const { return kind == CONSTANT; }
    bool isInteger() const { return kind == INTEGER; }
    bool isNull() const { return kind == NULLCONST; }

    // The value of an integer term.
    int getInt() const { return IntegerConstants[index]; }
    // The name of a symbolic constant.
    const char* getName() const { return SymbolicConstants[index].c_str(); }
};

// Three-way order: by kind; variables and constants by index (constants thus in
// order of first appearance), integers by value; all null terms are equal.
inline int compareTerms(const TERM& a, const TERM& b) {
    if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
    if (a.index == b.index || a.kind == TERM::NULLCONST) return 0;
    if (a.kind == TERM::INTEGER) return a.getInt() < b.getInt() ? -1 : 1;
    return a.index < b.index ? -1 : 1;
}

// Each integer value has exactly one index, so equality never needs the values.
inline bool operator==(const TERM& a, const TERM& b) {
    return a.kind == b.kind && (a.index == b.index || a.kind == TERM::NULLCONST);
}
inline bool operator!=(const TERM& a, const TERM& b) { return !(a == b); }
inline bool operator<(const TERM& a, const TERM& b) { return compareTerms(a, b) < 0; }

// Hash consistent with term equality.
inline uint64_t termHashValue(const TERM& t) {
    return t.kind == TERM::NULLCONST ? uint64_t(TERM::NULLCONST)
                                     : (uint64_t(t.index) << 2 | uint64_t(t.kind));
}
struct TERM_hasher {
    size_t operator()(const TERM& t) const { return hashFinish(termHashValue(t)); }
};

// Whether some element equals the term.
inline bool contains(std::span<const TERM> terms, const TERM& term) {
    return std::find(terms.begin(), terms.end(), term) != terms.end();
}

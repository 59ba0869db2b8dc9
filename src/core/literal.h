// TLITERAL: an atom (non-ground ATOM or ground GATOM) with a "not" flag.
#pragma once

#include <cstdint>
#include <utility>

#include "core/hashing.h"

template <class T>
struct TLITERAL {
    T atom;                 // owned (ATOM) or interned (GATOM)
    bool negative = false;  // "not" in front of the atom

    TLITERAL() = default;
    explicit TLITERAL(const T& a) : atom(a) {}
    explicit TLITERAL(T&& a) : atom(std::move(a)) {}
    TLITERAL(bool isNegative, const T& a) : atom(a), negative(isNegative) {}
    TLITERAL(bool isNegative, T&& a) : atom(std::move(a)), negative(isNegative) {}

    bool isNegative() const { return negative; }
    const T& getAtom() const { return atom; }
    T& getAtom() { return atom; }

    friend bool operator==(const TLITERAL& a, const TLITERAL& b) {
        return a.negative == b.negative && a.atom == b.atom;
    }
    friend bool operator!=(const TLITERAL& a, const TLITERAL& b) { return !(a == b); }
    // Positive literals first, then by atom.
    friend bool operator<(const TLITERAL& a, const TLITERAL& b) {
        if (a.negative != b.negative) return b.negative;
        return a.atom < b.atom;
    }
};

// Hash consistent with literal equality, from a hash of the atoms consistent with theirs.
template <class ATOM_HASH>
struct TLITERAL_hasher {
    template <class T>
    uint64_t operator()(const TLITERAL<T>& literal) const {
        return hashStep(ATOM_HASH()(literal.atom), literal.negative);
    }
};

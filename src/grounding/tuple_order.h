// Hashing and ordering of argument tuples of ground atoms. Within one predicate
// every atom has the same arity, so an atom is identified by its argument tuple,
// and the atom order is the lexicographic term order over the tuple.
#pragma once

#include <cstdint>

#include "core/hashing.h"
#include "core/term.h"

// One word per ground term: (kind, index) identifies a ground term, since every
// integer value has exactly one index.
inline uint64_t termWord(const TERM& t) { return uint64_t(t.kind) << 32 | t.index; }

inline bool sameTerms(const TERM* a, const TERM* b, unsigned n) {
    for (unsigned i = 0; i < n; ++i) {
        if (a[i].kind != b[i].kind || a[i].index != b[i].index) return false;
    }
    return true;
}

inline uint64_t hashTuple(const TERM* args, unsigned n) {
    uint64_t hash = n;
    for (unsigned i = 0; i < n; ++i) hash = hashStep(hash, termWord(args[i]));
    return hashFinish(hash);
}

// The atom order restricted to one predicate.
inline bool tupleLess(const TERM* a, const TERM* b, unsigned n) {
    for (unsigned i = 0; i < n; ++i) {
        if (a[i].kind != b[i].kind || a[i].index != b[i].index) return compareTerms(a[i], b[i]) < 0;
    }
    return false;
}

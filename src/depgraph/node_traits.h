// How the two kinds of dependency graph map an atom of a rule to its node.
#pragma once

#include "core/aggregate_atom.h"
#include "core/aggregate_function.h"
#include "core/aggregate_set.h"
#include "core/atom.h"
#include "core/ground_atom.h"

template <class T>
struct NodeTraits;

// Non-ground: one node per predicate. An aggregate literal stands for the auxiliary
// atom of its symbolic set, which the parser makes the set's only literal.
template <>
struct NodeTraits<ATOM> {
    static constexpr bool ground = false;

    static const ATOM& representative(const ATOM& atom) {
        return atom.isAggregate() ? atom.getAggregate().getFunction()->conjunction[0].atom : atom;
    }
    static unsigned index(const ATOM& atom) { return representative(atom).getPredicate(); }
    static bool isAggregate(const ATOM& atom) { return atom.isAggregate(); }
    static bool sameAtom(const ATOM& a, const ATOM& b) { return representative(a) == representative(b); }
    // Non-ground aggregate sets are not ground yet: no element edges.
    static const AGGREGATESET* groundSet(const ATOM&) { return nullptr; }
};

// Ground: one node per ground atom; a ground aggregate atom is a node of its own,
// which depends on the atoms of its ground set.
template <>
struct NodeTraits<GATOM> {
    static constexpr bool ground = true;

    static const GATOM& representative(const GATOM& atom) { return atom; }
    static unsigned index(GATOM atom) { return atom.getIndex(); }
    static bool isAggregate(GATOM atom) { return atom.getAtom().isAggregate(); }
    static bool sameAtom(GATOM a, GATOM b) { return a == b; }
    static const AGGREGATESET* groundSet(GATOM atom) {
        const ATOM& stored = atom.getAtom();
        if (!stored.isAggregate()) return nullptr;
        const AGGREGATEFUNCTION* function = stored.getAggregate().getFunction();
        return function ? function->getGroundSet() : nullptr;
    }
};

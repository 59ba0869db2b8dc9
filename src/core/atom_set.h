// Atom sets of grounding: ATOMSET (an ordered set of atoms), VATOMSET (one ATOMSET
// per predicate index) and INTERPRET (grounding's three-valued interpretation).
#pragma once

#include <iosfwd>
#include <set>
#include <utility>
#include <vector>

#include "core/atom.h"
#include "core/literal.h"

class ATOMSET : public std::set<ATOM> {
  public:
    using std::set<ATOM>::set;

    // A range of atoms of one predicate in one set.
    struct FIND_RESULT {
        const NAMES_ITEM* name = nullptr;  // the predicate's name in PredicateNames
        const_iterator begin;              // first atom of the range
        const_iterator end;                // past the range
    };
};

class VATOMSET {
  public:
    using iterator = std::vector<ATOMSET>::iterator;
    using const_iterator = std::vector<ATOMSET>::const_iterator;

    // The set of a predicate, extending the vector with empty sets up to the
    // number of predicates first (so that it can take the atom).
    ATOMSET& setFor(unsigned predicate);
    // Inserts the atom into the set of its predicate; true when it was new.
    bool add(const ATOM& atom) { return setFor(atom.getPredicate()).insert(atom).second; }
    bool add(ATOM&& atom) {
        const unsigned predicate = atom.getPredicate();
        return setFor(predicate).insert(std::move(atom)).second;
    }

    // The name of the atom's predicate and the range of all atoms of it (an empty
    // range when the predicate lies beyond the vector); the arguments are not used.
    void find(const ATOM& atom, ATOMSET::FIND_RESULT& result) const;
    // Whether the set of the atom's predicate holds an equal atom; never extends the vector.
    bool contains(const ATOM& atom) const {
        const unsigned predicate = atom.getPredicate();
        return predicate < sets_.size() && sets_[predicate].count(atom) != 0;
    }

    // Predicates in index order.
    iterator begin() { return sets_.begin(); }
    iterator end() { return sets_.end(); }
    const_iterator begin() const { return sets_.begin(); }
    const_iterator end() const { return sets_.end(); }
    ATOMSET& operator[](unsigned predicate) { return sets_[predicate]; }
    const ATOMSET& operator[](unsigned predicate) const { return sets_[predicate]; }
    unsigned size() const { return unsigned(sets_.size()); }
    // Extends the vector with empty sets up to `count` sets.
    void extendTo(unsigned count) {
        if (sets_.size() < count) sets_.resize(count);
    }

    // Writes the shown atoms (core/shown_atoms.h), predicate by predicate in index
    // order, each preceded by ", " when something was printed before it (counting
    // `separatorDue`); no braces. Returns whether a separator is due after them.
    bool printCensored(std::ostream& out, bool separatorDue) const;

  private:
    std::vector<ATOMSET> sets_;  // by predicate index
};

// Grounding's interpretation; an atom in neither half is false.
struct INTERPRET {
    VATOMSET trueAtoms;       // atoms derived true
    VATOMSET undefinedAtoms;  // atoms still undefined

    // A positive literal: its atom is true. A negative one: its atom is neither true nor undefined.
    bool isTrue(const TLITERAL<ATOM>& literal) const {
        if (!literal.negative) return trueAtoms.contains(literal.atom);
        return !trueAtoms.contains(literal.atom) && !undefinedAtoms.contains(literal.atom);
    }
};

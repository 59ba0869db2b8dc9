// Atom sets of grounding: ATOMSET (an ordered set of atoms), VATOMSET (one ATOMSET
// per predicate index) and INTERPRET (grounding's three-valued interpretation).
#pragma once

#include <iosfwd>
#include <utility>
#include <vector>

#include "core/atom.h"
#include "core/literal.h"

// ATOMSET: the atoms of one predicate in atom order, without duplicates.
//
// Kept as one flat vector, since sets of millions of facts and derived atoms are
// common: an atom that comes after the last one (the grounder's export, sorted
// input) is appended in place; any other atom waits unsorted at the end, and the
// first read afterwards sorts the waiting atoms, merges them in and drops the
// duplicates. Waiting atoms are also sorted in once they outnumber the sorted ones
// (plus a slack), which bounds the memory that duplicates can take and keeps the
// total work at O(n log n). Reads are const; the sorting-in they may trigger is
// invisible and never runs while a reader holds an iterator, as long as nothing
// is added in between (adding invalidates iterators, as in a vector).
class ATOMSET {
  public:
    using const_iterator = std::vector<ATOM>::const_iterator;
    using iterator = const_iterator;  // atoms of a set are never changed in place

    // A range of atoms of one predicate in one set.
    struct FIND_RESULT {
        const NAMES_ITEM* name = nullptr;  // the predicate's name in PredicateNames
        const_iterator begin;              // first atom of the range
        const_iterator end;                // past the range
    };

    // Adds the atom unless an equal one is in the set.
    void add(const ATOM& atom) { add(ATOM(atom)); }
    void add(ATOM&& atom);
    // Room for `count` atoms in all, so that adding them never moves the set.
    void reserve(size_t count) { atoms_.reserve(count); }
    // Removes all atoms and gives their memory back.
    void clear() {
        std::vector<ATOM>().swap(atoms_);
        sortedCount_ = 0;
    }

    bool contains(const ATOM& atom) const;
    size_t size() const {
        sortInWaiting();
        return atoms_.size();
    }
    bool empty() const { return atoms_.empty(); }
    // Atoms in atom order.
    const_iterator begin() const {
        sortInWaiting();
        return atoms_.begin();
    }
    const_iterator end() const {
        sortInWaiting();
        return atoms_.end();
    }

  private:
    // Waiting atoms allowed beyond the number of sorted ones.
    static constexpr size_t WAITING_SLACK = 4096;

    void sortInWaiting() const {
        if (sortedCount_ != atoms_.size()) sortIn();
    }
    void sortIn() const;

    mutable std::vector<ATOM> atoms_;  // [0, sortedCount_): sorted, no duplicates; then waiting atoms
    mutable size_t sortedCount_ = 0;   // length of the sorted part
};

class VATOMSET {
  public:
    using iterator = std::vector<ATOMSET>::iterator;
    using const_iterator = std::vector<ATOMSET>::const_iterator;

    // The set of a predicate, extending the vector with empty sets up to the
    // number of predicates first (so that it can take the atom).
    ATOMSET& setFor(unsigned predicate);
    // Adds the atom to the set of its predicate (nothing when it is there already).
    void add(const ATOM& atom) { setFor(atom.getPredicate()).add(atom); }
    void add(ATOM&& atom) {
        const unsigned predicate = atom.getPredicate();
        setFor(predicate).add(std::move(atom));
    }

    // The name of the atom's predicate and the range of all atoms of it (an empty
    // range when the predicate lies beyond the vector); the arguments are not used.
    void find(const ATOM& atom, ATOMSET::FIND_RESULT& result) const;
    // Whether the set of the atom's predicate holds an equal atom; never extends the vector.
    bool contains(const ATOM& atom) const {
        const unsigned predicate = atom.getPredicate();
        return predicate < sets_.size() && sets_[predicate].contains(atom);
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

// Atom sets of grounding: ATOMSET (an ordered set of atoms), VATOMSET (one ATOMSET
// per predicate index) and INTERPRET (grounding's three-valued interpretation).
#pragma once

#include <compare>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/atom.h"
#include "core/change_checked_iterator.h"
#include "core/literal.h"

class PiecewiseOutput;

// ATOMSET: the atoms of one predicate in atom order, without duplicates.
//
// Kept as one flat vector, since sets of millions of facts and derived atoms are
// common: an atom that comes after the last one (the grounder's export, sorted
// input) is appended in place; any other atom waits unsorted at the end, and the
// first read afterwards sorts the waiting atoms, merges them in and drops the
// duplicates. Waiting atoms are also sorted in once they outnumber the sorted ones
// (plus a slack), which bounds the memory that duplicates can take and keeps the
// total work at O(n log n).
//
// As in a vector, add, reserve and clear invalidate every iterator, pointer and
// reference into the set: collect what an iteration would add and add it after the
// loop. Reads are const, and the sorting-in one may trigger never disturbs another
// reader: atoms only wait after an add, which has already invalidated everything
// handed out before it, and every read that hands out an iterator sorts in first.
// For the same reason a set must not be read from two threads at once while atoms
// wait (after an add, until the first read); the program keeps its sets in one thread.
// Checking builds (QUOLM_CHECK_ITERATORS) report any use of an invalidated iterator.
class ATOMSET {
  public:
#ifdef QUOLM_CHECK_ITERATORS
    using const_iterator = ChangeCheckedIterator<std::vector<ATOM>::const_iterator>;
#else
    using const_iterator = std::vector<ATOM>::const_iterator;
#endif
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
    void reserve(size_t count) {
        changed();
        atoms_.reserve(count);
    }
    // Removes all atoms and gives their memory back.
    void clear() {
        changed();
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
        return iteratorAt(atoms_.begin());
    }
    const_iterator end() const {
        sortInWaiting();
        return iteratorAt(atoms_.end());
    }

    // Equal atoms; and the lexicographic order of the atom sequences.
    friend bool operator==(const ATOMSET& a, const ATOMSET& b);
    friend std::strong_ordering operator<=>(const ATOMSET& a, const ATOMSET& b);

  private:
    // Waiting atoms allowed beyond the number of sorted ones.
    static constexpr size_t WAITING_SLACK = 4096;

    void sortInWaiting() const {
        if (sortedCount_ != atoms_.size()) sortIn();
    }
    void sortIn() const;

#ifdef QUOLM_CHECK_ITERATORS
    void changed() { changes_.raise(); }
    const_iterator iteratorAt(std::vector<ATOM>::const_iterator at) const { return {at, changes_}; }
#else
    void changed() {}
    static const_iterator iteratorAt(std::vector<ATOM>::const_iterator at) { return at; }
#endif

    mutable std::vector<ATOM> atoms_;  // [0, sortedCount_): sorted, no duplicates; then waiting atoms
    mutable size_t sortedCount_ = 0;   // length of the sorted part
#ifdef QUOLM_CHECK_ITERATORS
    ChangeCount changes_;  // makes the iterators handed out so far stale on each change
#endif
};
// A growing VATOMSET moves its sets; only a real move keeps their iterators valid.
static_assert(std::is_nothrow_move_constructible_v<ATOMSET>);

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

    // Appends the shown atoms (core/shown_atoms.h), predicate by predicate in index
    // order, each preceded by ", " when something was printed before it (counting
    // `separatorDue`); no braces. Returns whether a separator is due after them.
    bool appendCensored(PiecewiseOutput& out, bool separatorDue) const;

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

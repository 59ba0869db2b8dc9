// Ground atoms: GATOM is an index into the global ground-atom table, which interns
// every ground atom the grounder produces. Every per-atom array of the search is
// indexed by these numbers.
#pragma once

#include <cstdint>
#include <optional>

#include "core/atom.h"
#include "core/intern_index.h"
#include "core/stable_vector.h"

class GATOM {
  public:
    GATOM() = default;
    explicit GATOM(unsigned index) : index_(index) {}
    // Interns the atom (copied when new); a new atom after the freeze is an internal error.
    explicit GATOM(const ATOM& atom);
    // The same, moving a new atom into the table.
    explicit GATOM(ATOM&& atom);

    unsigned getIndex() const { return index_; }
    // The atom behind the index.
    const ATOM& getAtom() const;

    friend bool operator==(GATOM a, GATOM b) { return a.index_ == b.index_; }
    friend bool operator!=(GATOM a, GATOM b) { return a.index_ != b.index_; }
    // Descending by index: ordered containers of ground atoms run from the highest index down.
    friend bool operator<(GATOM a, GATOM b) { return a.index_ > b.index_; }

  private:
    unsigned index_ = 0;  // position in GroundAtoms
};

// The ground-atom table: atoms kept in place in order of first interning, with a
// hash index over them. Interning a new atom once `groundingDone` is set (the
// freeze) ends the run with the internal error "freeze violation".
class GROUND_ATOM_TABLE {
  public:
    unsigned intern(const ATOM& atom);
    unsigned intern(ATOM&& atom);

    // The index of an interned atom equal to `atom`, if any; never adds anything.
    std::optional<unsigned> find(const ATOM& atom) const;

    const ATOM& operator[](unsigned index) const { return atoms_[index]; }
    const ATOM& operator[](GATOM atom) const { return atoms_[atom.getIndex()]; }
    unsigned size() const { return atoms_.size(); }

    // Moves the ground set and the function of the stored aggregate atom into
    // AggregateSets and AggregateFunctions (once; later calls find nothing to move).
    // Equality and hash of the atom are unchanged by this.
    void normaliseAggregate(GATOM atom);

  private:
    template <class A>
    unsigned internAtom(A&& atom);

    StableVector<ATOM> atoms_;  // by ground-atom index; never moved
    InternIndex index_;         // atom -> index
};

extern GROUND_ATOM_TABLE GroundAtoms;

inline GATOM::GATOM(const ATOM& atom) : index_(GroundAtoms.intern(atom)) {}
inline GATOM::GATOM(ATOM&& atom) : index_(GroundAtoms.intern(std::move(atom))) {}
inline const ATOM& GATOM::getAtom() const { return GroundAtoms[index_]; }

// Hash consistent with ground-atom equality.
struct GATOM_hasher {
    uint64_t operator()(GATOM atom) const { return atom.getIndex(); }
};

static_assert(sizeof(GATOM) == 4, "a ground atom is one index");

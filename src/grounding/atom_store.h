// AtomStore: the grounder's atoms of every predicate (PredicateAtoms), the link
// between them and the global ground-atom table, and their export into the global
// containers when grounding ends.
#pragma once

#include <memory>
#include <vector>

#include "core/atom.h"
#include "core/atom_set.h"
#include "core/ground_atom.h"
#include "grounding/predicate_atoms.h"

// An atom of the store: its predicate and its number there.
struct StoredAtom {
    unsigned predicate = 0;
    uint32_t atom = PredicateAtoms::NONE;
    bool found() const { return atom != PredicateAtoms::NONE; }
};

class AtomStore {
  public:
    // Room for the predicates registered now; built-in and aggregate predicates get none.
    AtomStore();

    // The atoms of a predicate; null while it has none yet, and always for built-in
    // and aggregate predicates.
    PredicateAtoms* of(unsigned predicate) {
        return predicate < stores_.size() ? stores_[predicate].get() : nullptr;
    }
    const PredicateAtoms* of(unsigned predicate) const {
        return predicate < stores_.size() ? stores_[predicate].get() : nullptr;
    }

    // Loads the input facts into the EDB source, keeping their set order.
    void loadFacts(const VATOMSET& facts);

    // The instance of `atom` under `substitution` (arguments in `scratch`, which must
    // hold the arity): its number, NONE when the store does not know it.
    StoredAtom find(const ATOM& atom, const TERM* substitution, std::vector<TERM>& scratch) const;
    // The same, adding the instance (in no source) when it is new.
    StoredAtom findOrAdd(const ATOM& atom, const TERM* substitution, std::vector<TERM>& scratch);
    uint8_t flags(StoredAtom a) const { return a.found() ? of(a.predicate)->flags(a.atom) : 0; }

    // The interned ground atom of a stored atom; interns it on first use.
    GATOM groundAtom(StoredAtom a);
    // The stored atom behind a ground atom interned through groundAtom (not found
    // for aggregate atoms).
    StoredAtom storedAtom(GATOM g) const {
        return g.getIndex() < byGroundAtom_.size() ? byGroundAtom_[g.getIndex()] : StoredAtom{};
    }

    // Writes the committed atoms into `interpretation` (true and undefined parts,
    // each set in atom order); with `release`, frees each predicate's atoms once written.
    void exportCommitted(INTERPRET& interpretation, bool release);

  private:
    // The atom of a predicate whose arguments are variables 0, 1, ...; instantiating
    // it with an atom's arguments gives the ATOM of a stored atom.
    const ATOM& pattern(unsigned predicate);
    // The atoms of a predicate with atoms of its own, made on first use: most
    // predicates of a large program never get an atom, and an empty store is
    // a few hundred bytes.
    PredicateAtoms& ensure(unsigned predicate);

    std::vector<std::unique_ptr<PredicateAtoms>> stores_;  // by predicate index, made on first use
    std::vector<StoredAtom> byGroundAtom_;                 // by ground-atom index
    std::vector<std::unique_ptr<ATOM>> patterns_;          // by predicate index, made on first use
};

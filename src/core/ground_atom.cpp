/*
 * Gives equal ground atoms one number by pairing an append-only store with a hash index of
 * positions in it. Probes compare against the stored atoms, and a stored aggregate can later hand
 * its set and function to shared tables.
 */
#include "core/ground_atom.h"

#include "core/aggregate_atom.h"
#include "core/aggregate_function_table.h"
#include "core/exit_routines.h"
#include "core/option_cells.h"

template <class A>
unsigned GROUND_ATOM_TABLE::internAtom(A&& atom) {
    auto [position, added] = index_.insert(uint32_t(atomHashValue(atom)), atoms_.size(),
                                           [&](uint32_t p) { return atoms_[p] == atom; });
    // The index has already recorded this position, so the atom must be appended to match it;
    // known atoms skip the freeze check.
    if (added) {
        atoms_.push_back(std::forward<A>(atom));
        if (groundingDone) internalError("freeze violation");
    }
    return position;
}

unsigned GROUND_ATOM_TABLE::intern(const ATOM& atom) { return internAtom(atom); }
unsigned GROUND_ATOM_TABLE::intern(ATOM&& atom) { return internAtom(std::move(atom)); }

std::optional<unsigned> GROUND_ATOM_TABLE::find(const ATOM& atom) const {
    uint32_t position =
        index_.find(uint32_t(atomHashValue(atom)), [&](uint32_t p) { return atoms_[p] == atom; });
    if (position == InternIndex::NONE) return std::nullopt;
    return position;
}

void GROUND_ATOM_TABLE::normaliseAggregate(GATOM atom) {
    ATOM& stored = atoms_[atom.getIndex()];
    if (!stored.isAggregate()) return;
    AGGREGATEATOM& aggregate = stored.getAggregate();
    if (!aggregate.function) return;
    AGGREGATEFUNCTION& function = *aggregate.function;
    // The set is interned first, because the last step moves the function away and the reference
    // must not be used after that.
    if (function.groundSet) {
        function.setIndex = AggregateSets.intern(std::move(*function.groundSet));
        function.groundSet.reset();
    }
    aggregate.functionIndex = AggregateFunctions.intern(std::move(aggregate.function));
}

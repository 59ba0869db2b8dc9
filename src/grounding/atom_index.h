// ATOMINDEX: the per-predicate statistics the cost-based body ordering reads: for
// every argument position an estimate of the number of distinct values there,
// computed when the ordering first asks for a predicate ("building" it) and kept
// until the component loop drops the predicate after an iteration. Candidate look-up
// itself is served by the AtomStore's indexes, which never need rebuilding.
#pragma once

#include <cstdint>
#include <vector>

#include "core/atom.h"
#include "core/literal.h"
#include "grounding/atom_store.h"

class ATOMINDEX {
  public:
    // Entries for `predicates` predicates, none built, every estimate 0.
    explicit ATOMINDEX(unsigned predicates);

    bool isBuilt(unsigned predicate) const { return built_[predicate] != 0; }
    // The estimate at argument position `position` (below the predicate's arity).
    double distinctValues(unsigned predicate, unsigned position) const {
        return distinctValues_[predicate][position];
    }

    // Builds the predicate of `literal`. Unless `indexOnly` or `open`, counts the
    // distinct values of the committed atoms (the EDB facts for a predicate defined
    // by facts only) at the positions where the literal has a variable. An open
    // predicate (still being derived) of arity a gets size^(1/a) at every position.
    void buildPredicate(const TLITERAL<ATOM>& literal, int open, unsigned size, int indexOnly,
                        const AtomStore& store);

    // Forgets that the predicate was built (its estimates stay until the next build).
    void drop(unsigned predicate) { built_[predicate] = 0; }
    unsigned size() const { return unsigned(built_.size()); }

  private:
    void countDistinctValues(const TLITERAL<ATOM>& literal, const PredicateAtoms& atoms, bool edb);

    std::vector<uint8_t> built_;                       // 1 once built since the last drop
    std::vector<std::vector<double>> distinctValues_;  // per predicate, one estimate per argument position
    std::vector<unsigned> seenValues_;                 // scratch of one count: value indices at one position
};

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

    // Forgets that the predicates were built (their estimates stay until the next
    // build): every one, or those whose `solved` entry is 0. Only predicates built
    // since are looked at, so a drop costs nothing for the many that never are.
    void dropAll();
    void dropUnsolved(const std::vector<int>& solved);

  private:
    void countDistinctValues(const TLITERAL<ATOM>& literal, const PredicateAtoms& atoms, bool edb);

    std::vector<uint8_t> built_;                       // 1 once built since the last drop
    std::vector<unsigned> builtPredicates_;            // the predicates whose built_ entry is 1
    std::vector<std::vector<double>> distinctValues_;  // per predicate, one estimate per argument position
    // Distinct values are counted by stamping: value indices are dense (table
    // indices), and an index met in the current count carries that count's stamp.
    std::vector<uint32_t> valueStamps_;  // per value index: the stamp of the last count that met it
    uint32_t stamp_ = 0;                 // the current count's stamp
};

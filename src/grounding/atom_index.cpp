/*
 * Estimates, per predicate and argument position, how many distinct values occur there. A build
 * overwrites the predicate's estimates, either by counting stored atoms or from a given size, and
 * marks it built; the drops clear only that mark. The flags and the list of built predicates
 * change together, so a drop walks the list alone.
 */
#include "grounding/atom_index.h"

#include <algorithm>
#include <cmath>

#include "core/predicate_names.h"

ATOMINDEX::ATOMINDEX(unsigned predicates) : built_(predicates, 0), distinctValues_(predicates) {
    for (unsigned p = 0; p < predicates; ++p) distinctValues_[p].assign(PredicateNames.getArity(p), 0.0);
}

void ATOMINDEX::buildPredicate(const TLITERAL<ATOM>& literal, int open, unsigned size, int indexOnly,
                               const AtomStore& store) {
    const unsigned predicate = literal.atom.getPredicate();
    if (!built_[predicate]) builtPredicates_.push_back(predicate);
    built_[predicate] = 1;
    std::vector<double>& estimates = distinctValues_[predicate];
    // Estimates outlive a drop, so old ones are cleared first; they stay 0 under indexOnly or when
    // a predicate that is not open has no atoms.
    std::fill(estimates.begin(), estimates.end(), 0.0);
    const PredicateAtoms* atoms = store.of(predicate);
    if (atoms && !indexOnly && !open)
        countDistinctValues(literal, *atoms, literal.atom.getType() == PREDICATE_NAMES::EDB_PREDICATE);
    // With size 100 and arity 2, each position gets 10; the emptiness test keeps arity 0 from
    // dividing by zero.
    if (!indexOnly && open && !estimates.empty())
        std::fill(estimates.begin(), estimates.end(), std::pow(double(size), 1.0 / double(estimates.size())));
}

void ATOMINDEX::dropAll() {
    for (unsigned predicate : builtPredicates_) built_[predicate] = 0;
    builtPredicates_.clear();
}

void ATOMINDEX::dropUnsolved(const std::vector<int>& solved) {
    std::erase_if(builtPredicates_, [&](unsigned predicate) {
        if (solved[predicate]) return false;
        built_[predicate] = 0;
        return true;
    });
}

// A value is identified by its table index alone, so a constant and an integer
// with the same index count once.
void ATOMINDEX::countDistinctValues(const TLITERAL<ATOM>& literal, const PredicateAtoms& atoms, bool edb) {
    const unsigned arity = std::min(atoms.arity(), literal.atom.getArity());
    for (unsigned position = 0; position < arity; ++position) {
        if (!literal.atom.getParam(position).isVariable()) continue;
        // Stamp 0 marks entries not met yet, which is also what resize fills in, so after
        // wrap-around the entries are cleared and counting restarts at 1.
        if (++stamp_ == 0) {
            std::fill(valueStamps_.begin(), valueStamps_.end(), 0);
            stamp_ = 1;
        }
        unsigned distinct = 0;
        auto collect = [&](uint32_t atom) {
            const unsigned value = atoms.args(atom)[position].index;
            if (value >= valueStamps_.size())
                valueStamps_.resize(std::max<size_t>(value + 1, valueStamps_.size() * 2));
            if (valueStamps_[value] == stamp_) return;
            valueStamps_[value] = stamp_;
            ++distinct;
        };
        if (edb) {
            atoms.forEach(SOURCE_EDB, collect);
        } else {
            // Both sources share one stamp, so a value found in both counts once.
            atoms.forEach(SOURCE_COMMITTED_UNDEFINED, collect);
            atoms.forEach(SOURCE_COMMITTED_TRUE, collect);
        }
        distinctValues_[literal.atom.getPredicate()][position] = double(distinct);
    }
}

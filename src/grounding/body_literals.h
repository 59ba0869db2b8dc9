// Small questions the grounder asks about body literals.
#pragma once

#include "core/aggregate_atom.h"
#include "core/atom.h"
#include "core/predicate_names.h"

// Built-in predicates 0 to 5 are the comparisons, 6 to 9 generate values.
inline constexpr unsigned LAST_COMPARISON = 5;
inline constexpr unsigned INT_PREDICATE = 6;
inline constexpr unsigned SUCC_PREDICATE = 7;

inline bool isBuiltin(const ATOM& atom) { return atom.getType() == PREDICATE_NAMES::BUILTIN_PREDICATE; }

// The auxiliary atom of an aggregate: the first literal of its function's
// conjunction; null when there is none.
inline const ATOM* auxiliaryAtom(const ATOM& aggregate) {
    const AGGREGATEFUNCTION* f = aggregate.getAggregate().getFunction();
    return f && !f->conjunction.empty() ? &f->conjunction[0].atom : nullptr;
}

// Calls visit(position, variable number) for every variable argument.
template <class VISIT>
void forEachVariable(const ATOM& atom, VISIT&& visit) {
    for (unsigned j = 0, n = atom.getArity(); j < n; ++j) {
        if (atom.getParam(j).isVariable()) visit(j, int(atom.getParam(j).index));
    }
}

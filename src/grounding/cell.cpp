/*
 * Sets up a cell and moves it through the atom sources of its literal. Setup records which
 * arguments are bound, hashes their values into a key, and asks one source after another for
 * candidates under that mask and key until a range is non-empty. Built-in, aggregate and fully
 * bound literals get no range.
 */
#include "grounding/cell.h"

void cell::init(const ATOM& atom, const TERM* substitution, int sourceMode, AtomStore& store) {
    type = atom.getType();
    counter = 0;
    secondCounter = 0;
    mode = sourceMode;
    stage = 0;
    range = {};
    matched = {atom.getPredicate(), PredicateAtoms::NONE};
    atoms = nullptr;
    markBoundArguments(atom, substitution);
    if (type == PREDICATE_NAMES::BUILTIN_PREDICATE || type == PREDICATE_NAMES::AGGREGATE_PREDICATE) return;
    atoms = store.of(atom.getPredicate());
    if (ground || !atoms) return;
    // The key of the bound values, as the store's indexes compute it.
    uint64_t hash = mask;
    // Bound positions from 64 on are in neither mask nor key, so the candidates are not filtered
    // by them.
    for (unsigned i = 0, n = atom.getArity(); i < n && i < 64; ++i) {
        if (!(mask >> i & 1)) continue;
        const TERM& t = atom.getParam(i);
        hash = hashStep(hash, termWord(t.isVariable() ? substitution[t.index] : t));
    }
    key = hashFinish(hash);
    firstRange();
}

void cell::markBoundArguments(const ATOM& atom, const TERM* substitution) {
    ground = true;
    mask = 0;
    if (atom.isAggregate()) {
        bindsArgument.clear();
        return;
    }
    const unsigned arity = atom.getArity();
    bindsArgument.resize(arity);  // every entry is set below
    for (unsigned i = 0; i < arity; ++i) {
        const TERM& t = atom.getParam(i);
        // For p(X, a, Y) with only X bound, bindsArgument becomes 0, 0, 1 and the mask 3.
        const bool binds = t.isVariable() && substitution[t.index].isNull();
        bindsArgument[i] = binds;
        if (binds)
            ground = false;
        else if (i < 64)
            mask |= uint64_t(1) << i;
    }
}

bool cell::rangeInSource(int source) {
    // The stage is stored even when the source has no candidates, so nextStage can go on from it.
    stage = source;
    range = atoms->candidates(Source(source), mask, key);
    return !range.empty();
}

void cell::firstRange() {
    if (type == PREDICATE_NAMES::EDB_PREDICATE) {
        rangeInSource(EDB_STAGE);
        return;
    }
    switch (mode) {
        case MODE_COMMITTED:
            rangeInSource(SOURCE_COMMITTED_TRUE) || rangeInSource(SOURCE_COMMITTED_UNDEFINED);
            break;
        case MODE_DELTA:
            rangeInSource(SOURCE_DELTA_TRUE) || rangeInSource(SOURCE_DELTA_UNDEFINED);
            break;
        default:
            rangeInSource(SOURCE_COMMITTED_TRUE) || rangeInSource(SOURCE_COMMITTED_UNDEFINED) ||
                rangeInSource(SOURCE_DELTA_TRUE) || rangeInSource(SOURCE_DELTA_UNDEFINED);
            break;
    }
}

void cell::nextStage() {
    if (type == PREDICATE_NAMES::EDB_PREDICATE) return;
    const int last = mode == MODE_COMMITTED ? SOURCE_COMMITTED_UNDEFINED : SOURCE_DELTA_UNDEFINED;
    // Stages advance by one, so the Source values must be consecutive in visiting order. When none
    // is left, the range stays empty and the cell counts as exhausted.
    while (stage < last) {
        if (rangeInSource(stage + 1)) return;
    }
}

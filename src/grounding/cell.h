// cell: the join's matching state for one body literal, made when the join enters
// the literal from the left. It records which arguments a match binds, and walks
// the candidate atoms of the literal's sources in order: committed true atoms, then
// committed undefined ones, then delta true and delta undefined ones, as far as the
// literal's mode admits them (EDB facts for a predicate defined by facts only).
// Within a source the candidates are those sharing the literal's bound values,
// in ascending atom order.
#pragma once

#include <cstdint>
#include <vector>

#include "core/atom.h"
#include "core/predicate_names.h"
#include "grounding/atom_store.h"

// Where a literal's candidates come from.
enum SourceMode : int {
    MODE_COMMITTED = 0,  // committed atoms (EDB facts for a predicate defined by facts only)
    MODE_DELTA = 1,      // the delta
    MODE_BOTH = 2        // committed atoms, then the delta
};

// The stage of a predicate defined by facts only.
inline constexpr int EDB_STAGE = SOURCE_EDB;

struct cell {
    std::vector<uint8_t> bindsArgument;  // per argument: 1 when it was an unbound variable at creation
    PREDICATE_NAMES::TYPE type = PREDICATE_NAMES::UNCLASSIFIED;  // the literal's predicate type
    int64_t counter = 0;              // built-in enumeration state; ground literal: tested once
    int64_t secondCounter = 0;        // second built-in enumeration counter
    int mode = MODE_COMMITTED;        // SourceMode of the literal
    int stage = 0;                    // Source the range runs over
    bool ground = false;              // every argument bound at creation: a membership test
    PredicateAtoms* atoms = nullptr;  // the predicate's atoms (none for built-ins and aggregates)
    uint64_t mask = 0;                // bound argument positions (the first 64) at creation
    uint64_t key = 0;                 // hash of the bound values at those positions
    AtomRange range;                  // candidates of the current stage still to try
    StoredAtom matched;               // the atom of the last match

    // Makes the cell for `atom` under `substitution` with the given source mode:
    // marks the bound arguments and, for a literal to enumerate, finds the first
    // non-empty source of its mode.
    void init(const ATOM& atom, const TERM* substitution, int sourceMode, AtomStore& store);

    // Moves past the current candidate; at the end of a source, on to the next
    // non-empty source of the mode.
    void nextCandidate() {
        ++range.begin;
        if (range.empty()) nextStage();
    }
    bool exhausted() const { return range.empty(); }

  private:
    void markBoundArguments(const ATOM& atom, const TERM* substitution);
    void firstRange();
    void nextStage();
    // Sets the range to the candidates of one stage; false when there are none.
    bool rangeInSource(int source);
};

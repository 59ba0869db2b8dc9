// UnfoundedSetSources: the support the unfounded-set step keeps from one call to
// the next, so that a call re-examines only the atoms whose support was lost.
//
// Every atom of a cyclic head-cycle-free component (aggregate atoms aside) is in
// one of three states:
//   SOURCED  it has a source: a rule that can support it (body not false, no head
//            atom outside the component true or must-be-true) and whose positive
//            body atoms in the component are all SOURCED, their sources forming no
//            cycle. An atom with a source is derivable from outside its component.
//   DIRTY    its source was lost, or it never had one; it waits in its component's
//            dirty list for the next step on that component.
//   PARKED   it was FALSE and without a source when the step last looked at it; it
//            needs another look only once the FALSE is undone.
// Each SOURCED atom has a rank above the ranks of the positive body atoms of its
// source in its component, so the sources of atoms of lower rank never run
// through it.
//
// A source may stop being usable: the rule's body becomes false, or another head
// atom of the rule becomes true or must-be-true. Propagation only notes such an
// atom as doubted, in its component's doubted list, and leaves it SOURCED; the
// next step on the component settles the doubts before it looks for unfounded
// atoms. So the sources are sound at the steps, not in between: when a step
// starts, every SOURCED atom of the component whose source is not usable is in
// the doubted list (the atoms whose sources run through it are dealt with when it
// loses its source). A doubted atom whose source is usable again (the search undid the level that made
// it unusable, often a lookahead that failed before the step) keeps it. One whose
// source is still not usable loses it: it takes another of its rules as source
// if one is usable and its positive body atoms in the component are SOURCED at
// lower ranks (it keeps its rank, so nothing above it changes); only when none is
// does it become DIRTY, and the atoms whose sources run through it lose theirs in
// the same way. Backtracking only makes rules usable again, so a source stays
// valid when the search undoes a level and nothing is restored then, except the
// parked atoms: each component's count of parked atoms is saved on the
// rule-counter undo stack, and entries past the restored count return to the
// dirty list at the next step on the component.
#pragma once

#include <cstdint>
#include <vector>

#include "generator/occurrence_index.h"

struct UnfoundedSetSources {
    static constexpr uint32_t NO_SOURCE = UINT32_MAX;
    enum State : uint8_t { UNTRACKED, SOURCED, DIRTY, PARKED };

    std::vector<uint32_t> source;       // by atom: its source rule, or NO_SOURCE
    std::vector<uint32_t> rank;         // by atom: while SOURCED, above its source's body atoms' ranks
    std::vector<uint8_t> state;         // by atom: State
    std::vector<uint32_t> sourceCount;  // by rule: atoms whose source it is
    std::vector<char> sharesHead;       // by atom: in the head of a rule with another head atom tracked here
    // By rule: its positive body atoms tracked here, in body order; the only ones
    // whose states decide whether the rule can be a source.
    OccurrenceIndex trackedPositiveBody;
    // By position in the component-internal parts of the positive-body occurrence
    // lists: the rule's first head atom in the body atom's component.
    std::vector<uint32_t> internalOccurrenceHead;

    // Per component a region of as many entries as it has atoms (no atom is twice
    // in any list), at the component's offset in GroundComponents' member list.
    std::vector<uint32_t> regionStart;  // by component
    std::vector<uint32_t> dirty;        // dirty atoms
    std::vector<uint32_t> dirtyCount;   // by component
    std::vector<uint32_t> doubted;      // doubted atoms
    std::vector<uint32_t> doubtedCount; // by component
    std::vector<char> isDoubted;        // by atom: in its component's doubted list
    std::vector<uint32_t> parked;       // parked atoms, oldest first
    std::vector<uint32_t> parkedSize;   // by component: entries written
    std::vector<unsigned> parkedCount;  // by component: entries still parked (undone with the search)

    // Scratch of one step, kept to avoid allocation.
    std::vector<uint32_t> waitingCount;  // by rule: positive body atoms in the component still without source
    std::vector<uint32_t> waitingRound;  // by rule: the step that set waitingCount
    std::vector<uint32_t> waitingRank;   // by rule: highest rank among its sourced positive body atoms in the component
    uint32_t round = 0;                  // number of the current step
    std::vector<uint32_t> candidates;    // the dirty atoms not FALSE, to be given sources
    std::vector<uint32_t> sourced;       // atoms given a source, not yet passed on
    std::vector<uint32_t> lost;          // atoms whose loss of source is not yet passed on
};

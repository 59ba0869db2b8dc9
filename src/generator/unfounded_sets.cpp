// Unfounded-set propagation on cyclic head-cycle-free components. Support counting
// misses atoms whose only support runs in a circle through their own component.
// For one component at a time this computes the atoms derivable from outside it
// through rules that are still usable, spreading support inside the component by
// counting down each rule's body atoms in the component; every other atom of the
// component is unfounded and becomes FALSE. An unfounded atom that is already true
// or must-be-true is a conflict. Working values live in gusInterpretation and are
// set afresh for the component on every call, so nothing is undone.
#include "generator/model_generator.h"

void MODEL_GENERATOR::enqueueGUSComponent(int c) {
    if (c < 0 || !components.isCyclicHCF(unsigned(c))) return;
    if (gusComponentQueued[c]) return;
    gusComponentQueue.push_back(unsigned(c));
    gusComponentQueued[c] = 1;
}

// The count depends only on the program; it is kept per rule for the component
// last asked about (in a head-cycle-free component that is nearly always the only one).
unsigned MODEL_GENERATOR::countPositiveBodyInComponent(unsigned c, uint32_t r) {
    if (ruleTable.internalBodyComponent[r] == int(c)) return ruleTable.internalBodyCount[r];
    unsigned count = 0;
    for (const uint32_t* b = ruleTable.headEnd(r); b != ruleTable.positiveEnd(r); ++b) {
        if (components.of(*b) == int(c) && !isAggregateAtom(*b)) ++count;
    }
    ruleTable.internalBodyComponent[r] = int(c);
    ruleTable.internalBodyCount[r] = count;
    return count;
}

bool MODEL_GENERATOR::hasTrueHeadOutsideComponent(uint32_t r, unsigned c, const GINTERPRET& I) const {
    const RuleState& state = ruleTable.state[r];
    // A rule of a single head atom, which lies in c, has none outside.
    if (ruleTable.headSize(r) == 1 || (!(state.satisfied & 2) && state.mbtHead == 0)) return false;
    for (const uint32_t* h = ruleTable.head(r); h != ruleTable.headEnd(r); ++h) {
        if (components.of(*h) != int(c) && (isTrue(I.values[*h]) || I.values[*h] == MUST_BE_TRUE)) return true;
    }
    return false;
}

// Seeds the atoms of c supported from outside c, then spreads support.
bool MODEL_GENERATOR::computeGUS(unsigned c, GINTERPRET& I) {
    bool someNotFalse = false;
    for (const uint32_t* x = components.membersBegin(c); x != components.membersEnd(c); ++x) {
        const bool isFalse = I.values[*x] == FALSE;
        gusInterpretation[*x] = isFalse ? FALSE : UNDEFINED;
        if (!isFalse) someNotFalse = true;
        bool found = false;
        for (uint32_t r : headOccurrences[*x]) {
            if (isFalse || found || (ruleTable.state[r].satisfied & 1) || hasTrueHeadOutsideComponent(r, c, I)) {
                ruleTable.gusSupporting[r] = 0;
                continue;
            }
            ruleTable.gusBodyCount[r] = countPositiveBodyInComponent(c, r);
            if (ruleTable.gusBodyCount[r] != 0) {
                ruleTable.gusSupporting[r] = 1;
            } else {
                gusInterpretation[*x] = TRUE_FROM_UNDEFINED;
                gusQueue.push(TRUE_FROM_UNDEFINED, *x);
                ruleTable.gusSupporting[r] = 0;
                found = true;
            }
        }
    }
    if (!someNotFalse) return true;
    return propagateGUSSupport(c, I);
}

bool MODEL_GENERATOR::propagateGUSSupport(unsigned c, GINTERPRET& I) {
    while (!gusQueue.empty()) {
        const unsigned b = gusQueue.pop().atom;
        const uint32_t* end = positiveBodyOccurrences.at(positiveBodyInternalEnd[b]);
        for (const uint32_t* r = positiveBodyOccurrences[b].begin(); r != end; ++r) {
            if (ruleTable.gusSupporting[*r] != 1) continue;
            if (--ruleTable.gusBodyCount[*r] != 0) continue;
            for (const uint32_t* h = ruleTable.head(*r); h != ruleTable.headEnd(*r); ++h) {
                if (components.of(*h) != int(c)) continue;
                if (gusInterpretation[*h] != TRUE_FROM_UNDEFINED) {
                    gusInterpretation[*h] = TRUE_FROM_UNDEFINED;
                    gusQueue.push(TRUE_FROM_UNDEFINED, *h);
                }
                break;
            }
        }
    }
    bool heightKnown = false;
    Height height;
    for (const uint32_t* x = components.membersBegin(c); x != components.membersEnd(c); ++x) {
        if (gusInterpretation[*x] != UNDEFINED || isAggregateAtom(*x)) continue;
        const TruthValue v = I.values[*x];
        if (v == FALSE) continue;
        if (!heightKnown) {
            height = unfoundedHeight(c, I);
            heightKnown = true;
        }
        if (isTrue(v) || v == MUST_BE_TRUE) {
            noteConflictHeight(height.join(heights.of(*x)));
            return false;
        }
        assign(I, *x, FALSE, height);
    }
    return true;
}

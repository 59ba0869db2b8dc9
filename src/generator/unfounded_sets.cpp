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

unsigned MODEL_GENERATOR::countPositiveBodyInComponent(unsigned c, const GroundRule& r) const {
    if (!r.body) return 0;
    unsigned count = 0;
    for (auto l = r.body->begin(); l != r.body->firstNegative(); ++l) {
        const unsigned a = l->atom.getIndex();
        if (components.of(a) == int(c) && !isAggregateAtom(a)) ++count;
    }
    return count;
}

bool MODEL_GENERATOR::hasTrueHeadOutsideComponent(const GroundRule& r, unsigned c, const GINTERPRET& I) const {
    if (!(r.satisfied & 2) && r.mbtHead == 0) return false;
    for (GATOM h : *r.head) {
        const unsigned a = h.getIndex();
        if (components.of(a) != int(c) && (isTrue(I.values[a]) || I.values[a] == MUST_BE_TRUE)) return true;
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
        for (uint32_t ri : headOccurrences[*x]) {
            GroundRule& r = rule(ri);
            if (isFalse || found || (r.body && (r.satisfied & 1)) || hasTrueHeadOutsideComponent(r, c, I)) {
                r.gusSupporting = 0;
                continue;
            }
            r.gusBodyCount = countPositiveBodyInComponent(c, r);
            if (r.gusBodyCount != 0) {
                r.gusSupporting = 1;
            } else {
                gusInterpretation[*x] = TRUE_FROM_UNDEFINED;
                gusQueue.push(TRUE_FROM_UNDEFINED, *x);
                r.gusSupporting = 0;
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
        for (const uint32_t* ri = positiveBodyOccurrences[b].begin(); ri != end; ++ri) {
            GroundRule& r = rule(*ri);
            if (r.gusSupporting != 1) continue;
            if (--r.gusBodyCount != 0) continue;
            for (GATOM h : *r.head) {
                if (components.of(h.getIndex()) != int(c)) continue;
                if (gusInterpretation[h.getIndex()] != TRUE_FROM_UNDEFINED) {
                    gusInterpretation[h.getIndex()] = TRUE_FROM_UNDEFINED;
                    gusQueue.push(TRUE_FROM_UNDEFINED, h.getIndex());
                }
                break;
            }
        }
    }
    for (const uint32_t* x = components.membersBegin(c); x != components.membersEnd(c); ++x) {
        if (gusInterpretation[*x] != UNDEFINED || isAggregateAtom(*x)) continue;
        const TruthValue v = I.values[*x];
        if (isTrue(v) || v == MUST_BE_TRUE) return false;
        if (v == UNDEFINED) assign(I, *x, FALSE);
    }
    return true;
}

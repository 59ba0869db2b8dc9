// Conclusions of one rule, constraint or atom's support, drawn when the
// transitions find little left open: a single open literal is forced, a
// must-be-true head atom of a rule with a true body becomes true, an atom with one
// supporting rule left forces that rule to fire, and a satisfied rule withdraws its
// support from its other head atoms. Decisions are taken on the counters; literals
// are scanned only to find the one to assign.
#include "generator/model_generator.h"

namespace {

inline void bump(int32_t& counter) { counter = int32_t(uint32_t(counter) + 1); }

// The rule can still support `a`: it names `a` as its single true head atom, or it
// is unsatisfied and names none.
bool canSupport(const GroundRule& r, unsigned a) {
    if (r.singleTrueHead != 0) return (*r.head)[r.singleTrueHead - 1].getIndex() == a;
    return r.satisfied == 0;
}

}  // namespace

void MODEL_GENERATOR::makeChosen(unsigned atom) {
    chosenAtoms[atom] = 1;
    chosenTrueAtoms.push_back(GATOM(atom));
}

bool MODEL_GENERATOR::Propagate_DeriveFromConstraint(const GroundConstraint& c, GINTERPRET& I) {
    if (c.undefinedPositive == 1) {
        for (auto l = c.begin(); l != c.firstNegative(); ++l) {
            if (I.values[l->atom.getIndex()] == UNDEFINED) {
                assign(I, l->atom.getIndex(), FALSE);
                break;
            }
        }
        return true;
    }
    if (c.undefinedNegative == 1) {
        for (auto l = c.firstNegative(); l != c.end(); ++l) {
            if (I.values[l->atom.getIndex()] == UNDEFINED) {
                assign(I, l->atom.getIndex(), MUST_BE_TRUE);
                break;
            }
        }
        return true;
    }
    return false;
}

bool MODEL_GENERATOR::Propagate_DeriveFromRule(const GroundRule& r, GINTERPRET& I) {
    // The first positive body atom that is UNDEFINED becomes FALSE.
    auto falsifyPositiveBody = [&]() {
        for (auto l = r.body->begin(); l != r.body->firstNegative(); ++l) {
            if (I.values[l->atom.getIndex()] == UNDEFINED) {
                assign(I, l->atom.getIndex(), FALSE);
                return;
            }
        }
    };
    // The atom of the first negative body literal that is UNDEFINED becomes MUST_BE_TRUE.
    auto falsifyNegativeBody = [&]() {
        for (auto l = r.body->firstNegative(); l != r.body->end(); ++l) {
            if (I.values[l->atom.getIndex()] == UNDEFINED) {
                assign(I, l->atom.getIndex(), MUST_BE_TRUE);
                return;
            }
        }
    };
    if (r.mbtPositiveBody != 0) {
        // The body can at best become true later: the head atom becomes must-be-true.
        if (r.undefinedHead == 1) {
            for (GATOM h : *r.head) {
                if (I.values[h.getIndex()] == UNDEFINED) {
                    assign(I, h.getIndex(), MUST_BE_TRUE);
                    break;
                }
            }
            return true;
        }
        if (r.undefinedPositiveBody - r.mbtPositiveBody != 1) {
            if (r.undefinedNegativeBody != 1) return false;
            falsifyNegativeBody();
            return true;
        }
        falsifyPositiveBody();
        return true;
    }
    if (r.undefinedHead == 1) {
        for (GATOM h : *r.head) {
            const unsigned a = h.getIndex();
            const TruthValue v = I.values[a];
            if (v == UNDEFINED || v == MUST_BE_TRUE) {
                assign(I, a, v == UNDEFINED ? TRUE_FROM_UNDEFINED : TRUE_FROM_MUST_BE_TRUE);
                if (inDisjunctiveCycle(a)) bump(counters.dTrueAtom);
                break;
            }
        }
        return true;
    }
    if (r.undefinedPositiveBody != 1) {
        if (r.undefinedNegativeBody != 1) return false;
        falsifyNegativeBody();
        return true;
    }
    falsifyPositiveBody();
    return true;
}

bool MODEL_GENERATOR::Propagate_DeriveMBTFromHead(const GroundRule& r, GINTERPRET& I) {
    const TDISJUNCTION<GATOM>& head = *r.head;
    size_t m = 0;
    for (; m < head.size(); ++m) {
        const TruthValue v = I.values[head[m].getIndex()];
        if (isTrue(v)) return true;
        if (v == MUST_BE_TRUE) break;
    }
    if (m == head.size()) return true;
    const unsigned atom = head[m].getIndex();
    if (supportCount[atom] == 1 && r.mbtHead > 1) return false;
    for (size_t i = m + 1; i < head.size(); ++i) {
        if (isTrue(I.values[head[i].getIndex()])) return true;
    }
    assign(I, atom, TRUE_FROM_MUST_BE_TRUE);
    if (inDisjunctiveCycle(atom)) bump(counters.dTrueAtom);
    makeChosen(atom);
    return true;
}

bool MODEL_GENERATOR::Propagate_OnePotentiallySupportingRule(unsigned a, GINTERPRET& I) {
    const GroundRule* found = nullptr;
    for (uint32_t ri : headOccurrences[a]) {
        if (canSupport(rule(ri), a)) {
            found = &rule(ri);
            break;
        }
    }
    if (!found) return true;
    const GroundRule& r = *found;
    if (r.mbtHead > 1) return false;
    if (r.body) {
        for (const TLITERAL<GATOM>& l : *r.body) {
            const TruthValue v = I.values[l.atom.getIndex()];
            if (l.negative ? (v == MUST_BE_TRUE || isTrue(v)) : v == FALSE) return false;
        }
    }
    for (GATOM h : *r.head) {
        if (h.getIndex() == a) continue;
        const TruthValue v = I.values[h.getIndex()];
        if (v == UNDEFINED)
            assign(I, h.getIndex(), FALSE);
        else if (v != FALSE)
            return false;
    }
    if (!r.body) return true;
    for (const TLITERAL<GATOM>& l : *r.body) {
        const unsigned b = l.atom.getIndex();
        const TruthValue v = I.values[b];
        if (!l.negative) {
            if (v == FALSE) return false;
            if (v == UNDEFINED) assign(I, b, MUST_BE_TRUE);
        } else {
            if (v == MUST_BE_TRUE || isTrue(v)) return false;
            if (v == UNDEFINED) assign(I, b, FALSE);
        }
    }
    return true;
}

bool MODEL_GENERATOR::Propagate_RuleSatisfaction_AdjustPotentialSupport(GroundRule& r, const unsigned* a,
                                                                        GINTERPRET& I) {
    const TDISJUNCTION<GATOM>& head = *r.head;
    for (size_t position = 0; position < head.size(); ++position) {
        const unsigned h = head[position].getIndex();
        if (a && h == *a) {
            setCounter(r.singleTrueHead, unsigned(position + 1));
            continue;
        }
        setSupportCount(h, supportCount[h] - 1);
        const TruthValue v = I.values[h];
        if (gusActive && v != FALSE) enqueueGUSComponent(components.of(h));
        switch (supportCount[h]) {
            case 0:
                if (v == UNDEFINED) assign(I, h, FALSE);
                if (v == MUST_BE_TRUE) return false;
                break;
            case 1:
                if ((v == MUST_BE_TRUE || isTrue(v)) && !Propagate_OnePotentiallySupportingRule(h, I)) return false;
                break;
            case 2:
                if (v == MUST_BE_TRUE) {
                    bump(counters.mbt3Eliminated);
                    bump(counters.mbt2Introduced);
                }
                break;
            case 3:
                if (v == MUST_BE_TRUE) bump(counters.mbt3Introduced);
                break;
            default:
                break;
        }
    }
    return true;
}

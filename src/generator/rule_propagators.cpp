// Conclusions of one rule, constraint or atom's support, drawn when the
// transitions find little left open: a single open literal is forced, a
// must-be-true head atom of a rule with a true body becomes true, an atom with one
// supporting rule left forces that rule to fire, and a satisfied rule withdraws its
// support from its other head atoms. Decisions are taken on the counters; literals
// are scanned only to find the one to assign.
#include <algorithm>

#include "generator/model_generator.h"

namespace {

inline void bump(int32_t& counter) { counter = int32_t(uint32_t(counter) + 1); }

bool trueOrMustBeTrue(TruthValue v) { return isTrue(v) || v == MUST_BE_TRUE; }

}  // namespace

void MODEL_GENERATOR::makeChosen(unsigned atom) {
    chosenAtoms[atom] = 1;
    chosenTrueAtoms.push_back(GATOM(atom));
}

// The rule can still support `a`: it names `a` as its single true head atom, or it
// is unsatisfied and names none.
bool MODEL_GENERATOR::canSupport(uint32_t r, unsigned a) const {
    const RuleState& c = ruleTable.state[r];
    if (c.singleTrueHead != 0) return ruleTable.head(r)[c.singleTrueHead - 1] == a;
    return c.satisfied == 0;
}

bool MODEL_GENERATOR::Propagate_DeriveFromConstraint(const ConstraintTable& table, uint32_t k, GINTERPRET& I) {
    const ConstraintCounts& c = table.counts[k];
    const Reason reason = constraintReason(table, k);
    if (c.undefinedPositive == 1) {
        for (const uint32_t* a = table.begin(k); a != table.positiveEnd(k); ++a) {
            if (I.values[*a] == UNDEFINED) {
                assign(I, *a, FALSE, reason);
                break;
            }
        }
        return true;
    }
    if (c.undefinedNegative == 1) {
        for (const uint32_t* a = table.positiveEnd(k); a != table.end(k); ++a) {
            if (I.values[*a] == UNDEFINED) {
                assign(I, *a, MUST_BE_TRUE, reason);
                break;
            }
        }
        return true;
    }
    // Weak constraints report no conflict here: their callers ignore the result.
    if (&table == &constraintTable) noteConflict(reason);
    return false;
}

bool MODEL_GENERATOR::Propagate_DeriveFromRule(uint32_t r, GINTERPRET& I) {
    const RuleState& c = ruleTable.state[r];
    const Reason reason = ruleReason(r);
    auto violated = [&]() {
        noteConflict(reason);
        return false;
    };
    // The first positive body atom that is UNDEFINED becomes FALSE.
    auto falsifyPositiveBody = [&]() {
        for (const uint32_t* b = ruleTable.headEnd(r); b != ruleTable.positiveEnd(r); ++b) {
            if (I.values[*b] == UNDEFINED) {
                assign(I, *b, FALSE, reason);
                return;
            }
        }
    };
    // The atom of the first negative body literal that is UNDEFINED becomes MUST_BE_TRUE.
    auto falsifyNegativeBody = [&]() {
        for (const uint32_t* b = ruleTable.positiveEnd(r); b != ruleTable.bodyEnd(r); ++b) {
            if (I.values[*b] == UNDEFINED) {
                assign(I, *b, MUST_BE_TRUE, reason);
                return;
            }
        }
    };
    if (c.mbtPositiveBody != 0) {
        // The body can at best become true later: the head atom becomes must-be-true.
        if (c.undefinedHead == 1) {
            for (const uint32_t* h = ruleTable.head(r); h != ruleTable.headEnd(r); ++h) {
                if (I.values[*h] == UNDEFINED) {
                    assign(I, *h, MUST_BE_TRUE, reason);
                    break;
                }
            }
            return true;
        }
        if (c.undefinedPositiveBody - c.mbtPositiveBody != 1) {
            if (c.undefinedNegativeBody != 1) return violated();
            falsifyNegativeBody();
            return true;
        }
        falsifyPositiveBody();
        return true;
    }
    if (c.undefinedHead == 1) {
        deriveHeadAtom(r, reason, I);
        return true;
    }
    if (c.undefinedPositiveBody != 1) {
        if (c.undefinedNegativeBody != 1) return violated();
        falsifyNegativeBody();
        return true;
    }
    falsifyPositiveBody();
    return true;
}

bool MODEL_GENERATOR::Propagate_DeriveMBTFromHead(uint32_t r, GINTERPRET& I) {
    const uint32_t* head = ruleTable.head(r);
    const uint32_t* headEnd = ruleTable.headEnd(r);
    const uint32_t* m = head;
    for (; m != headEnd; ++m) {
        const TruthValue v = I.values[*m];
        if (isTrue(v)) return true;
        if (v == MUST_BE_TRUE) break;
    }
    if (m == headEnd) return true;
    const unsigned atom = *m;
    if (supportCount[atom] == 1 && ruleTable.state[r].mbtHead > 1) return false;
    for (const uint32_t* h = m + 1; h != headEnd; ++h) {
        if (isTrue(I.values[*h])) return true;
    }
    assign(I, atom, TRUE_FROM_MUST_BE_TRUE, ruleReason(r));
    if (inDisjunctiveCycle(atom)) bump(counters.dTrueAtom);
    makeChosen(atom);
    return true;
}

// The rule's body is true (its positive atoms true or must-be-true, its negative
// atoms false) and its head atoms other than a are false: it forces nothing and
// nothing blocks it, as with a guess rule that has just derived a.
[[gnu::always_inline]] inline bool MODEL_GENERATOR::supportsAlready(uint32_t r, unsigned a, const GINTERPRET& I) const {
    for (const uint32_t* b = ruleTable.headEnd(r); b != ruleTable.positiveEnd(r); ++b) {
        if (!trueOrMustBeTrue(I.values[*b])) return false;
    }
    for (const uint32_t* b = ruleTable.positiveEnd(r); b != ruleTable.bodyEnd(r); ++b) {
        if (I.values[*b] != FALSE) return false;
    }
    for (const uint32_t* h = ruleTable.head(r); h != ruleTable.headEnd(r); ++h) {
        if (*h != a && I.values[*h] != FALSE) return false;
    }
    return true;
}

// A rule that can support a is counted in supportCount[a] (the count drops no
// earlier than the rule stops supporting), so with one rule counted the first rule
// found that can support a is the only one: the rule found last time is tried first,
// as the same atom tends to keep the same last rule from one lookahead to the next.
bool MODEL_GENERATOR::Propagate_OnePotentiallySupportingRule(unsigned a, GINTERPRET& I) {
    uint32_t r = lastSupportingRule[a];
    if (r == NO_RULE || !canSupport(r, a)) {
        bool found = false;
        for (uint32_t candidate : headOccurrences[a]) {
            if (canSupport(candidate, a)) {
                r = candidate;
                found = true;
                break;
            }
        }
        if (!found) return true;
        lastSupportingRule[a] = r;
    }
    if (ruleTable.state[r].mbtHead > 1) return false;
    if (supportsAlready(r, a, I)) return true;
    // The rule must support a: that follows from a and from what blocks the others.
    const Reason reason = reasons.reason(ReasonKind::SUPPORT, r, a);
    auto blocked = [&]() {
        noteConflict(reason);
        return false;
    };
    for (const uint32_t* b = ruleTable.headEnd(r); b != ruleTable.bodyEnd(r); ++b) {
        const TruthValue v = I.values[*b];
        if (b < ruleTable.positiveEnd(r) ? v == FALSE : trueOrMustBeTrue(v)) return blocked();
    }
    for (const uint32_t* h = ruleTable.head(r); h != ruleTable.headEnd(r); ++h) {
        if (*h == a) continue;
        const TruthValue v = I.values[*h];
        if (v == UNDEFINED)
            assign(I, *h, FALSE, reason);
        else if (v != FALSE)
            return blocked();
    }
    for (const uint32_t* b = ruleTable.headEnd(r); b != ruleTable.positiveEnd(r); ++b) {
        const TruthValue v = I.values[*b];
        if (v == FALSE) return blocked();
        if (v == UNDEFINED) assign(I, *b, MUST_BE_TRUE, reason);
    }
    for (const uint32_t* b = ruleTable.positiveEnd(r); b != ruleTable.bodyEnd(r); ++b) {
        const TruthValue v = I.values[*b];
        if (trueOrMustBeTrue(v)) return blocked();
        if (v == UNDEFINED) assign(I, *b, FALSE, reason);
    }
    return true;
}

bool MODEL_GENERATOR::Propagate_RuleSatisfaction_AdjustPotentialSupport(uint32_t r, const unsigned* a,
                                                                        GINTERPRET& I) {
    const uint32_t* head = ruleTable.head(r);
    const uint32_t* headEnd = ruleTable.headEnd(r);
    for (const uint32_t* p = head; p != headEnd; ++p) {
        const unsigned h = *p;
        if (a && h == *a) {
            setCounter(ruleTable.state[r].singleTrueHead, uint32_t(p - head) + 1);
            continue;
        }
        if (!headAtomLosesSupport<true>(h, I)) return false;
    }
    return true;
}

bool MODEL_GENERATOR::supportRanLow(unsigned h, TruthValue v, GINTERPRET& I) {
    switch (supportCount[h]) {
        case 0:
            if (v == UNDEFINED) assign(I, h, FALSE, reasons.reason(ReasonKind::UNSUPPORTED, NO_RULE, h));
            if (v == MUST_BE_TRUE) {
                noteConflict(reasons.reason(ReasonKind::SUPPORT, NO_RULE, h));
                return false;
            }
            break;
        case 1:
            if (trueOrMustBeTrue(v) && !Propagate_OnePotentiallySupportingRule(h, I)) return false;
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
    return true;
}

// Propagation of truth values. Every assignment stores its value at once and
// queues a (value, atom) entry; Propagate takes the entries in order and runs the
// transition of each new value over the rules, constraints and weak constraints
// in which the atom occurs, keeping their counters and the support counts up to
// date and deriving what follows when little is left open. Between passes over
// the queue it runs the unfounded-set step for the queued components and, after a
// rise of the cost, the weak-constraint pruning pass. A conflict returns false at
// once; the caller undoes its level.
#include <atomic>

#include "generator/model_generator.h"

namespace {

// Counters of propagation events wrap instead of overflowing.
inline void bump(int32_t& counter) { counter = int32_t(uint32_t(counter) + 1); }

}  // namespace

bool MODEL_GENERATOR::Propagate(GINTERPRET& I) {
    conflictNoted = false;
    auto conflict = [&]() {
        conflictHeight = takeConflictHeight(I);
        propagationQueue.clear();
        if (gusActive) {
            for (size_t i = gusComponentQueueHead; i < gusComponentQueue.size(); ++i)
                gusComponentQueued[gusComponentQueue[i]] = 0;
            gusComponentQueue.clear();
            gusComponentQueueHead = 0;
        }
        return false;
    };
    do {
        weakConstraintCheckPending = false;
        // False values come most often: they are tested first.
        const bool ok = propagationQueue.drain([&](AssignmentQueue::Entry e) {
            if (e.value == FALSE) return PropagateFalse(e.atom, I);
            switch (e.value) {
                case MUST_BE_TRUE:
                    return PropagateMustBeTrue(e.atom, I);
                case TRUE_FROM_MUST_BE_TRUE:
                    return PropagateTrueFromMustBeTrue(e.atom, I);
                case TRUE_FROM_UNDEFINED:
                    return PropagatePositiveFromUndefined(e.atom, I);
                default:
                    return true;
            }
        });
        if (!ok) return conflict();
        if (gusActive) {
            while (gusComponentQueueHead < gusComponentQueue.size()) {
                const unsigned c = gusComponentQueue[gusComponentQueueHead];
                const bool ok = computeGUS(c, I);
                gusComponentQueued[c] = 0;
                ++gusComponentQueueHead;
                if (!ok) return conflict();
            }
            gusComponentQueue.clear();
            gusComponentQueueHead = 0;
        }
        if (weakConstraintCheckPending) weakConstraintPruning(I);
    } while (!propagationQueue.empty());
    return true;
}

// ---- cost bounds ----

namespace {

// cost, with `weight` added at `weightLevel` (0: nothing added), against `bound`
// from the highest level down.
int compareWithBound(const COST& cost, unsigned weightLevel, CostValue weight, const COST& bound) {
    for (unsigned l = cost.levels(); l > 0; --l) {
        CostValue x = cost.values[l - 1];
        if (l == weightLevel) x = addCost(x, weight);
        const CostValue y = bound.values[l - 1];
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

}  // namespace

bool MODEL_GENERATOR::tooHigh(const COST& cost) const {
    if (!bestCost) return false;
    const int c = compareWithBound(cost, 0, 0, *bestCost);
    return optimumFound ? c > 0 : c >= 0;
}

bool MODEL_GENERATOR::tooHighWith(const COST& cost, unsigned w) const {
    if (!bestCost) return false;
    const int c = compareWithBound(cost, weakLevel[w], weakWeight[w], *bestCost);
    return optimumFound ? c > 0 : c >= 0;
}

// Whether the heaviest weak constraint of some level would make the cost too high;
// when none would, no weak constraint can be pruned.
bool MODEL_GENERATOR::someWeakConstraintCanPrune(const COST& cost) const {
    if (!bestCost) return false;
    for (unsigned l = 1; l <= levels; ++l) {
        const int c = compareWithBound(cost, l, maxWeakWeight[l - 1], *bestCost);
        if (optimumFound ? c > 0 : c >= 0) return true;
    }
    return false;
}

// Weak constraints with one open literal whose weight would make the cost too high
// get that literal falsified.
void MODEL_GENERATOR::weakConstraintPruning(GINTERPRET& I) {
    if (!someWeakConstraintCanPrune(I.cost)) return;
    const uint32_t count = uint32_t(weakConstraintTable.counts.size());
    for (uint32_t w = 0; w < count; ++w) {
        if (weakConstraintTable.satisfied[w] == 0 && weakConstraintTable.counts[w].open() == 1 &&
            tooHighWith(I.cost, w))
            Propagate_DeriveFromConstraint(weakConstraintTable, w, I);
    }
}

// ---- shared steps of the transitions ----

namespace {

int openLiterals(const RuleState& r) {
    return int(r.undefinedHead + r.undefinedPositiveBody + r.undefinedNegativeBody) - int(r.mbtPositiveBody);
}
int openBodyLiterals(const RuleState& r) {
    return int(r.undefinedPositiveBody + r.undefinedNegativeBody) - int(r.mbtPositiveBody);
}
bool bodyWhollyTrue(const RuleState& r) { return r.undefinedPositiveBody == 0 && r.undefinedNegativeBody == 0; }
bool bodyFalse(const RuleState& r) { return r.satisfied == 1 || r.satisfied == 3; }

}  // namespace

// The body of rule r became false.
[[gnu::always_inline]] inline bool MODEL_GENERATOR::ruleBodyBecameFalse(uint32_t r, GINTERPRET& I) {
    RuleState& c = ruleTable.state[r];
    if (gusActive && !(c.satisfied & 1) && sources.sourceCount[r] != 0) withdrawSources(r);
    switch (c.satisfied) {
        case 0:
            if (c.undefinedHead == 0 || openBodyLiterals(c) == 0) bump(counters.pvcEliminated);
            bump(counters.rulesSatisfied);
            setCounter(c.satisfied, 1);
            if (ruleTable.headSize(r) == 1) return headAtomLosesSupport(*ruleTable.head(r), I);
            return Propagate_RuleSatisfaction_AdjustPotentialSupport(r, nullptr, I);
        case 2:
            setCounter(c.satisfied, 3);
            return singleTrueHeadLosesRule(r);
        default:
            return singleTrueHeadLosesRule(r);
    }
}

// Head atom a of rule r became true; `supported` is set when r supports a with
// nothing left to force (headAtomSupportedBy).
[[gnu::always_inline]] inline bool MODEL_GENERATOR::ruleHeadBecameTrue(uint32_t r, unsigned a, GINTERPRET& I,
                                                                      bool& supported) {
    RuleState& c = ruleTable.state[r];
    switch (c.satisfied) {
        case 0:
            if (c.undefinedHead == 0 || openBodyLiterals(c) == 0) bump(counters.pvcEliminated);
            bump(counters.rulesSatisfied);
            setCounter(c.satisfied, 2);
            if (bodyWhollyTrue(c) && c.hcf == 0) bump(counters.dSuppRule);
            return headAtomSupportedBy(r, a, I, supported);
        case 1:
            setCounter(c.satisfied, 3);
            return true;
        default:
            return singleTrueHeadLosesRule(r);
    }
}

// Head atom a made the unsatisfied rule r true: r supports a alone from now on.
// Where its other head atoms are false (a guess rule that a decided, or a rule of
// one head atom), no support count changes; the others lose r as support.
// With its other head atoms false and its body wholly true, r supports a already:
// should r be a's only support left, it has nothing to force, and `supported` is
// set so that the caller passes over Propagate_OnePotentiallySupportingRule.
[[gnu::always_inline]] inline bool MODEL_GENERATOR::headAtomSupportedBy(uint32_t r, unsigned a, GINTERPRET& I,
                                                                       bool& supported) {
    const uint32_t* head = ruleTable.head(r);
    const uint32_t* headEnd = ruleTable.headEnd(r);
    uint32_t position = 0;
    bool othersFalse = true;
    for (const uint32_t* h = head; h != headEnd; ++h) {
        if (*h == a)
            position = uint32_t(h - head) + 1;
        else
            othersFalse &= I.values[*h] == FALSE;
    }
    if (!othersFalse) return Propagate_RuleSatisfaction_AdjustPotentialSupport(r, &a, I);
    RuleState& c = ruleTable.state[r];
    setCounter(c.singleTrueHead, position);
    supported |= bodyWhollyTrue(c);
    return true;
}

// The only true head atom of r no longer has r as support; a true atom left
// without any support is a conflict.
bool MODEL_GENERATOR::singleTrueHeadLosesRule(uint32_t r) {
    RuleState& c = ruleTable.state[r];
    if (c.singleTrueHead == 0) return true;
    const unsigned h = ruleTable.head(r)[c.singleTrueHead - 1];
    setSupportCount(h, supportCount[h] - 1);
    if (gusActive) enqueueGUSComponent(components.of(h));
    if (supportCount[h] == 0) {
        noteConflict(reasons.reason(ReasonKind::SUPPORT, NO_RULE, h));
        return false;
    }
    setCounter(c.singleTrueHead, 0);
    return true;
}

// The literals of `partners` whose falsity has not been propagated: the notes are
// 0 or 1, so their sum is what is left out. Two at a time: most lists are short,
// and the loop's own steps cost as much as the reads.
[[gnu::always_inline]] inline uint32_t MODEL_GENERATOR::partnersNotNoted(Range partners) const {
    const unsigned* falsePropagated = literalFalsePropagated.data();
    const uint32_t* p = partners.begin();
    const uint32_t* const end = partners.end();
    uint32_t noted = 0;
    if ((end - p) & 1) noted += falsePropagated[*p++];
    for (; p != end; p += 2) {
        noted += falsePropagated[p[0]];
        noted += falsePropagated[p[1]];
    }
    return uint32_t(partners.size()) - noted;
}

// Every constraint not yet satisfied that holds atom a with the given sign becomes
// satisfied: a's literal is false. A binary or ternary constraint was satisfied
// before when the falsity of another literal has been propagated; it is only
// counted, and of binary constraints only the open partners are visited (the
// others were satisfied before the lookahead began). Outside lookaheads the
// literal then leaves its partners' open parts. Whether a constraint was satisfied
// before is unpredictable, so the loops do not branch on it.
// `roles` are a's (atomRoles).
[[gnu::always_inline]] inline void MODEL_GENERATOR::constraintsBecameSatisfied(unsigned a, bool negative,
                                                                              uint16_t roles) {
    const uint32_t literal = 2 * a + negative;
    uint32_t newlySatisfied = 0;
    // Constraints holding the complement read the note too (as a true literal).
    if (roles & IN_BINARY_CONSTRAINT) {
        literalFalsePropagated[literal] = 1;
        newlySatisfied = partnersNotNoted(binaryConstraintPartners.open(literal));
        if (!lookingAhead) closeBinaryLiteral(literal);
    }
    // Wider constraints behind one test, which the binary ones alone pass over.
    const uint16_t ternary = negative ? IN_TERNARY_NEGATIVE_CONSTRAINT : IN_TERNARY_POSITIVE_CONSTRAINT;
    const uint16_t wider = negative ? IN_WIDE_NEGATIVE_CONSTRAINT : IN_WIDE_POSITIVE_CONSTRAINT;
    if (roles & (IN_TERNARY_POSITIVE_CONSTRAINT | IN_TERNARY_NEGATIVE_CONSTRAINT | wider)) {
        if (roles & (IN_TERNARY_POSITIVE_CONSTRAINT | IN_TERNARY_NEGATIVE_CONSTRAINT)) ternaryNotes.noteFalse(literal);
        if (roles & ternary) {
            // Those satisfied before add the bit of a false literal; the rest are
            // newly satisfied.
            const uint8_t* notes = ternaryNotes.bytes();
            const TernaryRange list = ternaryConstraintPartners[literal];
            uint32_t before = 0;
            for (const TernaryOccurrence& others : list)
                before += uint32_t(notes[others.first] | notes[others.second]) & LiteralNotes::FALSE_NOTED;
            newlySatisfied += uint32_t(list.size()) - before / LiteralNotes::FALSE_NOTED;
        }
        if (roles & wider) {
            const Range wide = wideConstraintOccurrences[literal];
            ruleCounterStack.prepare(wide.size(), level);
            uint32_t* satisfied = constraintTable.satisfied.data();
            for (uint32_t k : wide) {
                const bool open = satisfied[k] == 0;
                ruleCounterStack.saveIf({&satisfied[k], 0}, open);
                satisfied[k] = 1;
                newlySatisfied += open;
            }
        }
    }
    counters.rulesSatisfied = int32_t(uint32_t(counters.rulesSatisfied) + newlySatisfied);
    counters.pvcEliminated = int32_t(uint32_t(counters.pvcEliminated) + newlySatisfied);
}

// Outside lookaheads: the false literal leaves the open parts of its partners'
// lists, and their constraints leave the chains of those partners. The literal
// alone is saved for undo.
[[gnu::noinline]] void MODEL_GENERATOR::closeBinaryLiteral(uint32_t literal) {
    closedBinaryLiterals.save(literal, level);
    binaryConstraintPartners.close(literal, [&](uint32_t partner, uint32_t node) {
        (partner & 1 ? negativeConstraintChain : positiveConstraintChain).unlink(partner >> 1, node);
    });
}

void MODEL_GENERATOR::reopenBinaryLiteral(uint32_t literal) {
    binaryConstraintPartners.reopen(literal, [&](uint32_t partner, uint32_t node) {
        (partner & 1 ? negativeConstraintChain : positiveConstraintChain).relink(partner >> 1, node);
    });
}

void MODEL_GENERATOR::weakConstraintLiteralBecameFalse(uint32_t w) {
    uint32_t& satisfied = weakConstraintTable.satisfied[w];
    if (satisfied) return;
    setCounter(satisfied, 1);
    if (counters.hasCosts()) counters.elimWCCost.add(weakLevel[w], weakWeight[w]);
}

// A literal of weak constraint w became true; `count` is the open-literal counter
// of that literal's sign.
bool MODEL_GENERATOR::weakConstraintLiteralBecameTrue(uint32_t w, uint32_t& count, GINTERPRET& I) {
    if (weakConstraintTable.satisfied[w]) return true;
    setCounter(count, count - 1);
    const unsigned open = weakConstraintTable.counts[w].open();
    if (open == 1) {
        if (tooHighWith(I.cost, w)) Propagate_DeriveFromConstraint(weakConstraintTable, w, I);
    } else if (open == 0) {
        const unsigned wl = weakLevel[w];
        if (I.recordTrail) I.costTrail.emplace_back(int(wl), I.cost.values[wl - 1]);
        I.cost.add(wl, weakWeight[w]);
        if (tooHigh(I.cost)) return false;
        weakConstraintCheckPending = true;
    }
    return true;
}

// A binary constraint whose other literal is open makes that literal false. The
// other literal true is a conflict once its truth has been propagated (the
// falsity of its complement); until then the propagation of that literal finds it.
[[gnu::always_inline]] inline bool MODEL_GENERATOR::binaryConstraintLiteralBecameTrue(const ConstraintOccurrence& o,
                                                                                       GINTERPRET& I) {
    const unsigned q = o.partnerAtom();
    if (I.values[q] == UNDEFINED) {
        assign(I, q, o.partnerNegative() ? MUST_BE_TRUE : FALSE);
        return true;
    }
    return literalFalsePropagated[o.partner ^ 1] == 0;
}

// A ternary constraint not yet satisfied, whose literal of this occurrence is true
// now, makes its other literal false when one alone is open; with none open it is
// violated. Most constraints met have both other literals open or one false:
// read as signed, their two notes together are 0 or negative, and nothing
// follows. `notes` are ternaryNotes' bytes.
[[gnu::always_inline]] inline bool MODEL_GENERATOR::ternaryConstraintLiteralBecameTrue(
    const TernaryOccurrence& others, const uint8_t* notes, GINTERPRET& I) {
    if (int8_t(notes[others.first] | notes[others.second]) <= 0) [[likely]]
        return true;
    // The rest reads the notes again, so that the walk keeps nothing of them in
    // registers: without this fence the compiler copies them at every step.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    const uint8_t first = notes[others.first];
    const uint8_t second = notes[others.second];
    const bool firstOpen = (first & LiteralNotes::TRUE_NOTED) == 0;
    const bool secondOpen = (second & LiteralNotes::TRUE_NOTED) == 0;
    const Reason reason = reasons.reason(ReasonKind::CONSTRAINT, others.constraint);
    if (!firstOpen && !secondOpen) {
        noteConflict(reason);
        return false;
    }
    const uint32_t open = firstOpen ? others.first : others.second;
    if (I.values[open >> 1] == UNDEFINED) assign(I, open >> 1, open & 1 ? MUST_BE_TRUE : FALSE, reason);
    return true;
}

// The same for the ternary occurrence at `position` met in a chain, out of line.
[[gnu::noinline]] bool MODEL_GENERATOR::ternaryOccurrenceBecameTrue(uint32_t position, GINTERPRET& I) {
    return ternaryConstraintLiteralBecameTrue(*ternaryConstraintPartners.at(position), ternaryNotes.bytes(), I);
}

// Atom a gives every constraint that holds it with the given sign a true literal,
// in the order of its occurrences; binary constraints satisfied outside lookaheads
// have left the chain (their other literal is false, nothing follows). A
// constraint left with one open literal makes it false; one left with none is
// violated.
template <bool negative>
[[gnu::always_inline]] inline bool MODEL_GENERATOR::constraintLiteralsBecameTrue(unsigned a, uint16_t roles,
                                                                                GINTERPRET& I) {
    constexpr uint32_t ConstraintCounts::*undefinedCount =
        negative ? &ConstraintCounts::undefinedNegative : &ConstraintCounts::undefinedPositive;
    const OccurrenceChain& chain = negative ? negativeConstraintChain : positiveConstraintChain;
    const ConstraintOccurrences& lists = negative ? negativeConstraintOccurrences : positiveConstraintOccurrences;
    // Ternary constraints alone: their occurrences lie in the same order. Only
    // positive literals take this way, which keeps the transition to false (where
    // binary constraints do most of their work) lean.
    if constexpr (!negative) {
        if (roles & ONLY_TERNARY_POSITIVE) {
            const uint8_t* notes = ternaryNotes.bytes();  // never moves during propagation
            for (const TernaryOccurrence& o : ternaryConstraintPartners[2 * a]) {
                if (!ternaryConstraintLiteralBecameTrue(o, notes, I)) return false;
            }
            return true;
        }
    }
    const ConstraintOccurrence* entries = lists.at(0);
    const uint32_t end = chain.end(a);
    for (uint32_t i = chain.first(a); i != end; i = chain.next(i)) {
        const ConstraintOccurrence& o = entries[i];
        if (o.binary()) {
            if (!binaryConstraintLiteralBecameTrue(o, I)) return false;
            continue;
        }
        if (o.ternary()) {
            if (!ternaryOccurrenceBecameTrue(o.ternaryPosition(), I)) return false;
            continue;
        }
        const uint32_t k = o.constraint;
        if (constraintTable.satisfied[k]) continue;
        uint32_t& count = constraintTable.counts[k].*undefinedCount;
        setCounter(count, count - 1);
        if (constraintTable.counts[k].open() <= 1 && !Propagate_DeriveFromConstraint(constraintTable, k, I))
            return false;
    }
    return true;
}

// The constraints holding atom a (open) with the given sign that have exactly two
// open literals and no false one.
unsigned MODEL_GENERATOR::constraintsWithTwoOpenLiterals(unsigned a, bool negative, const GINTERPRET& I) const {
    const uint32_t literal = 2 * a + negative;
    unsigned found = 0;
    if (I.values[a] == UNDEFINED) {
        for (uint32_t partner : binaryConstraintPartners.open(literal)) found += I.values[partner >> 1] == UNDEFINED;
    }
    const uint16_t roles = atomRoles[a];
    const uint16_t ternary = negative ? IN_TERNARY_NEGATIVE_CONSTRAINT : IN_TERNARY_POSITIVE_CONSTRAINT;
    const uint16_t wider = negative ? IN_WIDE_NEGATIVE_CONSTRAINT : IN_WIDE_POSITIVE_CONSTRAINT;
    if (!(roles & (ternary | wider))) return found;
    if (roles & ternary) {
        // No false literal and one true among the three: a's own literal counts
        // 4 when false, 1 when true; the others, once not false, count 1 when true.
        const uint8_t* notes = ternaryNotes.bytes();
        const uint8_t self = notes[literal];
        const unsigned own = (self & LiteralNotes::FALSE_NOTED ? 4 : 0) + (self & LiteralNotes::TRUE_NOTED);
        for (const TernaryOccurrence& o : ternaryConstraintPartners[literal]) {
            const uint8_t first = notes[o.first];
            const uint8_t second = notes[o.second];
            if ((first | second) >= LiteralNotes::FALSE_NOTED) continue;
            found += own + first + second == 1;
        }
    }
    if (roles & wider) {
        for (uint32_t k : wideConstraintOccurrences[literal])
            found += constraintTable.satisfied[k] == 0 && constraintTable.counts[k].open() == 2;
    }
    return found;
}

// ---- guess rules ----
//
// A guess rule has two head atoms, no body, and is the only rule with either atom
// in its head. While it is unsatisfied and nothing about it is must-be-true, the
// transitions of its head atoms take a short way that does exactly what the
// general rule steps would: a head atom made true from undefined satisfies the
// rule, which supports it alone, and the other head atom loses its only support
// (a support check of the true atom would find nothing to do); a head atom made
// false derives the other one, and does that one's transition at once when the
// rule is all that atom occurs in. Each returns false when the short way does not
// apply, having changed nothing.

// Guess rule r, unsatisfied, becomes satisfied by its head atom a, which it
// supports alone from now on. Having no body, it had no open body literal left
// and its body holds.
[[gnu::always_inline]] inline void MODEL_GENERATOR::guessRuleSatisfiedBy(uint32_t r, unsigned a) {
    RuleState& c = ruleTable.state[r];
    bump(counters.pvcEliminated);
    bump(counters.rulesSatisfied);
    setCounter(c.satisfied, 2);
    if (c.hcf == 0) bump(counters.dSuppRule);
    setCounter(c.singleTrueHead, ruleTable.head(r)[0] == a ? 1 : 2);
}

[[gnu::always_inline]] inline bool MODEL_GENERATOR::guessHeadBecameTrue(unsigned a, GINTERPRET& I) {
    const uint32_t r = *headOccurrences[a].begin();
    RuleState& c = ruleTable.state[r];
    if (c.satisfied != 0 || c.mbtHead != 0) return false;
    const uint32_t* head = ruleTable.head(r);
    const unsigned b = head[0] ^ head[1] ^ a;
    const TruthValue other = I.values[b];
    const bool otherLosesSupport = other == UNDEFINED && supportCount[b] == 1;
    if (other != FALSE && !otherLosesSupport) return false;
    guessRuleSatisfiedBy(r, a);
    if (otherLosesSupport) {
        setSupportCount(b, 0);
        if (gusActive) enqueueGUSComponent(components.of(b));
        assign(I, b, FALSE, reasons.reason(ReasonKind::UNSUPPORTED, NO_RULE, b));
    }
    return true;
}

[[gnu::always_inline]] inline bool MODEL_GENERATOR::guessHeadBecameFalse(unsigned a, uint16_t roles,
                                                                        GINTERPRET& I) {
    const uint32_t r = *headOccurrences[a].begin();
    RuleState& c = ruleTable.state[r];
    if (c.satisfied != 0) return true;
    if (c.undefinedHead != 2 || c.mbtPositiveBody != 0) return false;
    const uint32_t* head = ruleTable.head(r);
    const unsigned b = head[0] ^ head[1] ^ a;
    const TruthValue other = I.values[b];
    if (other != UNDEFINED && other != MUST_BE_TRUE) return false;
    setCounter(c.undefinedHead, 1);
    const TruthValue derived = other == UNDEFINED ? TRUE_FROM_UNDEFINED : TRUE_FROM_MUST_BE_TRUE;
    // An atom that occurs in its guess rule alone would, in its transition, only
    // satisfy the rule (guessHeadBecameTrue): that is done here, and it is not queued.
    if ((roles & PARTNER_ONLY_IN_GUESS_RULE) && other == UNDEFINED && c.mbtHead == 0) {
        guessRuleDerivesAlone(r, b, I);
        return true;
    }
    assign(I, b, derived, ruleReason(r));
    if (inDisjunctiveCycle(b)) bump(counters.dTrueAtom);
    return true;
}

// Out of line, which keeps the loop of Propagate as lean for other programs.
[[gnu::noinline]] void MODEL_GENERATOR::guessRuleDerivesAlone(uint32_t r, unsigned b, GINTERPRET& I) {
    const TruthValue old = setValue<false>(I, b, TRUE_FROM_UNDEFINED);
    reasons.record(b, old, TRUE_FROM_UNDEFINED, ruleReason(r), level);
    if (inDisjunctiveCycle(b)) bump(counters.dTrueAtom);
    guessRuleSatisfiedBy(r, b);
}

// ---- the four transitions ----
//
// The two frequent ones, false and true from undefined, are inlined into the
// loop of Propagate: for an atom with few occurrences the register saves of a
// call cost as much as the transition itself.

bool MODEL_GENERATOR::PropagateMustBeTrue(unsigned a, GINTERPRET& I) {
    if (gusActive && sources.sharesHead[a]) headAtomBecameTrue(a);
    if (isAggregateAtom(a))
        forceElementsOfMustBeTrue(a, I);
    else if (feedsAggregates(a) && !PropagateInAggregate(a, I, true))
        return false;
    for (uint32_t r : negativeBodyOccurrences[a]) {
        if (!ruleBodyBecameFalse(r, I)) return false;
    }
    constraintsBecameSatisfied(a, true, atomRoles[a]);
    for (uint32_t w : negativeWeakConstraintOccurrences[a]) weakConstraintLiteralBecameFalse(w);
    if (supportCount[a] == 1 && !Propagate_OnePotentiallySupportingRule(a, I)) return false;
    for (uint32_t r : headOccurrences[a]) {
        RuleState& c = ruleTable.state[r];
        if (c.satisfied) continue;
        setCounter(c.mbtHead, c.mbtHead + 1);
        if (bodyWhollyTrue(c) && !Propagate_DeriveMBTFromHead(r, I)) return false;
    }
    for (uint32_t r : positiveBodyOccurrences[a]) {
        RuleState& c = ruleTable.state[r];
        if (c.satisfied) continue;
        setCounter(c.mbtPositiveBody, c.mbtPositiveBody + 1);
        if (openLiterals(c) <= 1 && !Propagate_DeriveFromRule(r, I)) return false;
        if (openBodyLiterals(c) == 0) bump(counters.pvcIntroduced);
    }
    if (!constraintLiteralsBecameTrue<false>(a, atomRoles[a], I)) return false;
    for (uint32_t w : positiveWeakConstraintOccurrences[a]) {
        if (!weakConstraintLiteralBecameTrue(w, weakConstraintTable.counts[w].undefinedPositive, I)) return false;
    }
    return true;
}

// A body literal of the unsatisfied rule r became true: the rule may now be down
// to one open literal, or its body may be wholly true under a must-be-true head atom.
bool MODEL_GENERATOR::deriveAfterBodyLiteralTrue(uint32_t r, GINTERPRET& I) {
    const RuleState& c = ruleTable.state[r];
    if (openLiterals(c) <= 1) return Propagate_DeriveFromRule(r, I);
    if (c.mbtHead != 0 && bodyWhollyTrue(c)) return Propagate_DeriveMBTFromHead(r, I);
    return true;
}

// A body literal of rule r became true (`undefinedCount` is the rule's count of
// open literals of that sign). An atom that was must-be-true already counted as
// true for the rule's derivations, so it only leaves the must-be-true count.
template <uint32_t RuleState::*undefinedCount, bool wasMustBeTrue>
[[gnu::always_inline]] inline bool MODEL_GENERATOR::ruleBodyLiteralBecameTrue(uint32_t r, GINTERPRET& I) {
    RuleState& c = ruleTable.state[r];
    if (bodyFalse(c)) return true;
    setCounter(c.*undefinedCount, c.*undefinedCount - 1);
    if (c.satisfied == 2 && bodyWhollyTrue(c) && c.hcf == 0) bump(counters.dSuppRule);
    if (c.satisfied != 0) return true;
    if constexpr (wasMustBeTrue) {
        setCounter(c.mbtPositiveBody, c.mbtPositiveBody - 1);
        return deriveAfterBodyLiteralTrue(r, I);
    }
    if (!deriveAfterBodyLiteralTrue(r, I)) return false;
    if (openBodyLiterals(c) == 0) bump(counters.pvcIntroduced);
    return true;
}

// The roles that atoms of constraints and rule heads alone lack are tested in
// pairs first: such atoms make most false transitions.
[[gnu::always_inline]] inline bool MODEL_GENERATOR::PropagateFalse(unsigned a, GINTERPRET& I) {
    const uint16_t roles = atomRoles[a];
    if (roles & (IN_AGGREGATE | IN_POSITIVE_BODY)) {
        if (roles & IN_AGGREGATE) {
            if (isAggregateAtom(a))
                forceElementsOfFalse(a, I);
            else if (feedsAggregates(a) && !PropagateInAggregate(a, I, false))
                return false;
        }
        if (roles & IN_POSITIVE_BODY) {
            for (uint32_t r : positiveBodyOccurrences[a]) {
                if (!ruleBodyBecameFalse(r, I)) return false;
            }
        }
    }
    if (roles & (IN_WIDE_POSITIVE_CONSTRAINT | NOTED)) constraintsBecameSatisfied(a, false, roles);
    if (roles & (IN_WEAK_CONSTRAINT | IN_NEGATIVE_BODY)) {
        if (roles & IN_WEAK_CONSTRAINT) {
            for (uint32_t w : positiveWeakConstraintOccurrences[a]) weakConstraintLiteralBecameFalse(w);
        }
        if (roles & IN_NEGATIVE_BODY) {
            for (uint32_t r : negativeBodyOccurrences[a]) {
                if (!ruleBodyLiteralBecameTrue<&RuleState::undefinedNegativeBody, false>(r, I)) return false;
            }
        }
    }
    if ((roles & IN_HEAD) && !((roles & IN_GUESS_RULE) && guessHeadBecameFalse(a, roles, I))) {
        for (uint32_t r : headOccurrences[a]) {
            RuleState& c = ruleTable.state[r];
            if (c.satisfied) continue;
            setCounter(c.undefinedHead, c.undefinedHead - 1);
            if (openLiterals(c) <= 1 && !deriveFromRule(r, I)) return false;
            if (c.undefinedHead == 0) bump(counters.pvcIntroduced);
        }
    }
    if (roles & (IN_NEGATIVE_CONSTRAINT | IN_WEAK_CONSTRAINT)) {
        if ((roles & IN_NEGATIVE_CONSTRAINT) && !constraintLiteralsBecameTrue<true>(a, roles, I)) return false;
        if (roles & IN_WEAK_CONSTRAINT) {
            for (uint32_t w : negativeWeakConstraintOccurrences[a]) {
                if (!weakConstraintLiteralBecameTrue(w, weakConstraintTable.counts[w].undefinedNegative, I))
                    return false;
            }
        }
    }
    return true;
}

// The atom already counted as true in constraints, weak constraints and
// aggregates when it became must-be-true, so only rules are visited.
bool MODEL_GENERATOR::PropagateTrueFromMustBeTrue(unsigned a, GINTERPRET& I) {
    bool supported = false;
    for (uint32_t r : headOccurrences[a]) {
        if (!ruleHeadBecameTrue(r, a, I, supported)) return false;
    }
    if (supportCount[a] == 1 && !supported && !Propagate_OnePotentiallySupportingRule(a, I)) return false;
    for (uint32_t r : positiveBodyOccurrences[a]) {
        if (!ruleBodyLiteralBecameTrue<&RuleState::undefinedPositiveBody, true>(r, I)) return false;
    }
    return true;
}

[[gnu::always_inline]] inline bool MODEL_GENERATOR::PropagatePositiveFromUndefined(unsigned a, GINTERPRET& I) {
    const uint16_t roles = atomRoles[a];
    if (gusActive && sources.sharesHead[a]) headAtomBecameTrue(a);
    if ((roles & IN_AGGREGATE) && feedsAggregates(a) && !PropagateInAggregate(a, I, true)) return false;
    if (roles & IN_NEGATIVE_BODY) {
        for (uint32_t r : negativeBodyOccurrences[a]) {
            if (!ruleBodyBecameFalse(r, I)) return false;
        }
    }
    bool supported = false;
    if (roles & IN_HEAD) {
        supported = (roles & IN_GUESS_RULE) && guessHeadBecameTrue(a, I);
        if (!supported) {
            for (uint32_t r : headOccurrences[a]) {
                if (!ruleHeadBecameTrue(r, a, I, supported)) return false;
            }
        }
    }
    if (roles & (IN_WIDE_NEGATIVE_CONSTRAINT | NOTED)) constraintsBecameSatisfied(a, true, roles);
    if (roles & IN_WEAK_CONSTRAINT) {
        for (uint32_t w : negativeWeakConstraintOccurrences[a]) weakConstraintLiteralBecameFalse(w);
    }
    if (!supported && supportCount[a] == 1 && !Propagate_OnePotentiallySupportingRule(a, I)) return false;
    if (roles & IN_POSITIVE_BODY) {
        for (uint32_t r : positiveBodyOccurrences[a]) {
            if (!ruleBodyLiteralBecameTrue<&RuleState::undefinedPositiveBody, false>(r, I)) return false;
        }
    }
    if ((roles & IN_POSITIVE_CONSTRAINT) && !constraintLiteralsBecameTrue<false>(a, roles, I)) return false;
    if (roles & IN_WEAK_CONSTRAINT) {
        for (uint32_t w : positiveWeakConstraintOccurrences[a]) {
            if (!weakConstraintLiteralBecameTrue(w, weakConstraintTable.counts[w].undefinedPositive, I)) return false;
        }
    }
    return true;
}

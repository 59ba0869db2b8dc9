// The heuristic choice: every candidate literal is assumed at a new level,
// propagated, measured and undone again (a lookahead). The measurements rank the
// candidates; the best ones are kept in a small cache that serves several choices
// while they stay valid. A lookahead that fails proves the opposite literal, which
// is asserted at once. At levels below the root only candidates with at least the
// average number of binary-clause occurrences are looked ahead.
#include <algorithm>

#include "core/option_cells.h"
#include "generator/choice_points.h"

namespace {

inline void bump(int32_t& counter) { counter = int32_t(uint32_t(counter) + 1); }

int openLiterals(const RuleState& r) {
    return int(r.undefinedHead + r.undefinedPositiveBody + r.undefinedNegativeBody) - int(r.mbtPositiveBody);
}
bool bodyWhollyTrue(const RuleState& r) { return r.undefinedPositiveBody == 0 && r.undefinedNegativeBody == 0; }

// The counters of a lookahead that a standing record stands for.
void setFromRecord(HeuristicCounters& slot, const RecordEvents& events, const GINTERPRET& I) {
    slot.setEvents(events);
    // Without weak constraints a lookahead leaves the cost as it is.
    if (slot.hasCosts()) {
        slot.heurCost.assign(I.cost);
        slot.elimWCCost.clear();
    }
}

}  // namespace

// ---- candidate tests ----

bool MODEL_GENERATOR::positiveCandidate(unsigned a, const GINTERPRET& I, bool negativeMode) const {
    if (I.values[a] != UNDEFINED) return false;
    if (negativeMode && isAggregateAtom(a) && usesAggregates) {
        for (uint32_t r : positiveBodyOccurrences[a]) {
            if (hasOtherHeadAtomInComponent(r, a)) return true;
        }
        return false;
    }
    if (!negativeMode && isAggregateAtom(a)) return false;
    for (uint32_t r : headOccurrences[a]) {
        const RuleState& c = ruleTable.state[r];
        if (c.satisfied == 0 && (negativeMode ? bodyWhollyTrue(c) : c.undefinedPositiveBody == 0)) return true;
    }
    return false;
}

bool MODEL_GENERATOR::negativeCandidate(unsigned a, const GINTERPRET& I, bool negativeMode) const {
    if (!negativeMode || I.values[a] != UNDEFINED) return false;
    for (uint32_t r : negativeBodyOccurrences[a]) {
        const RuleState& c = ruleTable.state[r];
        if (c.satisfied == 0 && c.undefinedPositiveBody == 0) return true;
    }
    return false;
}

bool MODEL_GENERATOR::stillCandidate(const HeuristicItem& item, const GINTERPRET& I, bool negativeMode) const {
    const unsigned a = item.atom.getIndex();
    return item.negative ? negativeCandidate(a, I, negativeMode) : positiveCandidate(a, I, negativeMode);
}

// ---- binary-clause occurrences ----

void MODEL_GENERATOR::startLookaheadSweep() {
    if (++lookaheadSweep == 0) {
        // After 2^32 sweeps the marks of long ago would look current.
        std::fill(lookaheadTriedPositive.begin(), lookaheadTriedPositive.end(), 0);
        std::fill(lookaheadTriedNegative.begin(), lookaheadTriedNegative.end(), 0);
        std::fill(binaryOccurrencesSweep.begin(), binaryOccurrencesSweep.end(), 0);
        lookaheadSweep = 1;
        choiceTracking.keptThreshold.sweep = 0;
    }
}

bool MODEL_GENERATOR::lookaheadTried(unsigned a, bool negative) const {
    return (negative ? lookaheadTriedNegative : lookaheadTriedPositive)[a] == lookaheadSweep;
}

void MODEL_GENERATOR::markLookaheadTried(unsigned a, bool negative) {
    (negative ? lookaheadTriedNegative : lookaheadTriedPositive)[a] = lookaheadSweep;
}

unsigned MODEL_GENERATOR::binaryOccurrences(unsigned a, bool negative) const {
    if (binaryOccurrencesSweep[a] != lookaheadSweep && choiceTracking.keptThreshold.sweep != lookaheadSweep) return 0;
    return (negative ? binaryOccurrencesNegative : binaryOccurrencesPositive)[a];
}

// Counts the rules and constraints that shrink to one open literal once a is decided.
unsigned MODEL_GENERATOR::countBinaryClauseOccurrences(unsigned a, bool negativeSide, const GINTERPRET& I) const {
    unsigned found = 0;
    auto countRules = [&](Range list) {
        for (uint32_t r : list) {
            const RuleState& c = ruleTable.state[r];
            if (c.satisfied == 0 && openLiterals(c) == 2) ++found;
        }
    };
    if (!negativeSide) {
        countRules(positiveBodyOccurrences[a]);
        found += constraintsWithTwoOpenLiterals(a, false, I);
    } else {
        countRules(headOccurrences[a]);
        countRules(negativeBodyOccurrences[a]);
        found += constraintsWithTwoOpenLiterals(a, true, I);
    }
    return found;
}

// Adds a's binary-clause occurrences of one side to its count (for the literal a
// to the negative count, for "not a" to the positive one).
void MODEL_GENERATOR::initialiseBinaryClauseOccurrences(unsigned a, bool negativeSide, const GINTERPRET& I) {
    const unsigned found = binaryClauseCount(a, negativeSide, I);
    if (binaryOccurrencesSweep[a] != lookaheadSweep) {
        binaryOccurrencesSweep[a] = lookaheadSweep;
        binaryOccurrencesNegative[a] = binaryOccurrencesPositive[a] = 0;
    }
    (negativeSide ? binaryOccurrencesPositive : binaryOccurrencesNegative)[a] += found;
}

// ---- lookaheads ----

bool MODEL_GENERATOR::Lookahead(unsigned a, bool negative, bool asTrue, GINTERPRET& I) {
    const size_t mark = I.trail.size();
    I.trail.emplace_back(-1, UNDEFINED);
    I.costTrail.emplace_back(-1, 0);
    ++level;
    counters.clear();
    constexpr ReasonKind assumed = ReasonKind::CHOICE;
    if (negative) {
        assign(I, a, FALSE, assumed);
    } else if (asTrue) {
        assign(I, a, TRUE_FROM_UNDEFINED, assumed);
        if (inDisjunctiveCycle(a)) bump(counters.dTrueAtom);
    } else {
        assign(I, a, MUST_BE_TRUE, assumed);
    }
    lookingAhead = true;
    const bool ok = Propagate(I);
    lookingAhead = false;
    // Every assignment of the lookahead lies on the trail after the mark, and all
    // but the must-be-true atoms made true took an atom from UNDEFINED.
    counters.undefEliminated = int32_t(uint32_t(I.trail.size() - mark - 1) - uint32_t(counters.mbtEliminated));
    if (counters.hasCosts()) counters.heurCost.assign(I.cost);
    if (choiceTracking.reuseLookaheads) {
        std::vector<uint32_t>& footprint = choiceTracking.lookaheadFootprint;
        footprint.clear();
        for (size_t p = mark + 1; p < I.trail.size(); ++p) footprint.push_back(uint32_t(I.trail[p].first));
    }
    --level;
    undoTrailToMark(I);
    ruleCounterStack.undoTo(level);
    supportCountStack.undoTo(level);
    aggregateStack.undoTo(level);
    if (ok) return false;
    // The opposite literal follows from what the conflict depends on, except the
    // assumed literal itself, which lay at the level above.
    lookaheadProvedHeight = conflictHeight.without(level + 1);
    lookaheadQueue.push(negative ? MUST_BE_TRUE : FALSE, a);
    return true;
}

// A lookahead whose record still stands is not made again: it would end the same.
bool MODEL_GENERATOR::lookaheadInto(unsigned a, bool negative, bool asTrue, GINTERPRET& I,
                                    HeuristicCounters& result) {
#ifdef QUOLM_CHECK_LOOKAHEAD_REUSE
    constexpr bool checkReuse = true;
#else
    constexpr bool checkReuse = false;
#endif
    const LookaheadAssumption assumption = negative ? LookaheadAssumption::FALSE
                                           : asTrue ? LookaheadAssumption::TRUE
                                                    : LookaheadAssumption::MUST_BE_TRUE;
    const LookaheadRecord* record = reusableLookahead(a, assumption);
    if (record && !checkReuse) {
        if (record->failed) {
            // The record keeps no conflict: the proved literal may depend on every level.
            lookaheadProvedHeight = Height::upTo(level);
            lookaheadQueue.push(negative ? MUST_BE_TRUE : FALSE, a);
            return true;
        }
        setFromRecord(result, choiceTracking.lookaheadEvents[record - choiceTracking.lookaheads.data()], I);
        return false;
    }
    const bool failed = Lookahead(a, negative, asTrue, I);
    if (record) checkReusedLookahead(*record, failed);
    if (choiceTracking.reuseLookaheads) recordLookahead(a, assumption, failed);
    if (!failed) result = counters;
    return failed;
}

bool MODEL_GENERATOR::lookaheadLiteral(unsigned a, bool negative, GINTERPRET& I, HeuristicCounters* own,
                                       HeuristicCounters* complement) {
    const size_t chosenLength = chosenTrueAtoms.size();
    bool ok = true;
    if (own) {
        ++lookaheadsPerformed;
        if (lookaheadInto(a, negative, !negative, I, *own)) {
            ++inconsistentLookaheads;
            ok = false;
        }
    }
    if (complement && ok) {
        ++lookaheadsPerformed;
        if (lookaheadInto(a, !negative, false, I, *complement)) {
            ++inconsistentLookaheads;
            ok = false;
        }
    }
    shortenChosenAtoms(chosenLength);
    return ok;
}

bool MODEL_GENERATOR::applyLookaheadResults(GINTERPRET& I) {
    while (!lookaheadQueue.empty()) {
        const AssignmentQueue::Entry e = lookaheadQueue.pop();
        const TruthValue v = I.values[e.atom];
        bool conflict;
        if (e.value == FALSE) {
            conflict = v != UNDEFINED && v != FALSE;
            if (v == UNDEFINED) assign(I, e.atom, FALSE, lookaheadProvedHeight);
        } else {
            conflict = v == FALSE;
            if (v == UNDEFINED) assign(I, e.atom, MUST_BE_TRUE, lookaheadProvedHeight);
        }
        if (conflict) {
            conflictHeight = lookaheadProvedHeight.join(atomHeight(e.atom, I)).within(level);
            lookaheadQueue.clear();
            propagationQueue.clear();
            return false;
        }
    }
    if (!Propagate(I)) return false;
    syncChoiceTracking(I);
    return true;
}

bool MODEL_GENERATOR::choosePolarity(const HeuristicItem& item) const {
    if (!canChooseComplementaryPT || !item.hasComplement) return true;
    const GreaterEqualHeuristic heuristic(&heuristicSequence, &combineHeuristicSequence);
    return heuristic.rank(item.ownCounters, item.complement) >= 0;
}

// ---- the cache of one choice point ----

void MODEL_GENERATOR::HeuristicPT::setUp(MODEL_GENERATOR* g, GINTERPRET* interpretation, unsigned size) {
    generator = g;
    I = interpretation;
    // A cache of 0 would drop every candidate and leave atoms undecided.
    capacity = std::max(1u, size);
    // The cache and the one item being ranked in: every frame stays open, so the
    // records and their rank keys are allocated once at the size they need, not
    // doubled past it.
    items.reserve(capacity + 1);
    while (!cache.empty()) dropFront();
    count = 0;
    exhausted = false;
    negativeMode = negativePT;
    if (complementaryPT) {
        const GreaterEqualHeuristic heuristic(&g->heuristicSequence, &g->combineHeuristicSequence);
        heuristic.decode(rankSteps, g->levels > 0);
        keysDecide = GreaterEqualHeuristic::keysDecide(rankSteps);
        newKeys.resize(rankSteps.size());
        rankKeys.reserve((capacity + 1) * rankSteps.size());
    }
}

bool MODEL_GENERATOR::HeuristicPT::init() {
    for (;;) {
        generator->startLookaheadSweep();
        if (!createPTs()) return false;
        if (cache.empty()) {
            // Head atoms alone ("--pospts") can leave must-be-true atoms that only
            // a negative literal can settle; then the negative candidates are tried.
            if (!negativeMode && I->mbtCount > 0) {
                negativeMode = true;
                continue;
            }
            exhausted = true;
            return true;
        }
        if (dropInvalidFront()) return true;
    }
}

bool MODEL_GENERATOR::HeuristicPT::advance() {
    dropFront();
    if (dropInvalidFront()) return true;
    return init();
}

bool MODEL_GENERATOR::HeuristicPT::dropInvalidFront() {
    while (!cache.empty() && !generator->stillCandidate(front(), *I, negativeMode)) dropFront();
    return !cache.empty();
}

void MODEL_GENERATOR::HeuristicPT::dropFront() {
    freeItems.push_back(cache.front());
    cache.erase(cache.begin());
}

uint32_t MODEL_GENERATOR::HeuristicPT::acquireItem() {
    uint32_t position;
    if (freeItems.empty()) {
        position = uint32_t(items.size());
        items.emplace_back();
    } else {
        position = freeItems.back();
        freeItems.pop_back();
    }
    if (rankKeys.size() < items.size() * rankSteps.size()) rankKeys.resize(items.size() * rankSteps.size());
    return position;
}

unsigned MODEL_GENERATOR::HeuristicPT::nextCandidate(unsigned from) const {
    const AtomBits& maybe = generator->choiceTracking.maybeCandidates;
    size_t i = from >> 6;
    if (i >= maybe.wordCount()) return generator->atomCount;
    uint64_t bits = maybe.word(i) & (~uint64_t(0) << (from & 63));
    while (bits == 0) {
        if (++i == maybe.wordCount()) return generator->atomCount;
        bits = maybe.word(i);
    }
    return unsigned(i * 64 + unsigned(__builtin_ctzll(bits)));
}

bool MODEL_GENERATOR::HeuristicPT::createPTs() {
    MODEL_GENERATOR& g = *generator;
    SweepMemo& memo = g.choiceTracking.sweepMemo;
#ifdef QUOLM_CHECK_LOOKAHEAD_REUSE
    constexpr bool checkReuse = true;
#else
    constexpr bool checkReuse = false;
#endif
    count = 0;
    choicePointCounted = false;
    for (bool firstPass = true;; firstPass = false) {
        g.syncChoiceTracking(*I);
        succeeded = failed = 0;
        // Below the root only literals with at least the average number of
        // binary-clause occurrences are looked ahead; the counts accumulate over
        // the passes of one sweep.
        threshold = 0;
        if (g.level > 1 && firstPass && g.choiceTracking.reuseLookaheads) {
            uint64_t sum = 0, candidates = 0;
            g.keptThresholdSum(negativeMode, *I, sum, candidates);
            if (candidates != 0) threshold = sum > 0 && sum < candidates ? 1 : sum / candidates;
        } else if (g.level > 1) {
            g.releaseKeptThreshold();
            uint64_t sum = 0, candidates = 0;
            // Testing an atom's candidacy changes only its own bit, which this
            // walk through the words has passed.
            const AtomBits& maybe = g.choiceTracking.maybeCandidates;
            for (size_t w = 0; w < maybe.wordCount(); ++w) {
                for (uint64_t word = maybe.word(w); word != 0; word &= word - 1) {
                    const unsigned a = unsigned(w * 64 + unsigned(__builtin_ctzll(word)));
                    const uint8_t bits = g.candidacyOf(a, *I);
                    for (bool negative : {false, true}) {
                        if (!isCandidate(bits, a, negative)) continue;
                        g.initialiseBinaryClauseOccurrences(a, negative, *I);
                        // Both counts belong to this sweep now.
                        sum += g.binaryOccurrencesPositive[a] + g.binaryOccurrencesNegative[a];
                        ++candidates;
                    }
                }
            }
            if (candidates != 0) threshold = sum > 0 && sum < candidates ? 1 : sum / candidates;
        }
        // Replaying and recording need a pass whose items rank by their keys alone.
        const bool keyed = firstPass && complementaryPT && keysDecide && !checkReuse &&
                           g.choiceTracking.reuseLookaheads;
        replaying = keyed && memo.valid && memo.threshold == threshold && memo.negativeMode == negativeMode;
        recording = keyed;
        unitsComplete = true;
        // Until this pass ends well no sweep is kept (a failed pass returns early).
        memo.valid = false;
        const Epoch sweepEpoch = g.choiceTracking.epoch;
        memo.nextUnits.clear();
        // Keys named only by a sweep that is not replayed go.
        if (recording && !replaying) memo.keyLists.reset(rankSteps.size());
        unsigned from = 0;
        if (replaying && !replaySweep(from)) return false;
        replaying = false;
        if (!sweepFrom(from)) return false;
        memo.valid = recording && unitsComplete && failed == 0 && g.choiceTracking.reuseLookaheads;
        memo.stampedSince.clear();
        if (memo.valid) {
            memo.units.swap(memo.nextUnits);
            memo.dropUnnamedKeys();
            memo.epoch = sweepEpoch;
            memo.threshold = threshold;
            memo.negativeMode = negativeMode;
        }
        if (succeeded > 0 || failed == 0) return true;
    }
}

bool MODEL_GENERATOR::HeuristicPT::isCandidate(uint8_t bits, unsigned a, bool negativeSide) const {
    const uint8_t positive = negativeMode ? ChoiceTracking::POSITIVE : ChoiceTracking::POSITIVE_HEAD_ONLY;
    const uint8_t negative = negativeMode ? ChoiceTracking::NEGATIVE : 0;
    return (bits & (negativeSide ? negative : positive)) && !generator->lookaheadTried(a, negativeSide);
}

// A failed lookahead asserts its opposite at once, which the candidate sets take
// in before the next candidate test.
bool MODEL_GENERATOR::HeuristicPT::sweepFrom(unsigned from) {
    for (unsigned a = nextCandidate(from); a < generator->atomCount; a = nextCandidate(a + 1)) {
        if (!sweepAtom(a, nullptr, nullptr)) return false;
    }
    return true;
}

bool MODEL_GENERATOR::HeuristicPT::sweepAtom(unsigned a, const SweptUnit* memoPositive,
                                             const SweptUnit* memoNegative) {
    MODEL_GENERATOR& g = *generator;
    uint8_t bits = g.candidacyOf(a, *I);
    for (bool negative : {false, true}) {
        const SweptUnit* memo = negative ? memoNegative : memoPositive;
        const bool handled = isCandidate(bits, a, negative) &&
                             uint64_t(g.binaryOccurrences(a, true)) + g.binaryOccurrences(a, false) >= threshold;
        if (memo && !(handled && replayable(*memo))) {
            if (memo->partnerMarked && memo->partner > a) {
                // The partner it marked may be a candidate of its own now.
                extraAtoms.push_back(memo->partner);
                std::push_heap(extraAtoms.begin(), extraAtoms.end(), std::greater<uint32_t>());
            }
            memo = nullptr;
        }
        if (!handled) continue;
        if (!choicePointCounted) {
            ++g.choicePoints;
            choicePointCounted = true;
        }
        if (!handleUnit(a, negative, memo)) return false;
        bits = g.candidacyOf(a, *I);
    }
    return true;
}

bool MODEL_GENERATOR::HeuristicPT::handleUnit(unsigned a, bool negative, const SweptUnit* memo) {
    MODEL_GENERATOR& g = *generator;
    SweepMemo& kept = g.choiceTracking.sweepMemo;
    if (memo) {
        replayUnit(*memo);
        g.choiceTracking.sweepMemo.nextUnits.push_back(*memo);
        return true;
    }
    // The items HandlePT makes are newer than the kept-back ones, and its
    // lookaheads may replace the records those are made from.
    enterDeferred();
    const unsigned failedBefore = failed;
    const uint64_t lookupsBefore = g.lookaheadsPerformed;
    keptKeyCount = 0;
    if (!HandlePT(a, negative, succeeded, failed)) return false;
    if (!recording) return true;
    SweptUnit unit;
    unit.atom = a;
    unit.negative = negative;
    unit.lookups = uint8_t(g.lookaheadsPerformed - lookupsBefore);
    unit.partner = lastPartner;
    unit.partnerMarked = lastPartnerMarked;
    unit.partnerLookahead = lastPartnerLookahead;
    bool complete = failed == failedBefore && g.choiceTracking.reuseLookaheads;
    for (size_t i = 0; i < 3 && complete; ++i) {
        const uint32_t record = unit.record(i);
        complete = record == SweptUnit::NONE || g.choiceTracking.lookaheads[record].epoch != 0;
    }
    if (!complete) {
        unitsComplete = false;
        recording = false;
        return true;
    }
    unit.keys[0] = keptKeys[0];
    if (unit.partnerMarked) unit.keys[1] = keptKeys[1];
    kept.nextUnits.push_back(unit);
    return true;
}

inline bool MODEL_GENERATOR::HeuristicPT::replayable(const SweptUnit& unit) const {
    const MODEL_GENERATOR& g = *generator;
    const ChoiceTracking& t = g.choiceTracking;
    const Epoch epoch = t.sweepMemo.epoch;
    if (!replaying || !t.reuseLookaheads || t.atomStamp[unit.atom] > epoch || t.recordsChanged[unit.atom] > epoch)
        return false;
    if (unit.partner != SweptUnit::NONE &&
        (t.atomStamp[unit.partner] > epoch || (unit.partnerLookahead && t.recordsChanged[unit.partner] > epoch) ||
         g.lookaheadTried(unit.partner, false) == unit.partnerMarked))
        return false;
    return t.reuseSurvives(unit.lookups);
}

// sweepAtom for an atom that is not listed to visit, where no side of it is
// handled other than by replaying its unit: the units are replayed at once.
// Replaying a positive unit marks no tried flag and no record that the negative
// unit reads, so both are tested first; false (nothing done) where sweepAtom
// must decide.
bool MODEL_GENERATOR::HeuristicPT::replayAtom(unsigned a, const SweptUnit* positive, const SweptUnit* negative) {
    MODEL_GENERATOR& g = *generator;
    const uint8_t bits = g.candidacyOf(a, *I);
    const uint64_t occurrences = uint64_t(g.binaryOccurrences(a, true)) + g.binaryOccurrences(a, false);
    for (bool side : {false, true}) {
        const SweptUnit* unit = side ? negative : positive;
        const bool handled = isCandidate(bits, a, side) && occurrences >= threshold;
        if (unit == nullptr ? handled : !handled || !replayable(*unit)) return false;
    }
    // Counted together, the units' lookups keep the records as counted one by one.
    if (positive && negative && !g.choiceTracking.reuseSurvives(positive->lookups + negative->lookups)) return false;
    if (!choicePointCounted) {
        ++g.choicePoints;
        choicePointCounted = true;
    }
    for (const SweptUnit* unit : {positive, negative}) {
        if (unit) replayUnit(*unit);
    }
    return true;
}

// What HandlePT would do with the unit's standing records (the unit itself is
// kept by the caller).
inline void MODEL_GENERATOR::HeuristicPT::replayUnit(const SweptUnit& unit) {
    MODEL_GENERATOR& g = *generator;
    ChoiceTracking& t = g.choiceTracking;
    SweepMemo& memo = t.sweepMemo;
    g.markLookaheadTried(unit.atom, unit.negative);
    g.lookaheadsPerformed += unit.lookups;
    t.countStood(unit.lookups);
    succeeded += unit.partnerLookahead ? 2 : 1;
    if (!dropsKeys(unit.keys[0]))
        memo.deferred.push_back({unit.atom, unit.keys[0], unit.record(0), unit.record(1), unit.negative});
    if (unit.partnerMarked) {
        g.markLookaheadTried(unit.partner, false);
        // The partner's own record is the lookahead on "not a", its complement
        // the lookahead on "not partner" or, without one, on a.
        if (!dropsKeys(unit.keys[1])) {
            memo.deferred.push_back(
                {unit.partner, unit.keys[1], unit.record(1), unit.record(unit.partnerLookahead ? 2 : 0), false});
        }
    }
}

bool MODEL_GENERATOR::HeuristicPT::replaySweep(unsigned& resumeFrom) {
    MODEL_GENERATOR& g = *generator;
    SweepMemo& memo = g.choiceTracking.sweepMemo;
    std::vector<uint32_t>& stamped = memo.stampedSince;
    std::sort(stamped.begin(), stamped.end());
    stamped.erase(std::unique(stamped.begin(), stamped.end()), stamped.end());
    extraAtoms.clear();
    memo.deferred.clear();
    size_t unit = 0, next = 0;
    const size_t units = memo.units.size();
    // The units replayed at once since `run` are kept together, unchanged.
    size_t run = 0;
    auto keepRun = [&](size_t end) {
        memo.nextUnits.insert(memo.nextUnits.end(), memo.units.begin() + run, memo.units.begin() + end);
        run = end;
    };
    for (;;) {
        uint32_t a = UINT32_MAX;
        if (unit < units) a = memo.units[unit].atom;
        if (next < stamped.size()) a = std::min(a, stamped[next]);
        if (!extraAtoms.empty()) a = std::min(a, extraAtoms.front());
        if (a == UINT32_MAX) break;
        bool listed = false;
        for (; next < stamped.size() && stamped[next] == a; ++next) listed = true;
        while (!extraAtoms.empty() && extraAtoms.front() == a) {
            std::pop_heap(extraAtoms.begin(), extraAtoms.end(), std::greater<uint32_t>());
            extraAtoms.pop_back();
            listed = true;
        }
        const SweptUnit* positive = nullptr;
        const SweptUnit* negative = nullptr;
        const size_t first = unit;
        for (; unit < units && memo.units[unit].atom == a; ++unit)
            (memo.units[unit].negative ? negative : positive) = &memo.units[unit];
        if (!listed && replayAtom(a, positive, negative)) continue;
        keepRun(first);
        run = unit;
        const unsigned failedBefore = failed;
        if (!sweepAtom(a, positive, negative)) return false;
        if (failed != failedBefore || !g.choiceTracking.reuseLookaheads) {
            // The interpretation changed: the ordinary sweep goes on.
            enterDeferred();
            resumeFrom = a + 1;
            return true;
        }
    }
    keepRun(units);
    enterDeferred();
    resumeFrom = g.atomCount;
    return true;
}

void MODEL_GENERATOR::HeuristicPT::enterDeferred() {
    SweepMemo& memo = generator->choiceTracking.sweepMemo;
    const std::vector<SweepMemo::DeferredItem>& deferred = memo.deferred;
    if (deferred.empty()) return;
    auto keysOf = [&](uint32_t d) { return memo.keyLists.at(deferred[d].keys); };
    // The best of them, newest first on ties: walking from the newest, a full
    // selection takes an item only when it ranks higher than its last one.
    std::vector<uint32_t>& selected = memo.selected;
    selected.clear();
    if (memo.notAboveSelected.size() < memo.keyLists.size()) memo.notAboveSelected.resize(memo.keyLists.size(), 0);
    ++memo.selectedVersion;
    for (size_t d = deferred.size(); d-- > 0;) {
        const int* keys = keysOf(uint32_t(d));
        if (selected.size() == capacity) {
            uint64_t& verdict = memo.notAboveSelected[deferred[d].keys];
            if (verdict >> 1 != memo.selectedVersion) {
                const bool notAbove = GreaterEqualHeuristic::rankKeyed(rankSteps, keysOf(selected.back()), keys) >= 0;
                verdict = memo.selectedVersion << 1 | notAbove;
            }
            if (verdict & 1) continue;
            selected.pop_back();
        }
        // After every selected item that ranks at least as high: those are newer.
        size_t place = selected.size();
        while (place > 0 && GreaterEqualHeuristic::rankKeyed(rankSteps, keysOf(selected[place - 1]), keys) < 0)
            --place;
        selected.insert(selected.begin() + place, uint32_t(d));
        ++memo.selectedVersion;
    }
    // Merged with the cache, the selected items first on ties; the cached items
    // that fall out are freed before the selected ones are made, so that no more
    // entries of `items` are in use than the cache holds.
    constexpr uint32_t SELECTED = uint32_t(1) << 31;
    std::vector<uint32_t>& merged = memo.merged;
    merged.clear();
    const size_t steps = rankSteps.size();
    size_t s = 0, c = 0;
    while (merged.size() < capacity && (s < selected.size() || c < cache.size())) {
        const bool takeSelected =
            c == cache.size() ||
            (s < selected.size() &&
             GreaterEqualHeuristic::rankKeyed(rankSteps, rankKeys.data() + cache[c] * steps, keysOf(selected[s])) <= 0);
        merged.push_back(takeSelected ? SELECTED | selected[s++] : cache[c++]);
    }
    for (; c < cache.size(); ++c) freeItems.push_back(cache[c]);
    for (uint32_t& entry : merged) {
        if (entry & SELECTED) entry = makeDeferred(deferred[entry & ~SELECTED]);
    }
    cache.swap(merged);
    count = unsigned(std::min<size_t>(capacity, count + deferred.size()));
    ++memo.cacheVersion;
    memo.deferred.clear();
}

// While recording, the item's rank keys are kept (keptKeys); computed at once,
// they let a full cache whose last item ranks higher drop it by one comparison.
void MODEL_GENERATOR::HeuristicPT::offerItem(unsigned a, bool negative, const HeuristicCounters* own,
                                             const HeuristicCounters* complement) {
    if (!recording) {
        insertIntoCache(a, negative, own, complement);
        return;
    }
    SweepMemo& memo = generator->choiceTracking.sweepMemo;
    const GreaterEqualHeuristic heuristic(&generator->heuristicSequence, &generator->combineHeuristicSequence);
    newKeysKnown = 0;
    heuristic.rankKeys(rankSteps, *own, *complement, newKeys.data(), newKeysKnown);
    const uint32_t keys = memo.keyLists.intern(newKeys.data());
    if (keptKeyCount < keptKeys.size()) keptKeys[keptKeyCount++] = keys;
    if (dropsKeys(keys)) return;
    const size_t place = keyedPlace(newKeys.data());
    if (place == NO_PLACE) return;
    twin = NO_ITEM;
    enterCache(makeItem(a, negative, own, complement), place);
}

inline bool MODEL_GENERATOR::HeuristicPT::dropsKeys(uint32_t keyNumber) {
    if (count != capacity || cache.empty()) return false;
    const SweepMemo& memo = generator->choiceTracking.sweepMemo;
    if (keyNumber < memo.belowLast.size()) {
        const uint64_t verdict = memo.belowLast[keyNumber];
        if (verdict >> 1 == memo.cacheVersion) return bool(verdict & 1);
    }
    return ranksBelowLast(keyNumber);
}

bool MODEL_GENERATOR::HeuristicPT::ranksBelowLast(uint32_t keyNumber) {
    SweepMemo& memo = generator->choiceTracking.sweepMemo;
    if (memo.belowLast.size() <= keyNumber) memo.belowLast.resize(memo.keyLists.size(), 0);
    const int* lastKeys = rankKeys.data() + cache.back() * rankSteps.size();
    const bool below = GreaterEqualHeuristic::rankKeyed(rankSteps, lastKeys, memo.keyLists.at(keyNumber)) > 0;
    memo.belowLast[keyNumber] = memo.cacheVersion << 1 | below;
    return below;
}

size_t MODEL_GENERATOR::HeuristicPT::keyedPlace(const int* keys) const {
    const size_t steps = rankSteps.size();
    auto ranksHigher = [&](uint32_t x) {
        return GreaterEqualHeuristic::rankKeyed(rankSteps, rankKeys.data() + x * steps, keys) > 0;
    };
    if (cache.empty() || ranksHigher(cache.back())) return count == capacity ? NO_PLACE : cache.size();
    size_t place = 0;
    while (ranksHigher(cache[place])) ++place;
    return place;
}

bool MODEL_GENERATOR::HeuristicPT::HandlePT(unsigned a, bool negative, unsigned& succeeded, unsigned& failed) {
    MODEL_GENERATOR& g = *generator;
    g.markLookaheadTried(a, negative);
    lastPartner = SweptUnit::NONE;
    lastPartnerMarked = lastPartnerLookahead = false;
    HeuristicCounters* complement = complementaryPT ? &g.complementCounters : nullptr;
    if (!g.lookaheadLiteral(a, negative, *I, &g.lookaheadCounters, complement)) {
        ++failed;
        return g.applyLookaheadResults(*I);
    }
    ++succeeded;
    offerItem(a, negative, &g.lookaheadCounters, complement);

    // Partner: when a has a single supporting rule whose body is true and whose
    // head has one other undefined atom d, "not a" is a lookahead on d as well.
    if (!complementaryPT || negative || g.supportCount[a] != 1) return true;
    uint32_t partnerRule = 0;
    bool partnerFound = false;
    for (uint32_t r : g.headOccurrences[a]) {
        if (g.canSupport(r, a)) {
            partnerRule = r;
            partnerFound = true;
            break;
        }
    }
    if (!partnerFound) return true;
    const RuleState& partner = g.ruleTable.state[partnerRule];
    if (partner.undefinedHead != 2 || !bodyWhollyTrue(partner)) return true;
    unsigned d = 0;
    bool found = false;
    for (const uint32_t* h = g.ruleTable.head(partnerRule); h != g.ruleTable.headEnd(partnerRule); ++h) {
        if (*h != a && I->values[*h] == UNDEFINED) {
            d = *h;
            found = true;
            break;
        }
    }
    if (!found) return true;
    lastPartner = d;
    if (g.lookaheadTried(d, false)) return true;
    g.markLookaheadTried(d, false);
    lastPartnerMarked = true;
    if (g.supportCount[d] != 1) {
        lastPartnerLookahead = true;
        if (g.lookaheadLiteral(d, false, *I, nullptr, &g.lookaheadCounters)) {
            ++succeeded;
        } else {
            ++failed;
            if (!g.applyLookaheadResults(*I)) return false;
        }
    }
    offerItem(d, false, &g.complementCounters, &g.lookaheadCounters);
    return true;
}

int MODEL_GENERATOR::HeuristicPT::rankItems(uint32_t x, uint32_t y) {
    const GreaterEqualHeuristic heuristic(&generator->heuristicSequence, &generator->combineHeuristicSequence);
    if (!complementaryPT) return heuristic.rank(items[x].ownCounters, items[y].ownCounters);
    const size_t steps = rankSteps.size();
    return heuristic.rank(rankSteps, items[x], rankKeys.data() + x * steps, items[y], rankKeys.data() + y * steps);
}

// Ranks a new item into the cache. Where the comparisons need no item for it (its
// rank keys decide, or its own record does without complements), the item is
// made only when it enters the cache, and its rank keys only as far as needed.
void MODEL_GENERATOR::HeuristicPT::insertIntoCache(unsigned a, bool negative, const HeuristicCounters* own,
                                                   const HeuristicCounters* complement) {
    const GreaterEqualHeuristic heuristic(&generator->heuristicSequence, &generator->combineHeuristicSequence);
    newKeysKnown = 0;
    twin = NO_ITEM;
    uint32_t position = NO_ITEM;
    if (complementaryPT && !keysDecide) position = makeItem(a, negative, own, complement);
    // The cached item x ranks higher than the new one. Where keys decide, items of
    // the same counters tie (many candidates of a symmetric program do), and the
    // new item takes its keys from such a twin.
    auto ranksHigher = [&](uint32_t x) {
        if (position != NO_ITEM) return rankItems(x, position) > 0;
        if (!complementaryPT) return heuristic.rank(items[x].ownCounters, *own) > 0;
        if (items[x].ownCounters.sameEvents(*own) && items[x].complement.sameEvents(*complement)) {
            twin = x;
            return false;
        }
        return heuristic.rankAgainst(rankSteps, rankKeys.data() + x * rankSteps.size(), *own, *complement,
                                     newKeys.data(), newKeysKnown) > 0;
    };
    size_t place = 0;
    if (cache.empty() || ranksHigher(cache.back())) {
        if (count == capacity) {
            if (position != NO_ITEM) freeItems.push_back(position);
            return;
        }
        place = cache.size();
    } else {
        while (ranksHigher(cache[place])) ++place;
    }
    if (position == NO_ITEM) position = makeItem(a, negative, own, complement);
    enterCache(position, place);
}

void MODEL_GENERATOR::HeuristicPT::enterCache(uint32_t position, size_t place) {
    const bool appended = place == cache.size();
    cache.insert(cache.begin() + place, position);
    ++generator->choiceTracking.sweepMemo.cacheVersion;
    if (!appended && count == capacity) {
        freeItems.push_back(cache.back());
        cache.pop_back();
    } else {
        ++count;
    }
}

// A kept-back item, made straight from its standing records.
uint32_t MODEL_GENERATOR::HeuristicPT::makeDeferred(const SweepMemo::DeferredItem& deferred) {
    const size_t steps = rankSteps.size();
    MODEL_GENERATOR& g = *generator;
    const uint32_t position = acquireItem();
    HeuristicItem& item = items[position];
    item.atom = GATOM(deferred.atom);
    item.negative = deferred.negative;
    item.hasComplement = true;
    item.combined.clear();
    for (auto [counters, record] :
         {std::pair{&item.ownCounters, deferred.own}, std::pair{&item.complement, deferred.complement}}) {
        // A new item takes the cost levels of the lookaheads' counters first.
        if (counters->heurCost.levels() != g.counters.heurCost.levels()) *counters = g.counters;
        setFromRecord(*counters, g.choiceTracking.lookaheadEvents[record], *I);
    }
    std::copy_n(g.choiceTracking.sweepMemo.keyLists.at(deferred.keys), steps, rankKeys.begin() + position * steps);
    return position;
}

uint32_t MODEL_GENERATOR::HeuristicPT::makeItem(unsigned a, bool negative, const HeuristicCounters* own,
                                                const HeuristicCounters* complement) {
    const uint32_t position = acquireItem();
    HeuristicItem& item = items[position];
    item.atom = GATOM(a);
    item.negative = negative;
    item.ownCounters = *own;
    item.hasComplement = complement != nullptr;
    // Assigned in place: a conditional expression would copy through a temporary.
    if (complement)
        item.complement = *complement;
    else
        item.complement = HeuristicCounters();
    item.combined.clear();
    if (complementaryPT) {
        const size_t steps = rankSteps.size();
        if (twin != NO_ITEM) {
            std::copy_n(rankKeys.begin() + twin * steps, steps, rankKeys.begin() + position * steps);
        } else {
            const GreaterEqualHeuristic heuristic(&generator->heuristicSequence, &generator->combineHeuristicSequence);
            heuristic.rankKeys(rankSteps, *own, *complement, newKeys.data(), newKeysKnown);
            std::copy(newKeys.begin(), newKeys.end(), rankKeys.begin() + position * steps);
        }
    }
    return position;
}

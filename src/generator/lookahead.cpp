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

void MODEL_GENERATOR::clearLookaheadMarks() {
    for (unsigned a : lookaheadTouched) {
        lookaheadTriedPositive[a] = lookaheadTriedNegative[a] = 0;
        binaryOccurrencesNegative[a] = binaryOccurrencesPositive[a] = 0;
    }
    lookaheadTouched.clear();
}

void MODEL_GENERATOR::touchLookaheadMarks(unsigned a) {
    if (!lookaheadTriedPositive[a] && !lookaheadTriedNegative[a] && !binaryOccurrencesNegative[a] &&
        !binaryOccurrencesPositive[a])
        lookaheadTouched.push_back(a);
}

// Counts the rules and constraints that shrink to one open literal once a is decided.
void MODEL_GENERATOR::initialiseBinaryClauseOccurrences(unsigned a, bool negativeSide, const GINTERPRET& I) {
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
    if (found == 0) return;
    touchLookaheadMarks(a);
    (negativeSide ? binaryOccurrencesPositive : binaryOccurrencesNegative)[a] += found;
}

// ---- lookaheads ----

bool MODEL_GENERATOR::Lookahead(unsigned a, bool negative, bool asTrue, GINTERPRET& I) {
    I.trail.emplace_back(-1, UNDEFINED);
    I.costTrail.emplace_back(-1, 0);
    ++level;
    counters.clear();
    if (negative) {
        assign(I, a, FALSE);
    } else if (asTrue) {
        assign(I, a, TRUE_FROM_UNDEFINED);
        if (inDisjunctiveCycle(a)) bump(counters.dTrueAtom);
    } else {
        assign(I, a, MUST_BE_TRUE);
    }
    const bool ok = Propagate(I);
    if (counters.hasCosts()) counters.heurCost.assign(I.cost);
    --level;
    undoTrailToMark(I);
    ruleCounterStack.undoTo(level);
    supportCountStack.undoTo(level);
    aggregateStack.undoTo(level);
    if (ok) return false;
    lookaheadQueue.push(negative ? MUST_BE_TRUE : FALSE, a);
    return true;
}

bool MODEL_GENERATOR::lookaheadLiteral(unsigned a, bool negative, GINTERPRET& I, HeuristicCounters* own,
                                       HeuristicCounters* complement) {
    const size_t chosenLength = chosenTrueAtoms.size();
    bool ok = true;
    if (own) {
        ++lookaheadsPerformed;
        if (Lookahead(a, negative, !negative, I)) {
            ++inconsistentLookaheads;
            ok = false;
        } else {
            *own = counters;
        }
    }
    if (complement && ok) {
        ++lookaheadsPerformed;
        if (Lookahead(a, !negative, false, I)) {
            ++inconsistentLookaheads;
            ok = false;
        } else {
            *complement = counters;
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
            if (v == UNDEFINED) assign(I, e.atom, FALSE);
        } else {
            conflict = v == FALSE;
            if (v == UNDEFINED) assign(I, e.atom, MUST_BE_TRUE);
        }
        if (conflict) {
            lookaheadQueue.clear();
            propagationQueue.clear();
            return false;
        }
    }
    return Propagate(I);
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
    while (!cache.empty()) dropFront();
    count = 0;
    exhausted = false;
    negativeMode = negativePT;
    if (complementaryPT) {
        const GreaterEqualHeuristic heuristic(&g->heuristicSequence, &g->combineHeuristicSequence);
        heuristic.decode(rankSteps);
    }
}

bool MODEL_GENERATOR::HeuristicPT::init() {
    for (;;) {
        generator->clearLookaheadMarks();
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

bool MODEL_GENERATOR::HeuristicPT::createPTs() {
    MODEL_GENERATOR& g = *generator;
    count = 0;
    bool choicePointCounted = false;
    for (;;) {
        unsigned succeeded = 0, failed = 0;
        // Below the root only literals with at least the average number of
        // binary-clause occurrences are looked ahead; the counts accumulate over
        // the passes of one sweep.
        uint64_t threshold = 0;
        if (g.level > 1) {
            uint64_t sum = 0, candidates = 0;
            for (unsigned a = 0; a < g.atomCount; ++a) {
                if (g.positiveCandidate(a, *I, negativeMode) && !g.lookaheadTriedPositive[a]) {
                    g.initialiseBinaryClauseOccurrences(a, false, *I);
                    sum += g.binaryOccurrencesNegative[a] + g.binaryOccurrencesPositive[a];
                    ++candidates;
                }
                if (g.negativeCandidate(a, *I, negativeMode) && !g.lookaheadTriedNegative[a]) {
                    g.initialiseBinaryClauseOccurrences(a, true, *I);
                    sum += g.binaryOccurrencesNegative[a] + g.binaryOccurrencesPositive[a];
                    ++candidates;
                }
            }
            if (candidates != 0) threshold = sum > 0 && sum < candidates ? 1 : sum / candidates;
        }
        for (unsigned a = 0; a < g.atomCount; ++a) {
            for (bool negative : {false, true}) {
                const bool candidate = negative ? g.negativeCandidate(a, *I, negativeMode) && !g.lookaheadTriedNegative[a]
                                                : g.positiveCandidate(a, *I, negativeMode) && !g.lookaheadTriedPositive[a];
                if (!candidate) continue;
                if (uint64_t(g.binaryOccurrencesNegative[a]) + g.binaryOccurrencesPositive[a] < threshold) continue;
                if (!choicePointCounted) {
                    ++g.choicePoints;
                    choicePointCounted = true;
                }
                if (!HandlePT(a, negative, succeeded, failed)) return false;
            }
        }
        if (succeeded > 0 || failed == 0) return true;
    }
}

bool MODEL_GENERATOR::HeuristicPT::HandlePT(unsigned a, bool negative, unsigned& succeeded, unsigned& failed) {
    MODEL_GENERATOR& g = *generator;
    g.touchLookaheadMarks(a);
    (negative ? g.lookaheadTriedNegative : g.lookaheadTriedPositive)[a] = 1;
    HeuristicCounters* complement = complementaryPT ? &g.complementCounters : nullptr;
    if (!g.lookaheadLiteral(a, negative, *I, &g.lookaheadCounters, complement)) {
        ++failed;
        return g.applyLookaheadResults(*I);
    }
    ++succeeded;
    insertIntoCache(a, negative, &g.lookaheadCounters, complement);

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
    if (!found || g.lookaheadTriedPositive[d]) return true;
    g.touchLookaheadMarks(d);
    g.lookaheadTriedPositive[d] = 1;
    if (g.supportCount[d] != 1) {
        if (g.lookaheadLiteral(d, false, *I, nullptr, &g.lookaheadCounters)) {
            ++succeeded;
        } else {
            ++failed;
            if (!g.applyLookaheadResults(*I)) return false;
        }
    }
    insertIntoCache(d, false, &g.complementCounters, &g.lookaheadCounters);
    return true;
}

int MODEL_GENERATOR::HeuristicPT::rankItems(uint32_t x, uint32_t y) {
    const GreaterEqualHeuristic heuristic(&generator->heuristicSequence, &generator->combineHeuristicSequence);
    if (!complementaryPT) return heuristic.rank(items[x].ownCounters, items[y].ownCounters);
    const size_t steps = rankSteps.size();
    return heuristic.rank(rankSteps, items[x], rankKeys.data() + x * steps, items[y], rankKeys.data() + y * steps);
}

void MODEL_GENERATOR::HeuristicPT::insertIntoCache(unsigned a, bool negative, const HeuristicCounters* own,
                                                   const HeuristicCounters* complement) {
    const uint32_t position = acquireItem();
    HeuristicItem& item = items[position];
    item.atom = GATOM(a);
    item.negative = negative;
    item.ownCounters = *own;
    item.hasComplement = complement != nullptr;
    item.complement = complement ? *complement : HeuristicCounters();
    item.combined.clear();
    if (complementaryPT) {
        const GreaterEqualHeuristic heuristic(&generator->heuristicSequence, &generator->combineHeuristicSequence);
        heuristic.rankKeys(rankSteps, item, rankKeys.data() + position * rankSteps.size());
    }
    if (cache.empty() || rankItems(cache.back(), position) > 0) {
        if (count < capacity) {
            cache.push_back(position);
            ++count;
        } else {
            freeItems.push_back(position);
        }
        return;
    }
    auto place = cache.begin();
    while (rankItems(*place, position) > 0) ++place;
    cache.insert(place, position);
    if (count == capacity) {
        freeItems.push_back(cache.back());
        cache.pop_back();
    } else {
        ++count;
    }
}

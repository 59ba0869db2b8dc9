// Unfounded-set propagation on cyclic head-cycle-free components. Support counting
// misses atoms whose only support runs in a circle through their own component.
// For one component at a time the step finds the atoms that cannot be derived from
// outside the component through rules that are still usable; each of them that is
// not FALSE is unfounded and becomes FALSE, in the order of the component's atoms.
// An unfounded atom that is already true or must-be-true is a conflict.
//
// The support found is kept between steps as source pointers (see
// unfounded_set_sources.h): propagation doubts the sources that stop being
// usable, and a step settles the doubts and looks for new sources only among the
// atoms that lost theirs.
// The atoms it finds unfounded are exactly those a computation of the component's
// support from scratch would find.
#include <algorithm>
#include <cassert>

#include "generator/model_generator.h"

namespace {

bool trueOrMustBeTrue(TruthValue v) { return isTrue(v) || v == MUST_BE_TRUE; }

}  // namespace

bool MODEL_GENERATOR::hasTrueHeadOutsideComponent(uint32_t r, unsigned c, const GINTERPRET& I) const {
    const RuleState& state = ruleTable.state[r];
    // A rule of a single head atom, which lies in c, has none outside.
    if (ruleTable.headSize(r) == 1 || (!(state.satisfied & 2) && state.mbtHead == 0)) return false;
    for (const uint32_t* h = ruleTable.head(r); h != ruleTable.headEnd(r); ++h) {
        if (components.of(*h) != int(c) && trueOrMustBeTrue(I.values[*h])) return true;
    }
    return false;
}

// Whether a head atom of rule r other than x is true or must-be-true.
[[gnu::always_inline]] inline bool MODEL_GENERATOR::hasOtherTrueHead(uint32_t r, unsigned x, const GINTERPRET& I) const {
    for (const uint32_t* h = ruleTable.head(r); h != ruleTable.headEnd(r); ++h) {
        if (*h != x && trueOrMustBeTrue(I.values[*h])) return true;
    }
    return false;
}

// ---- source pointers ----

// Before a run every atom of a cyclic head-cycle-free component is without source.
void MODEL_GENERATOR::resetUnfoundedSetSources() {
    if (!gusActive) return;
    UnfoundedSetSources& s = sources;
    const unsigned componentCount = components.count();
    const uint32_t ruleCount = uint32_t(ruleTable.state.size());
    auto tracked = [&](unsigned a) {
        return components.of(a) >= 0 && components.isCyclicHCF(unsigned(components.of(a))) &&
               !isAggregateAtom(a);
    };
    if (s.regionStart.empty()) {
        s.regionStart.resize(componentCount);
        for (unsigned c = 0; c < componentCount; ++c)
            s.regionStart[c] = uint32_t(components.membersBegin(c) - components.membersBegin(0));
        const size_t members = size_t(components.membersEnd(componentCount - 1) - components.membersBegin(0));
        s.dirty.assign(members, 0);
        s.doubted.assign(members, 0);
        s.parked.assign(members, 0);
        s.waitingCount.assign(ruleCount, 0);
        s.waitingRound.assign(ruleCount, 0);
        s.waitingRank.assign(ruleCount, 0);
        s.round = 0;
        s.sharesHead.assign(atomCount, 0);
        std::vector<uint32_t> trackedCount(ruleCount, 0);
        for (uint32_t r = 0; r < ruleCount; ++r) {
            for (const uint32_t* b = ruleTable.headEnd(r); b != ruleTable.positiveEnd(r); ++b)
                trackedCount[r] += tracked(*b);
        }
        s.trackedPositiveBody.allocate(trackedCount);
        s.internalOccurrenceHead.assign(positiveBodyOccurrences.offset(atomCount), 0);
        for (unsigned b = 0; b < atomCount; ++b) {
            const int c = components.of(b);
            for (uint32_t p = positiveBodyOccurrences.offset(b); p != positiveBodyInternalEnd[b]; ++p) {
                const uint32_t r = *positiveBodyOccurrences.at(p);
                const uint32_t* h = ruleTable.head(r);
                while (components.of(*h) != c) ++h;
                s.internalOccurrenceHead[p] = *h;
            }
        }
        for (uint32_t r = 0; r < ruleCount; ++r) {
            for (const uint32_t* b = ruleTable.headEnd(r); b != ruleTable.positiveEnd(r); ++b) {
                if (tracked(*b)) s.trackedPositiveBody.place(trackedCount[r]++, *b);
            }
        }
        for (uint32_t r = 0; r < ruleCount; ++r) {
            if (ruleTable.headSize(r) < 2) continue;
            for (const uint32_t* y = ruleTable.head(r); y != ruleTable.headEnd(r); ++y) {
                for (const uint32_t* h = ruleTable.head(r); h != ruleTable.headEnd(r); ++h) {
                    if (*h != *y && tracked(*h)) s.sharesHead[*y] = 1;
                }
            }
        }
    }
    s.source.assign(atomCount, UnfoundedSetSources::NO_SOURCE);
    s.rank.assign(atomCount, 0);
    s.state.assign(atomCount, UnfoundedSetSources::UNTRACKED);
    s.sourceCount.assign(ruleCount, 0);
    s.dirtyCount.assign(componentCount, 0);
    s.doubtedCount.assign(componentCount, 0);
    s.isDoubted.assign(atomCount, 0);
    s.parkedSize.assign(componentCount, 0);
    s.parkedCount.assign(componentCount, 0);
    for (unsigned a = 0; a < atomCount; ++a) {
        if (tracked(a)) markDirty(unsigned(components.of(a)), a);
    }
}

void MODEL_GENERATOR::markDirty(unsigned c, unsigned x) {
    UnfoundedSetSources& s = sources;
    s.state[x] = UnfoundedSetSources::DIRTY;
    s.dirty[s.regionStart[c] + s.dirtyCount[c]++] = x;
}

void MODEL_GENERATOR::parkUnsourcedAtom(unsigned c, unsigned x) {
    UnfoundedSetSources& s = sources;
    s.state[x] = UnfoundedSetSources::PARKED;
    s.parked[s.regionStart[c] + s.parkedSize[c]++] = x;
    setCounter(s.parkedCount[c], s.parkedCount[c] + 1);
}

void MODEL_GENERATOR::giveSource(unsigned x, uint32_t r, uint32_t rank) {
    UnfoundedSetSources& s = sources;
    s.source[x] = r;
    s.rank[x] = rank;
    s.state[x] = UnfoundedSetSources::SOURCED;
    ++s.sourceCount[r];
}

// Whether rule r, whose body is not false, can be x's source in place of `old` at
// x's rank: no other head atom of r is true or must-be-true, and its positive body
// atoms in x's component c have sources of lower rank. The sources of those atoms
// do not run through x, so the new one closes no cycle. A rule whose unusability
// propagation has not reached yet may be taken: the propagation withdraws it when
// it gets there.
[[gnu::always_inline]] inline bool MODEL_GENERATOR::canReplaceSource(uint32_t r, uint32_t old, unsigned x, int c, const GINTERPRET& I) const {
    const UnfoundedSetSources& s = sources;
    if (r == old) return false;
    if (ruleTable.headSize(r) > 1 && hasOtherTrueHead(r, x, I)) return false;
    for (uint32_t b : s.trackedPositiveBody[r]) {
        if (components.of(b) != c) continue;
        if (s.state[b] != UnfoundedSetSources::SOURCED || s.rank[b] >= s.rank[x]) return false;
    }
    return true;
}

// x's source stopped being usable. x keeps a source, and its rank, if another of
// its rules can take over next to it; else it is dirty, and the atoms whose
// sources run through it are passed on by spreadLostSources.
[[gnu::always_inline]] inline void MODEL_GENERATOR::loseSource(unsigned x, const GINTERPRET& I) {
    UnfoundedSetSources& s = sources;
    const uint32_t old = s.source[x];
    --s.sourceCount[old];
    const int c = components.of(x);
    for (uint32_t r : headOccurrences[x]) {
        // Most rules of an atom that lost its source have a false body.
        if ((ruleTable.state[r].satisfied & 1) == 0 && canReplaceSource(r, old, x, c, I)) {
            s.source[x] = r;
            ++s.sourceCount[r];
            return;
        }
    }
    s.source[x] = UnfoundedSetSources::NO_SOURCE;
    markDirty(unsigned(c), x);
    s.lost.push_back(x);
}

// The atoms whose sources use a lost atom in their positive body lose theirs too.
void MODEL_GENERATOR::spreadLostSources(const GINTERPRET& I) {
    UnfoundedSetSources& s = sources;
    while (!s.lost.empty()) {
        const unsigned b = s.lost.back();
        s.lost.pop_back();
        for (uint32_t p = positiveBodyOccurrences.offset(b); p != positiveBodyInternalEnd[b]; ++p) {
            const uint32_t r = *positiveBodyOccurrences.at(p);
            if (s.sourceCount[r] == 0) continue;
            const unsigned h = s.internalOccurrenceHead[p];
            if (s.source[h] == r) loseSource(h, I);
        }
    }
}

// x's source stopped being usable: the next step on its component decides.
void MODEL_GENERATOR::doubtSource(unsigned x) {
    UnfoundedSetSources& s = sources;
    if (s.isDoubted[x]) return;
    s.isDoubted[x] = 1;
    const unsigned c = unsigned(components.of(x));
    s.doubted[s.regionStart[c] + s.doubtedCount[c]++] = x;
}

// The body of rule r became false: its head atoms whose source it is are doubted.
void MODEL_GENERATOR::withdrawSources(uint32_t r) {
    for (const uint32_t* h = ruleTable.head(r); h != ruleTable.headEnd(r); ++h) {
        if (sources.source[*h] == r) doubtSource(*h);
    }
}

// Head atom a became true or must-be-true: the other head atoms (which lie in
// other components) whose source is a rule with a in the head are doubted.
void MODEL_GENERATOR::headAtomBecameTrue(unsigned a) {
    for (uint32_t r : headOccurrences[a]) {
        if (sources.sourceCount[r] == 0) continue;
        for (const uint32_t* h = ruleTable.head(r); h != ruleTable.headEnd(r); ++h) {
            if (*h != a && sources.source[*h] == r) doubtSource(*h);
        }
    }
}

// The doubted atoms of component c whose sources are still not usable lose them.
void MODEL_GENERATOR::settleDoubtedSources(unsigned c, const GINTERPRET& I) {
    UnfoundedSetSources& s = sources;
    const uint32_t start = s.regionStart[c];
    for (uint32_t i = 0; i < s.doubtedCount[c]; ++i) {
        const unsigned x = s.doubted[start + i];
        s.isDoubted[x] = 0;
        // A loss passed on from an atom settled before may have dealt with x.
        if (s.state[x] != UnfoundedSetSources::SOURCED) continue;
        const uint32_t r = s.source[x];
        if ((ruleTable.state[r].satisfied & 1) || (ruleTable.headSize(r) > 1 && hasOtherTrueHead(r, x, I))) {
            loseSource(x, I);
            spreadLostSources(I);
        }
    }
    s.doubtedCount[c] = 0;
}

// ---- the step ----

bool MODEL_GENERATOR::computeGUS(unsigned c, GINTERPRET& I) {
    UnfoundedSetSources& s = sources;
    const uint32_t start = s.regionStart[c];
    if (s.doubtedCount[c] != 0) settleDoubtedSources(c, I);
    // Parked atoms whose parking the search has undone are dirty again.
    assert(s.parkedSize[c] >= s.parkedCount[c]);
    while (s.parkedSize[c] > s.parkedCount[c]) markDirty(c, s.parked[start + --s.parkedSize[c]]);

    s.candidates.clear();
    for (uint32_t i = 0; i < s.dirtyCount[c]; ++i) {
        const unsigned x = s.dirty[start + i];
        if (I.values[x] == FALSE)
            parkUnsourcedAtom(c, x);
        else
            s.candidates.push_back(x);
    }
    s.dirtyCount[c] = 0;
    if (s.candidates.empty()) return true;
    propagateGUSSupport(c, I);

    // The candidates left without a source are unfounded.
    s.candidates.erase(std::remove_if(s.candidates.begin(), s.candidates.end(),
                                      [&](unsigned x) { return s.state[x] == UnfoundedSetSources::SOURCED; }),
                       s.candidates.end());
    // The component's atoms in the graph's order, which is ascending atom index.
    std::sort(s.candidates.begin(), s.candidates.end());
    for (size_t i = 0; i < s.candidates.size(); ++i) {
        const unsigned x = s.candidates[i];
        if (trueOrMustBeTrue(I.values[x])) {
            for (size_t j = i; j < s.candidates.size(); ++j) markDirty(c, s.candidates[j]);
            return false;
        }
        assign(I, x, FALSE);
        parkUnsourcedAtom(c, x);
    }
    return true;
}

// Gives sources to the candidates of component c that can be derived from outside
// c: first through rules whose positive body needs no candidate, then, counting
// down each waiting rule's candidates in its body, through the atoms found so.
void MODEL_GENERATOR::propagateGUSSupport(unsigned c, const GINTERPRET& I) {
    UnfoundedSetSources& s = sources;
    if (++s.round == 0) {
        std::fill(s.waitingRound.begin(), s.waitingRound.end(), 0);
        s.round = 1;
    }
    // Every candidate given a source is passed on below and counts down the rules
    // waiting for it, so the counts are taken while all candidates are still
    // dirty: the sources found here are noted first and given afterwards.
    s.sourced.clear();
    for (unsigned x : s.candidates) {
        for (uint32_t r : headOccurrences[x]) {
            if (ruleTable.state[r].satisfied & 1) continue;
            if (ruleTable.headSize(r) > 1 && hasTrueHeadOutsideComponent(r, c, I)) continue;
            uint32_t waiting = 0, rank = 0;
            for (uint32_t b : s.trackedPositiveBody[r]) {
                if (components.of(b) != int(c)) continue;
                if (s.state[b] == UnfoundedSetSources::DIRTY)
                    ++waiting;
                else if (s.state[b] == UnfoundedSetSources::SOURCED)
                    rank = std::max(rank, s.rank[b]);
            }
            if (waiting == 0) {
                s.source[x] = r;
                s.rank[x] = rank + 1;
                s.sourced.push_back(x);
                break;
            }
            s.waitingRound[r] = s.round;
            s.waitingCount[r] = waiting;
            s.waitingRank[r] = rank;
        }
    }
    for (unsigned x : s.sourced) giveSource(x, s.source[x], s.rank[x]);
    while (!s.sourced.empty()) {
        const unsigned b = s.sourced.back();
        s.sourced.pop_back();
        for (uint32_t p = positiveBodyOccurrences.offset(b); p != positiveBodyInternalEnd[b]; ++p) {
            const uint32_t r = *positiveBodyOccurrences.at(p);
            if (s.waitingRound[r] != s.round) continue;
            s.waitingRank[r] = std::max(s.waitingRank[r], s.rank[b]);
            if (--s.waitingCount[r] != 0) continue;
            const unsigned h = s.internalOccurrenceHead[p];
            if (s.state[h] != UnfoundedSetSources::SOURCED) {
                giveSource(h, r, s.waitingRank[r] + 1);
                s.sourced.push_back(h);
            }
        }
    }
}

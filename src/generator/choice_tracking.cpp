// The upkeep of ChoiceTracking (choice_tracking.h): taking in the search's
// changes from the trail, stamping their neighbourhoods, re-testing candidacy,
// the cached binary-clause counts and the records of lookaheads.
#include <algorithm>

#include "core/exit_routines.h"
#include "core/option_cells.h"
#include "generator/model_generator.h"

// Keeps per-atom stamps, cached counts and lookahead records in step with the interpretation's
// trail. Atoms of undone and of new trail entries gather in changedAtoms; syncChoiceTracking then
// advances the epoch and stamps what lies next to them, and a cached value older than its atom's
// stamp is computed again when asked for. Resetting comes first, as it sizes the arrays the rest
// index; noteSearchUndo needs the trail before its entries are popped, and synchronisation must
// precede the reads. Two storage classes serve this: interned lists of rank keys, and chained
// chunks holding footprint entries.
void MODEL_GENERATOR::resetChoiceTracking() {
    ChoiceTracking& t = choiceTracking;
    t.active = optHeuristics != 0;
    t.reuseLookaheads = t.active && aggregateAtoms.empty() && weakConstraintTable.counts.empty() && !gusActive;
    t.seenTrailLength = 0;
    t.changedAtoms.clear();
    if (!t.active) return;
    // One pass over every atom, rule and constraint literal: with 100 atoms, 400 rule entries and
    // 50 constraint entries, stamping may spend 550 steps.
    t.stampBudget = atomCount + ruleTable.atoms.size() + constraintTable.atoms.size();
    t.atomStamp.resize(atomCount);
    t.ruleStamp.resize(ruleTable.state.size());
    t.constraintStamp.resize(constraintTable.counts.size());
    t.supportStamp.resize(atomCount);
    t.candidacy.resize(atomCount);
    t.candidacyStamp.resize(atomCount);
    t.maybeCandidates.assign(atomCount);
    t.binaryStamp.resize(2 * size_t(atomCount));
    t.binaryCounts.resize(2 * size_t(atomCount));
    t.lookaheads.resize(t.reuseLookaheads ? 3 * size_t(atomCount) : 0);
    t.lookaheadEvents.resize(t.lookaheads.size());
    t.recordsChanged.resize(t.reuseLookaheads ? atomCount : 0);
    if (t.reuseLookaheads) t.footprints.assign(atomCount, t.lookaheads.size());
    t.recordsStood = t.recordsFell = 0;
    t.keptThreshold.sides.assign(t.reuseLookaheads ? atomCount : 0, 0);
    t.keptThreshold.sweep = 0;
    // A few dozen footprint atoms per atom on average.
    t.footprintLimit = std::min<size_t>(32 * size_t(atomCount) + 65536, UINT32_MAX / 4);
    t.entriesAfterCompaction = 0;
    // resize leaves elements that already existed as they were, so this call is what clears stamps
    // and records kept from before the reset.
    restartEpochs();
}

// Forgets every stamp and record: the next synchronisation re-tests every atom.
void MODEL_GENERATOR::restartEpochs() {
    ChoiceTracking& t = choiceTracking;
    // Zero means "never" in every stamp array. syncChoiceTracking increments before it stamps, so
    // the first epoch in use is 1 and no cleared stamp equals it.
    t.epoch = 0;
    t.refreshAll = true;
    std::fill(t.atomStamp.begin(), t.atomStamp.end(), 0);
    std::fill(t.ruleStamp.begin(), t.ruleStamp.end(), 0);
    std::fill(t.constraintStamp.begin(), t.constraintStamp.end(), 0);
    std::fill(t.supportStamp.begin(), t.supportStamp.end(), 0);
    std::fill(t.binaryStamp.begin(), t.binaryStamp.end(), 0);
    std::fill(t.candidacyStamp.begin(), t.candidacyStamp.end(), 0);
    std::fill(t.lookaheads.begin(), t.lookaheads.end(), LookaheadRecord{});
    std::fill(t.recordsChanged.begin(), t.recordsChanged.end(), 0);
    // The fill above put every version back to 0, so entries left in the lists could match the
    // records made next; they have to go too.
    t.footprints.clear();
    t.entriesAfterCompaction = 0;
    t.sweepMemo.valid = false;
    t.keptThreshold.valid = false;
}

// ---- the search's changes ----

void MODEL_GENERATOR::noteSearchUndo(const GINTERPRET& I) {
    ChoiceTracking& t = choiceTracking;
    if (!t.active) return;
    // A negative trail entry marks where a level begins. The walk stops just above the topmost
    // one, and the entries from there on are those being undone.
    size_t mark = I.trail.size();
    while (mark > 0 && I.trail[mark - 1].first >= 0) --mark;
    if (mark == 0) return;
    --mark;
    // Entries not yet seen were made and are undone between two synchronisations:
    // together they change nothing.
    const size_t seen = std::min(t.seenTrailLength, I.trail.size());
    // With the mark at 6, a trail of 10 and 8 entries seen, only the atom at 7 is noted; those at
    // 8 and 9 were never reported.
    for (size_t p = mark + 1; p < seen; ++p) t.changedAtoms.push_back(unsigned(I.trail[p].first));
    // Lowered to the mark, so that whatever is later written at these positions is read as new.
    t.seenTrailLength = std::min(t.seenTrailLength, mark);
}

// Changes are gathered first and stamped under one new epoch, so a rule or constraint shared by
// several changed atoms is expanded once.
void MODEL_GENERATOR::syncChoiceTracking(const GINTERPRET& I) {
    ChoiceTracking& t = choiceTracking;
    if (!t.active) return;
    for (size_t p = t.seenTrailLength; p < I.trail.size(); ++p) {
        if (I.trail[p].first >= 0) t.changedAtoms.push_back(unsigned(I.trail[p].first));
    }
    t.seenTrailLength = I.trail.size();
    // Without a change the epoch stays put, and everything cached under it remains current.
    if (t.changedAtoms.empty() && !t.refreshAll) return;
    // Another increment would wrap to 0 and break every "older than" comparison. Restarting sets
    // refreshAll, so the loop below is skipped and all atoms are stamped.
    if (t.epoch == UINT32_MAX) restartEpochs();
    ++t.epoch;
    // One budget is shared by all the changed atoms of this synchronisation, not granted to each.
    size_t budget = t.stampBudget;
    for (size_t i = 0; i < t.changedAtoms.size() && !t.refreshAll; ++i) {
        if (!stampNeighbourhood(t.changedAtoms[i], budget)) t.refreshAll = true;
    }
    t.changedAtoms.clear();
    if (!t.refreshAll) return;
    t.refreshAll = false;
    // The fill below bypasses stampAtoms, which would have listed the atoms in stampedSince and
    // stale. Without those lists neither structure can be brought up to date, so both are dropped.
    t.sweepMemo.valid = false;
    t.keptThreshold.valid = false;
    std::fill(t.atomStamp.begin(), t.atomStamp.end(), t.epoch);
    // Every footprint is stamped: every record falls.
    for (LookaheadRecord& record : t.lookaheads) record.fallen = true;
    t.footprints.clear();
    t.maybeCandidates.setAll(atomCount);
}

// Stamps every atom next to x (see choice_tracking.h); false when that would cost
// more than `budget` steps, of which it uses what it needs.
bool MODEL_GENERATOR::stampNeighbourhood(unsigned x, size_t& budget) {
    ChoiceTracking& t = choiceTracking;
    const Epoch epoch = t.epoch;
    // Compares before subtracting because the budget is unsigned; a refused request leaves it
    // unchanged.
    auto spend = [&](size_t steps) {
        if (steps > budget) return false;
        budget -= steps;
        return true;
    };
    auto stampAtoms = [&](const uint32_t* first, const uint32_t* last) {
        if (!spend(size_t(last - first))) return false;
        SweepMemo& memo = t.sweepMemo;
        KeptThreshold& kept = t.keptThreshold;
        for (const uint32_t* a = first; a != last; ++a) {
            // Both tests read the old stamp, so they must come before it is overwritten. With a
            // memo of epoch 5 and an atom stamped at 3, a stamp at 7 lists the atom; the next one
            // finds 7 > 5 and does not list it twice.
            if (memo.valid && t.atomStamp[*a] <= memo.epoch) memo.stampedSince.push_back(*a);
            if (kept.valid && t.atomStamp[*a] <= kept.epoch) kept.stale.push_back(*a);
            // Once records are given up their vectors are empty, so this must not run then.
            if (t.reuseLookaheads) t.footprints.stamp(*a, t.lookaheads, t.recordsChanged, epoch);
            t.atomStamp[*a] = epoch;
            t.maybeCandidates.set(*a, true);
        }
        return true;
    };
    auto stampRule = [&](uint32_t r) {
        if (!spend(1)) return false;
        if (t.ruleStamp[r] == epoch) return true;
        t.ruleStamp[r] = epoch;
        // Head and body lie side by side, so one range from the head's start to the body's end
        // covers the whole rule.
        return stampAtoms(ruleTable.head(r), ruleTable.bodyEnd(r));
    };
    // The rules with h in the head: those whose support of h x may have changed.
    auto stampSupportOf = [&](unsigned h) {
        if (t.supportStamp[h] == epoch) return true;
        t.supportStamp[h] = epoch;
        for (uint32_t r : headOccurrences[h]) {
            if (!stampRule(r)) return false;
        }
        return true;
    };
    // Stamped by itself first, since x may occur in no rule or constraint.
    if (!stampAtoms(&x, &x + 1)) return false;
    for (Range list : {headOccurrences[x], positiveBodyOccurrences[x], negativeBodyOccurrences[x]}) {
        for (uint32_t r : list) {
            if (!stampRule(r)) return false;
            if (!t.reuseLookaheads) continue;
            // The heads are walked even if the rule was already stamped in this epoch: it may have
            // been reached through stampSupportOf, which does not follow the rule's other heads.
            // supportStamp keeps repeated visits cheap.
            for (const uint32_t* h = ruleTable.head(r); h != ruleTable.headEnd(r); ++h) {
                if (!stampSupportOf(*h)) return false;
            }
        }
    }
    if (!t.reuseLookaheads) return true;
    for (ConstraintRange list : {positiveConstraintOccurrences[x], negativeConstraintOccurrences[x]}) {
        for (const ConstraintOccurrence& o : list) {
            const uint32_t k = o.constraint;
            if (!spend(1)) return false;
            if (t.constraintStamp[k] == epoch) continue;
            t.constraintStamp[k] = epoch;
            if (!stampAtoms(constraintTable.begin(k), constraintTable.end(k))) return false;
        }
    }
    return true;
}

void MODEL_GENERATOR::retestCandidacy(unsigned a, const GINTERPRET& I) {
    ChoiceTracking& t = choiceTracking;
    uint8_t bits = 0;
    if (positiveCandidate(a, I, true)) bits |= ChoiceTracking::POSITIVE;
    // Under negativePT this test is skipped and its bit stays clear, which then says nothing about
    // the atom.
    if (!negativePT && positiveCandidate(a, I, false)) bits |= ChoiceTracking::POSITIVE_HEAD_ONLY;
    if (negativeCandidate(a, I, true)) bits |= ChoiceTracking::NEGATIVE;
    t.candidacy[a] = bits;
    t.candidacyStamp[a] = t.epoch;
    // An atom that fails every test leaves the set until a stamp puts it back.
    t.maybeCandidates.set(a, bits != 0);
}

// ---- binary-clause counts ----

unsigned MODEL_GENERATOR::binaryClauseCount(unsigned a, bool negativeSide, const GINTERPRET& I) {
    ChoiceTracking& t = choiceTracking;
    if (!t.reuseLookaheads) return countBinaryClauseOccurrences(a, negativeSide, I);
    // Atom 5 has slot 10 for its positive side and 11 for its negative side.
    const size_t slot = 2 * size_t(a) + negativeSide;
    // Strictly older: a count made in the epoch of the stamp was made after the stamping, and so
    // is current.
    if (t.binaryStamp[slot] < t.atomStamp[a]) {
        t.binaryCounts[slot] = countBinaryClauseOccurrences(a, negativeSide, I);
        t.binaryStamp[slot] = t.epoch;
    }
    return t.binaryCounts[slot];
}

// ---- the threshold's sum ----

void MODEL_GENERATOR::keptThresholdSum(bool negativeMode, const GINTERPRET& I, uint64_t& sum, uint64_t& candidates) {
    ChoiceTracking& t = choiceTracking;
    KeptThreshold& kept = t.keptThreshold;
    const uint8_t positive = negativeMode ? ChoiceTracking::POSITIVE : ChoiceTracking::POSITIVE_HEAD_ONLY;
    // An empty mask outside negative mode makes every negative side count as absent.
    const uint8_t negative = negativeMode ? ChoiceTracking::NEGATIVE : 0;
    auto share = [&](unsigned a, int sign) {
        const uint64_t n = binaryOccurrencesNegative[a], p = binaryOccurrencesPositive[a];
        // With n = 3 and p = 2 an atom with both candidates adds 2 * 3 + 2 = 8. With one candidate
        // the other count is 0, so n + p is just its own count.
        const uint64_t added = kept.sides[a] == 2 ? 2 * n + p : n + p;
        if (sign > 0) {
            kept.sum += added;
            kept.candidates += kept.sides[a];
        } else {
            kept.sum -= added;
            kept.candidates -= kept.sides[a];
        }
    };
    // Overwrites the atom's counts and sides before adding them, so any earlier share must have
    // been subtracted already.
    auto count = [&](unsigned a) {
        const uint8_t bits = candidacyOf(a, I);
        const bool p = bits & positive, n = bits & negative;
        binaryOccurrencesNegative[a] = p ? binaryClauseCount(a, false, I) : 0;
        binaryOccurrencesPositive[a] = n ? binaryClauseCount(a, true, I) : 0;
        kept.sides[a] = uint8_t(p + n);
        share(a, 1);
    };
    if (!kept.valid || kept.negativeMode != negativeMode) {
        std::fill(binaryOccurrencesNegative.begin(), binaryOccurrencesNegative.end(), 0);
        std::fill(binaryOccurrencesPositive.begin(), binaryOccurrencesPositive.end(), 0);
        // Atoms outside maybeCandidates are not visited below; zeroed sides and counts make their
        // share nothing.
        std::fill(kept.sides.begin(), kept.sides.end(), 0);
        kept.sum = kept.candidates = 0;
        const AtomBits& maybe = t.maybeCandidates;
        // The inner loop works on a copy of the word, so candidacy tests that clear bits in the
        // set do not disturb the walk.
        for (size_t w = 0; w < maybe.wordCount(); ++w) {
            for (uint64_t bits = maybe.word(w); bits != 0; bits &= bits - 1)
                count(unsigned(w * 64 + unsigned(__builtin_ctzll(bits))));
        }
    } else {
        for (uint32_t a : kept.stale) {
            // Subtracts exactly what was added before, which works only while the old counts are
            // still in the arrays.
            share(a, -1);
            count(a);
        }
    }
    kept.stale.clear();
    kept.valid = true;
    kept.negativeMode = negativeMode;
    // Stamps of later epochs compare against this to put atoms on the stale list again.
    kept.epoch = t.epoch;
    kept.sweep = lookaheadSweep;
    sum = kept.sum;
    candidates = kept.candidates;
}

// A later pass of the sweep adds to the counts of the first: the kept shares
// become the sweep's counts, and are kept no longer.
void MODEL_GENERATOR::releaseKeptThreshold() {
    KeptThreshold& kept = choiceTracking.keptThreshold;
    // Sweep 0 stands for "none", so two zeros must not pass as a match.
    if (kept.sweep != lookaheadSweep || lookaheadSweep == 0) return;
    std::fill(binaryOccurrencesSweep.begin(), binaryOccurrencesSweep.end(), lookaheadSweep);
    kept.sweep = 0;
    kept.valid = false;
}

// ---- records of lookaheads ----

const LookaheadRecord* MODEL_GENERATOR::reusableLookahead(unsigned a, LookaheadAssumption assumption) {
    ChoiceTracking& t = choiceTracking;
    if (!t.reuseLookaheads) return nullptr;
    const LookaheadRecord& record = t.lookaheads[3 * size_t(a) + unsigned(assumption)];
    // An atom without a record does not enter the reuse statistics.
    if (record.epoch == 0) return nullptr;
    // Read before countReuse, which may free the vector that the reference points into.
    const bool stands = !record.fallen;
    countReuse(stands);
    // The records may have been given up just now.
    return stands && t.reuseLookaheads ? &record : nullptr;
}

// Where records rarely stand when they are looked up (the search's changes reach
// most footprints), keeping them costs more than it saves: they are given up.
void MODEL_GENERATOR::countReuse(bool stood) {
    ChoiceTracking& t = choiceTracking;
    ++(stood ? t.recordsStood : t.recordsFell);
    if (t.recordsStood + t.recordsFell < ChoiceTracking::REUSE_WINDOW) return;
    // In a window of 4096 lookups the bound is 512: 511 that stood give the records up, 512 keep
    // them.
    if (t.recordsStood < (t.recordsStood + t.recordsFell) / 8) {
        t.reuseLookaheads = false;
        t.sweepMemo.valid = false;
        t.keptThreshold.valid = false;
        // Swapping with an empty vector returns the memory, which clear() would not do.
        std::vector<LookaheadRecord>().swap(t.lookaheads);
        std::vector<RecordEvents>().swap(t.lookaheadEvents);
        std::vector<Epoch>().swap(t.recordsChanged);
        t.footprints.release();
    }
    t.recordsStood = t.recordsFell = 0;
}

// Expects records to be in use, and lookaheadFootprint and the counters to still describe the
// lookahead just made.
void MODEL_GENERATOR::recordLookahead(unsigned a, LookaheadAssumption assumption, bool failed) {
    ChoiceTracking& t = choiceTracking;
    const uint32_t index = uint32_t(3 * size_t(a) + unsigned(assumption));
    LookaheadRecord& record = t.lookaheads[index];
    // Voids the old outcome first, so each early return below leaves no record instead of an
    // outdated one. It also lets compact drop this record's old entries.
    record.epoch = 0;
    t.recordsChanged[a] = t.epoch;
    const HeuristicCounters::Events events = counters.events();
    if (!failed && !std::all_of(events.begin(), events.end(), [](int32_t e) { return e >= 0 && e <= UINT16_MAX; }))
        return;
    FootprintIndex& footprints = t.footprints;
    if (footprints.entries() + t.lookaheadFootprint.size() > t.footprintLimit) {
        // Entries of records that fell or moved on are dropped once they can
        // make room for an eighth of the limit.
        if (footprints.entries() < t.entriesAfterCompaction + t.footprintLimit / 8) return;
        footprints.compact(t.lookaheads);
        t.entriesAfterCompaction = footprints.entries();
        if (footprints.entries() + t.lookaheadFootprint.size() > t.footprintLimit) return;
    }
    // Advanced before the entries are added, so they carry the new tag and those of the earlier
    // making no longer match.
    ++record.version;
    record.fallen = false;
    footprints.add(t.lookaheadFootprint, index, t.lookaheads);
    record.failed = failed;
    if (!failed) std::copy(events.begin(), events.end(), t.lookaheadEvents[index].begin());
    // Set last: a nonzero epoch is what makes the record usable.
    record.epoch = t.epoch;
}

// A reused lookahead against the lookahead it stands for, just made again.
void MODEL_GENERATOR::checkReusedLookahead(const LookaheadRecord& record, bool failed) const {
    const HeuristicCounters::Events events = counters.events();
    // The index comes from the address, so the record must be the element inside lookaheads, not a
    // copy. Failed records stored no counters, hence only the flag is compared for them.
    const RecordEvents& kept = choiceTracking.lookaheadEvents[&record - choiceTracking.lookaheads.data()];
    const bool same = record.failed == failed && (failed || std::equal(kept.begin(), kept.end(), events.begin()));
    if (!same) internalError("lookahead reuse");
}

// ---- RankKeyLists ----

void RankKeyLists::reset(size_t width) {
    width_ = width;
    // With nothing stored the slots are already all free, which spares the fill.
    if (count_ == 0) return;
    count_ = 0;
    lists_.clear();
    std::fill(slots_.begin(), slots_.end(), 0);
}

size_t RankKeyLists::slotOf(const int* keys) const {
    uint64_t h = 0;
    for (size_t k = 0; k < width_; ++k) h = (h ^ uint32_t(keys[k])) * 0x9E3779B97F4A7C15ull;
    // Low bits of a product depend only on low bits of its factors, so high bits are folded in
    // before masking. The mask needs a nonempty power-of-two table.
    return size_t(h ^ (h >> 29)) & (slots_.size() - 1);
}

// Stored lists are distinct, so each one only needs the next free slot and no comparison.
void RankKeyLists::rehash(size_t slots) {
    slots_.assign(slots, 0);
    for (uint32_t id = 0; id < count_; ++id) {
        size_t slot = slotOf(at(id));
        while (slots_[slot] != 0) slot = (slot + 1) & (slots_.size() - 1);
        slots_[slot] = id + 1;
    }
}

uint32_t RankKeyLists::intern(const int* keys) {
    // Keeps the table at most half full, so probing always meets a free slot: 64 slots at first,
    // 128 when the 33rd list arrives.
    if (2 * (size_t(count_) + 1) > slots_.size()) rehash(std::max<size_t>(64, 2 * slots_.size()));
    size_t slot = slotOf(keys);
    for (; slots_[slot] != 0; slot = (slot + 1) & (slots_.size() - 1)) {
        const uint32_t id = slots_[slot] - 1;
        if (std::equal(keys, keys + width_, at(id))) return id;
    }
    // The keys must not point into this object's own lists_, and growth here invalidates pointers
    // obtained from at().
    lists_.insert(lists_.end(), keys, keys + width_);
    slots_[slot] = ++count_;
    return count_ - 1;
}

void RankKeyLists::swap(RankKeyLists& other) noexcept {
    std::swap(width_, other.width_);
    std::swap(count_, other.count_);
    lists_.swap(other.lists_);
    slots_.swap(other.slots_);
}

// ---- SweepMemo ----

void SweepMemo::dropUnnamedKeys() {
    // With 100 units, up to 1224 lists are tolerated before rebuilding.
    if (keyLists.size() <= 2 * units.size() + 1024) return;
    RankKeyLists named;
    named.reset(keyLists.width());
    // Numbers change here and only those in `units` are rewritten; key numbers held anywhere else
    // do not survive the call.
    for (SweptUnit& unit : units) {
        for (uint32_t& id : unit.keys)
            if (id != SweptUnit::NONE) id = named.intern(keyLists.at(id));
    }
    keyLists.swap(named);
}

// ---- FootprintIndex ----

void FootprintIndex::assign(unsigned atoms, size_t records) {
    next_.assign(atoms, 0);
    chunks_.assign(CHUNK, 0);
    free_ = 0;
    entries_ = 0;
    // The record numbers take the low bits they need; the rest hold the version.
    unsigned bits = 0;
    while (bits < 32 && (size_t(1) << bits) < records) ++bits;
    // 3000 records need 12 bits, leaving 20, capped at the 16 a version has; 2^20 records leave 12
    // bits for the version.
    shift_ = std::min(32 - bits, 16u);
    tagMask_ = (uint32_t(1) << shift_) - 1;
}

void FootprintIndex::clear() {
    // After release, or before assign, there are no lists, and the resize below would allocate
    // again.
    if (next_.empty()) return;
    std::fill(next_.begin(), next_.end(), 0);
    chunks_.resize(CHUNK);
    free_ = 0;
    entries_ = 0;
}

void FootprintIndex::release() {
    std::vector<uint32_t>().swap(next_);
    std::vector<uint32_t>().swap(chunks_);
    std::vector<uint32_t>().swap(scratch_);
    free_ = 0;
    entries_ = 0;
}

uint32_t FootprintIndex::newChunk(uint32_t slot) {
    uint32_t begin = free_;
    if (begin != 0) {
        free_ = chunks_[begin];
    } else {
        begin = uint32_t(chunks_.size());
        chunks_.resize(chunks_.size() + CHUNK);
    }
    // A full chunk's next slot lies just past its end: slot 24 means the older chunk begins at 16.
    chunks_[begin] = slot == 0 ? 0 : slot - CHUNK;
    return begin;
}

// Needs a nonempty list, as end - 1 would wrap at 0. A next slot of 24 or 18 both give a chunk
// beginning at 16. Older chunks are full, so each ends CHUNK words after its start.
template <class Visit>
void FootprintIndex::take(uint32_t atom, Visit visit) {
    uint32_t end = next_[atom];
    uint32_t begin = (end - 1) & ~(CHUNK - 1);
    for (;;) {
        for (uint32_t k = begin + 1; k < end; ++k) visit(chunks_[k]);
        entries_ -= end - begin - 1;
        // The link is read before the same word is reused to chain the chunk into the free list.
        const uint32_t older = chunks_[begin];
        chunks_[begin] = free_;
        free_ = begin;
        if (older == 0) break;
        begin = older;
        end = begin + CHUNK;
    }
    next_[atom] = 0;
}

void FootprintIndex::add(const std::vector<uint32_t>& atoms, uint32_t record, std::vector<LookaheadRecord>& records) {
    // With a shift of 16, record 14 at version 3 becomes 14 * 65536 + 3 = 917507.
    const uint32_t entry = record << shift_ | (records[record].version & tagMask_);
    for (uint32_t atom : atoms) push(atom, entry);
}

void FootprintIndex::fall(uint32_t atom, std::vector<LookaheadRecord>& records, std::vector<Epoch>& changed,
                          Epoch epoch) {
    take(atom, [&](uint32_t entry) {
        const uint32_t index = entry >> shift_;
        LookaheadRecord& record = records[index];
        if ((record.version & tagMask_) == (entry & tagMask_)) {
            record.fallen = true;
            // Three records per atom: index 14 belongs to atom 4.
            changed[index / 3] = epoch;
        }
    });
}

void FootprintIndex::compact(const std::vector<LookaheadRecord>& records) {
    for (uint32_t atom = 0; atom < next_.size(); ++atom) {
        if (next_[atom] == 0) continue;
        scratch_.clear();
        take(atom, [&](uint32_t entry) {
            if (current(entry, records[entry >> shift_])) scratch_.push_back(entry);
        });
        // Pushed only after take has finished, because take still walks the chunks and resets
        // next_ at its end. The chunks it freed suffice, so the vector does not grow.
        for (uint32_t entry : scratch_) push(atom, entry);
    }
}

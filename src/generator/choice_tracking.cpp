// The upkeep of ChoiceTracking (choice_tracking.h): taking in the search's
// changes from the trail, stamping their neighbourhoods, re-testing candidacy,
// the cached binary-clause counts and the records of lookaheads.
#include <algorithm>

#include "core/exit_routines.h"
#include "core/option_cells.h"
#include "generator/model_generator.h"

void MODEL_GENERATOR::resetChoiceTracking() {
    ChoiceTracking& t = choiceTracking;
    t.active = optHeuristics != 0;
    t.reuseLookaheads = t.active && aggregateAtoms.empty() && weakConstraintTable.counts.empty() && !gusActive;
    t.seenTrailLength = 0;
    t.changedAtoms.clear();
    if (!t.active) return;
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
    t.recordsStood = t.recordsFell = 0;
    // A few dozen footprint atoms per atom on average.
    t.footprintLimit = std::min<size_t>(32 * size_t(atomCount) + 65536, UINT32_MAX / 4);
    restartEpochs();
}

// Forgets every stamp and record: the next synchronisation re-tests every atom.
void MODEL_GENERATOR::restartEpochs() {
    ChoiceTracking& t = choiceTracking;
    t.epoch = 0;
    t.refreshAll = true;
    std::fill(t.atomStamp.begin(), t.atomStamp.end(), 0);
    std::fill(t.ruleStamp.begin(), t.ruleStamp.end(), 0);
    std::fill(t.constraintStamp.begin(), t.constraintStamp.end(), 0);
    std::fill(t.supportStamp.begin(), t.supportStamp.end(), 0);
    std::fill(t.binaryStamp.begin(), t.binaryStamp.end(), 0);
    std::fill(t.candidacyStamp.begin(), t.candidacyStamp.end(), 0);
    std::fill(t.lookaheads.begin(), t.lookaheads.end(), LookaheadRecord{});
    t.footprints.clear();
    t.sweepMemo.valid = false;
}

// ---- the search's changes ----

void MODEL_GENERATOR::noteSearchUndo(const GINTERPRET& I) {
    ChoiceTracking& t = choiceTracking;
    if (!t.active) return;
    size_t mark = I.trail.size();
    while (mark > 0 && I.trail[mark - 1].first >= 0) --mark;
    if (mark == 0) return;
    --mark;
    // Entries not yet seen were made and are undone between two synchronisations:
    // together they change nothing.
    const size_t seen = std::min(t.seenTrailLength, I.trail.size());
    for (size_t p = mark + 1; p < seen; ++p) t.changedAtoms.push_back(unsigned(I.trail[p].first));
    t.seenTrailLength = std::min(t.seenTrailLength, mark);
}

void MODEL_GENERATOR::syncChoiceTracking(const GINTERPRET& I) {
    ChoiceTracking& t = choiceTracking;
    if (!t.active) return;
    for (size_t p = t.seenTrailLength; p < I.trail.size(); ++p) {
        if (I.trail[p].first >= 0) t.changedAtoms.push_back(unsigned(I.trail[p].first));
    }
    t.seenTrailLength = I.trail.size();
    if (t.changedAtoms.empty() && !t.refreshAll) return;
    if (t.epoch == UINT32_MAX) restartEpochs();
    ++t.epoch;
    size_t budget = t.stampBudget;
    for (size_t i = 0; i < t.changedAtoms.size() && !t.refreshAll; ++i) {
        if (!stampNeighbourhood(t.changedAtoms[i], budget)) t.refreshAll = true;
    }
    t.changedAtoms.clear();
    if (!t.refreshAll) return;
    t.refreshAll = false;
    t.sweepMemo.valid = false;
    std::fill(t.atomStamp.begin(), t.atomStamp.end(), t.epoch);
    t.maybeCandidates.setAll(atomCount);
}

// Stamps every atom next to x (see choice_tracking.h); false when that would cost
// more than `budget` steps, of which it uses what it needs.
bool MODEL_GENERATOR::stampNeighbourhood(unsigned x, size_t& budget) {
    ChoiceTracking& t = choiceTracking;
    const Epoch epoch = t.epoch;
    auto spend = [&](size_t steps) {
        if (steps > budget) return false;
        budget -= steps;
        return true;
    };
    auto stampAtoms = [&](const uint32_t* first, const uint32_t* last) {
        if (!spend(size_t(last - first))) return false;
        SweepMemo& memo = t.sweepMemo;
        for (const uint32_t* a = first; a != last; ++a) {
            if (memo.valid && t.atomStamp[*a] <= memo.epoch) memo.stampedSince.push_back(*a);
            t.atomStamp[*a] = epoch;
            t.maybeCandidates.set(*a, true);
        }
        return true;
    };
    auto stampRule = [&](uint32_t r) {
        if (!spend(1)) return false;
        if (t.ruleStamp[r] == epoch) return true;
        t.ruleStamp[r] = epoch;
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
    if (!stampAtoms(&x, &x + 1)) return false;
    for (Range list : {headOccurrences[x], positiveBodyOccurrences[x], negativeBodyOccurrences[x]}) {
        for (uint32_t r : list) {
            if (!stampRule(r)) return false;
            if (!t.reuseLookaheads) continue;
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
    if (!negativePT && positiveCandidate(a, I, false)) bits |= ChoiceTracking::POSITIVE_HEAD_ONLY;
    if (negativeCandidate(a, I, true)) bits |= ChoiceTracking::NEGATIVE;
    t.candidacy[a] = bits;
    t.candidacyStamp[a] = t.epoch;
    t.maybeCandidates.set(a, bits != 0);
}

// ---- binary-clause counts ----

unsigned MODEL_GENERATOR::binaryClauseCount(unsigned a, bool negativeSide, const GINTERPRET& I) {
    ChoiceTracking& t = choiceTracking;
    if (!t.reuseLookaheads) return countBinaryClauseOccurrences(a, negativeSide, I);
    const size_t slot = 2 * size_t(a) + negativeSide;
    if (t.binaryStamp[slot] < t.atomStamp[a]) {
        t.binaryCounts[slot] = countBinaryClauseOccurrences(a, negativeSide, I);
        t.binaryStamp[slot] = t.epoch;
    }
    return t.binaryCounts[slot];
}

// ---- records of lookaheads ----

const LookaheadRecord* MODEL_GENERATOR::reusableLookahead(unsigned a, LookaheadAssumption assumption) {
    ChoiceTracking& t = choiceTracking;
    if (!t.reuseLookaheads) return nullptr;
    const LookaheadRecord& record = t.lookaheads[3 * size_t(a) + unsigned(assumption)];
    if (record.epoch == 0) return nullptr;
    const uint32_t* footprint = t.footprints.at(record.footprintBegin);
    const bool stands = std::none_of(footprint, footprint + record.footprintLength,
                                     [&](uint32_t atom) { return t.atomStamp[atom] > record.epoch; });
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
    if (t.recordsStood < (t.recordsStood + t.recordsFell) / 8) {
        t.reuseLookaheads = false;
        t.sweepMemo.valid = false;
        std::vector<LookaheadRecord>().swap(t.lookaheads);
        t.footprints.release();
    }
    t.recordsStood = t.recordsFell = 0;
}

void MODEL_GENERATOR::recordLookahead(unsigned a, LookaheadAssumption assumption, bool failed) {
    ChoiceTracking& t = choiceTracking;
    const uint32_t index = uint32_t(3 * size_t(a) + unsigned(assumption));
    LookaheadRecord& record = t.lookaheads[index];
    if (record.epoch != 0) t.footprints.drop(record.footprintLength);
    record.epoch = 0;
    const HeuristicCounters::Events events = counters.events();
    if (!failed && !std::all_of(events.begin(), events.end(), [](int32_t e) { return e >= 0 && e <= UINT16_MAX; }))
        return;
    if (t.footprints.live() + t.lookaheadFootprint.size() > t.footprintLimit) return;
    t.footprints.store(index, t.lookaheadFootprint, t.lookaheads);
    record.failed = failed;
    if (!failed) std::copy(events.begin(), events.end(), record.events.begin());
    record.epoch = t.epoch;
}

// A reused lookahead against the lookahead it stands for, just made again.
void MODEL_GENERATOR::checkReusedLookahead(const LookaheadRecord& record, bool failed) const {
    const ChoiceTracking& t = choiceTracking;
    const HeuristicCounters::Events events = counters.events();
    const bool same = record.failed == failed &&
                      (failed || std::equal(record.events.begin(), record.events.end(), events.begin())) &&
                      record.footprintLength == t.lookaheadFootprint.size() &&
                      std::equal(t.lookaheadFootprint.begin(), t.lookaheadFootprint.end(),
                                 t.footprints.at(record.footprintBegin));
    if (!same) internalError("lookahead reuse");
}

// ---- RankKeyLists ----

void RankKeyLists::reset(size_t width) {
    width_ = width;
    if (count_ == 0) return;
    count_ = 0;
    lists_.clear();
    std::fill(slots_.begin(), slots_.end(), 0);
}

size_t RankKeyLists::slotOf(const int* keys) const {
    uint64_t h = 0;
    for (size_t k = 0; k < width_; ++k) h = (h ^ uint32_t(keys[k])) * 0x9E3779B97F4A7C15ull;
    return size_t(h ^ (h >> 29)) & (slots_.size() - 1);
}

void RankKeyLists::rehash(size_t slots) {
    slots_.assign(slots, 0);
    for (uint32_t id = 0; id < count_; ++id) {
        size_t slot = slotOf(at(id));
        while (slots_[slot] != 0) slot = (slot + 1) & (slots_.size() - 1);
        slots_[slot] = id + 1;
    }
}

uint32_t RankKeyLists::intern(const int* keys) {
    if (2 * (size_t(count_) + 1) > slots_.size()) rehash(std::max<size_t>(64, 2 * slots_.size()));
    size_t slot = slotOf(keys);
    for (; slots_[slot] != 0; slot = (slot + 1) & (slots_.size() - 1)) {
        const uint32_t id = slots_[slot] - 1;
        if (std::equal(keys, keys + width_, at(id))) return id;
    }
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
    if (keyLists.size() <= 2 * units.size() + 1024) return;
    RankKeyLists named;
    named.reset(keyLists.width());
    for (SweptUnit& unit : units) {
        for (uint32_t& id : unit.keys)
            if (id != SweptUnit::NONE) id = named.intern(keyLists.at(id));
    }
    keyLists.swap(named);
}

// ---- FootprintPool ----

void FootprintPool::store(uint32_t record, const std::vector<uint32_t>& atoms, std::vector<LookaheadRecord>& records) {
    // Footprints no record references are dropped once they make up a fifth of the
    // pool, or a tenth when the pool would otherwise grow: compacting then costs no
    // more than the copy of growing, and keeps the pool from doubling past need.
    const size_t needed = pool_.size() + atoms.size() + HEADER;
    const size_t dead = pool_.size() - live_;
    if (needed > live_ + live_ / 4 + 65536 || (needed > pool_.capacity() && dead >= pool_.size() / 10))
        compact(records);
    pool_.push_back(record);
    pool_.push_back(uint32_t(atoms.size()));
    records[record].footprintBegin = uint32_t(pool_.size());
    records[record].footprintLength = uint32_t(atoms.size());
    pool_.insert(pool_.end(), atoms.begin(), atoms.end());
    live_ += atoms.size() + HEADER;
}

void FootprintPool::compact(std::vector<LookaheadRecord>& records) {
    size_t next = 0;
    for (size_t p = 0; p < pool_.size();) {
        const uint32_t record = pool_[p];
        const uint32_t length = pool_[p + 1];
        const size_t begin = p + HEADER;
        LookaheadRecord& owner = records[record];
        if (owner.epoch != 0 && owner.footprintBegin == begin) {
            if (next != p) std::copy(pool_.begin() + p, pool_.begin() + begin + length, pool_.begin() + next);
            owner.footprintBegin = uint32_t(next + HEADER);
            next += HEADER + length;
        }
        p = begin + length;
    }
    pool_.resize(next);
}

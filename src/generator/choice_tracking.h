// ChoiceTracking: what the heuristic choice keeps from one choice point to the
// next, so that a choice point costs work in proportion to what changed since the
// last one rather than to the size of the program.
//
// Change stamps. The search's own assignments, and the undoing of them, are the
// only changes that outlive a lookahead (a lookahead undoes everything it did).
// They are read from the interpretation's trail: new entries at each
// synchronisation, popped entries when the search leaves a level. Each changed
// atom x stamps, with a fresh epoch, every atom whose candidate tests, binary-
// clause counts or lookahead could read something x's change affects:
//   - the atoms of every rule that contains x (its counters follow the values
//     of its own atoms);
//   - while lookaheads are recorded, also the atoms of every constraint that
//     contains x, and of every rule with a head atom h in common with a rule
//     that contains x (x can change the support count of h, and propagation
//     reads it when it visits any rule with h in its head, or assigns h).
// When stamping would cost more than re-testing every atom, every atom is
// stamped and re-tested instead.
//
// Candidate sets. Per atom, its positive candidacy under each choice mode and its
// negative candidacy, as last tested; an atom stamped since is tested again when
// a sweep comes to it. A bit set holds the atoms that were candidates when last
// tested or were stamped since, so that a sweep visits those in index order and
// skips the rest.
//
// Binary-clause counts. While lookaheads are recorded, per atom and side, the
// count of the last computation, recomputed when the atom was stamped since;
// otherwise (constraints stamp nothing then) recomputed at every sweep.
//
// Lookahead records. Per atom and assumed value, the outcome and the counters of
// the last lookahead, indexed by the atoms it assigned (its footprint). Propagation
// in a lookahead reads only the rules, constraints, support counts and values next
// to the atoms it assigns, so when no atom of the footprint was stamped since, the
// lookahead would read the same values, take the same steps and end the same
// way: the record stands for it. Stamping an atom makes the records of its
// footprints fall (FootprintIndex). Kept only in programs without aggregates, weak
// constraints and unfounded-set components, whose propagation reads further, and
// given up where the search's changes reach most footprints before their reuse.
// Building with QUOLM_CHECK_LOOKAHEAD_REUSE makes every such reuse propagate as
// well and compare.
//
// The threshold's sum (KeptThreshold below). The first pass of a sweep sums the
// binary-clause counts of every candidate; the sum is kept, with what each atom
// added to it, and only the atoms stamped since are taken out and added again.
//
// The last sweep of lookaheads (SweepMemo below). Where records stand, a sweep
// mostly repeats the last one; it replays the candidates whose reads did not
// change and visits only the others, instead of every candidate.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

using Epoch = uint32_t;

// One bit per atom.
class AtomBits {
  public:
    void assign(unsigned atoms) { words_.assign((atoms + 63) / 64, 0); }
    // Every bit of the first `atoms` set.
    void setAll(unsigned atoms) {
        std::fill(words_.begin(), words_.end(), ~uint64_t(0));
        if (atoms % 64 != 0) words_.back() = (uint64_t(1) << (atoms % 64)) - 1;
    }
    bool test(unsigned a) const { return (words_[a >> 6] >> (a & 63)) & 1; }
    void set(unsigned a, bool on) {
        const uint64_t bit = uint64_t(1) << (a & 63);
        if (on)
            words_[a >> 6] |= bit;
        else
            words_[a >> 6] &= ~bit;
    }
    size_t wordCount() const { return words_.size(); }
    uint64_t word(size_t i) const { return words_[i]; }

  private:
    std::vector<uint64_t> words_;
};

// The assumption a lookahead makes about its atom.
enum class LookaheadAssumption : unsigned { FALSE = 0, TRUE = 1, MUST_BE_TRUE = 2 };

// The last lookahead on one atom under one assumption: whether it stands. Its
// counters are kept apart (RecordEvents), so that the sweep's tests of many
// records read few cache lines.
struct LookaheadRecord {
    Epoch epoch = 0;                    // epoch it was made in; 0: nothing recorded
    uint16_t version = 0;               // advanced whenever it is made (FootprintIndex names it so)
    bool failed = false;                // it ended in a conflict
    bool fallen = false;                // an atom of its footprint was stamped since it was made
};
// A record's counters when its lookahead did not fail (records are kept only when
// every counter fits).
using RecordEvents = std::array<uint16_t, 12>;

// By atom, the records whose footprint holds it, made since it was last stamped:
// stamping the atom makes them fall at once, so that whether a record stands is
// one flag. Each entry names its record and the low bits of the record's
// version; an entry left from an earlier making of the record is passed over
// (or, where the bits agree by chance, makes it fall needlessly: it is made
// again). The lists are chains of chunks in one vector, the newest chunk first;
// a chunk's first word is where the next older chunk begins (0: none, the first
// chunk of the vector is never used).
class FootprintIndex {
  public:
    // Empty lists for `atoms` atoms and `records` records.
    void assign(unsigned atoms, size_t records);
    void clear();
    // Empty, with the memory given back.
    void release();
    size_t entries() const { return entries_; }
    // The record `record` holds the atoms in its footprint.
    void add(const std::vector<uint32_t>& atoms, uint32_t record, std::vector<LookaheadRecord>& records);
    // The records whose footprint holds `atom` fall; its list empties. The
    // records of an atom are 3 * atom + assumption: `changed` takes `epoch` by
    // the atom of each record that falls.
    void stamp(uint32_t atom, std::vector<LookaheadRecord>& records, std::vector<Epoch>& changed, Epoch epoch) {
        if (next_[atom] != 0) fall(atom, records, changed, epoch);
    }
    // Drops the entries of records that have fallen or moved on.
    void compact(const std::vector<LookaheadRecord>& records);

  private:
    static constexpr uint32_t CHUNK = 8;  // words: the link to the next older chunk, then entries
    bool current(uint32_t entry, const LookaheadRecord& record) const {
        return record.epoch != 0 && !record.fallen && (record.version & tagMask_) == (entry & tagMask_);
    }
    void push(uint32_t atom, uint32_t entry) {
        uint32_t slot = next_[atom];
        if (slot % CHUNK == 0) slot = newChunk(slot) + 1;  // an empty list, or a full chunk
        chunks_[slot] = entry;
        next_[atom] = slot + 1;
        ++entries_;
    }
    // A new newest chunk before the list whose next slot was `slot`: where it begins.
    uint32_t newChunk(uint32_t slot);
    // Frees the chunks of a's list, calling `visit` on each entry; the list empties.
    template <class Visit>
    void take(uint32_t atom, Visit visit);
    void fall(uint32_t atom, std::vector<LookaheadRecord>& records, std::vector<Epoch>& changed, Epoch epoch);

    std::vector<uint32_t> next_;    // by atom: the next free slot of its newest chunk, 0: empty list
    std::vector<uint32_t> chunks_;  // the chunks
    uint32_t free_ = 0;             // where the first free chunk begins (a chain), 0: none
    size_t entries_ = 0;            // entries in the lists
    unsigned shift_ = 0;            // an entry: record << shift_ | (version & tagMask_)
    uint32_t tagMask_ = 0;
    std::vector<uint32_t> scratch_;
};

// Lists of rank keys of one width, each distinct list stored once under a
// number: the items of a symmetric program share a few lists.
class RankKeyLists {
  public:
    // Empty, for lists of `width` keys.
    void reset(size_t width);
    // The number of the list `keys`, stored if new.
    uint32_t intern(const int* keys);
    const int* at(uint32_t id) const { return lists_.data() + size_t(id) * width_; }
    size_t size() const { return count_; }
    size_t width() const { return width_; }
    void swap(RankKeyLists& other) noexcept;

  private:
    void rehash(size_t slots);
    size_t slotOf(const int* keys) const;

    size_t width_ = 0;
    uint32_t count_ = 0;
    std::vector<int> lists_;      // the lists, by number
    std::vector<uint32_t> slots_; // hash slots (a power of two of them): number + 1, 0 when free
};

// One candidate as the last sweep of lookaheads handled it (HeuristicPT::HandlePT):
// which records it read, which partner it marked, the rank keys of what it cached
// (numbers in SweepMemo::keyLists). Its records follow from its atom, side and
// partner (record(i)); they stood at that sweep, and stand still while no record
// of their atoms fell or was made since (ChoiceTracking::recordsChanged).
struct SweptUnit {
    static constexpr uint32_t NONE = UINT32_MAX;
    uint32_t atom = 0;
    uint32_t partner = NONE;                // the atom of its partner rule (NONE: no partner rule qualified)
    std::array<uint32_t, 2> keys{NONE, NONE};  // rank keys of its own item and (when marked) its partner's
    bool negative = false;
    bool partnerMarked = false;     // it marked `partner` tried and cached an item for it
    bool partnerLookahead = false;  // ... after a lookahead on "not partner"
    uint8_t lookups = 0;            // lookaheads it counted, all consistent

    // Its own record, its complement's, and the partner's (NONE without a
    // lookahead on "not partner"), as indices of ChoiceTracking::lookaheads.
    uint32_t record(size_t i) const {
        if (i == 2)
            return partnerLookahead ? uint32_t(3 * size_t(partner) + unsigned(LookaheadAssumption::FALSE)) : NONE;
        const LookaheadAssumption own = negative ? LookaheadAssumption::FALSE : LookaheadAssumption::TRUE;
        const LookaheadAssumption complement = negative ? LookaheadAssumption::MUST_BE_TRUE : LookaheadAssumption::FALSE;
        return uint32_t(3 * size_t(atom) + unsigned(i == 0 ? own : complement));
    }
};

// The last sweep of lookaheads, kept so that the next sweep replays its units
// instead of handling them again where nothing they read has changed: neither
// their atom nor their partner was stamped since, their records still stand, the
// threshold is the same, and the tried flags they met are the same. The next
// sweep visits only the atoms of these units, the atoms stamped since and the
// partners a unit no longer marks; any other atom was no candidate, under the
// threshold or marked, and still is. Kept only for sweeps of one pass without a
// failed lookahead, every unit of which has its records.
struct SweepMemo {
    bool valid = false;
    Epoch epoch = 0;                       // epoch of the sweep
    uint64_t threshold = 0;                // its binary-clause threshold
    bool negativeMode = true;              // its candidate mode
    std::vector<SweptUnit> units;          // in sweep order
    RankKeyLists keyLists;                 // the rank keys the units (and nextUnits) name
    std::vector<uint32_t> stampedSince;    // atoms stamped since, while valid
    std::vector<SweptUnit> nextUnits;      // the sweep being made
    // While recording or replaying: by key number, whether an item of those keys
    // ranks below the last item of the full cache, as 2 * cacheVersion + verdict;
    // the version moves on whenever that cache changes, so most units, whose
    // keys many share, compare no keys.
    std::vector<uint64_t> belowLast;
    uint64_t cacheVersion = 0;

    // The items of replayed units, in sweep order, not yet in the cache: they
    // enter it together, before the next item HandlePT makes and at the end of
    // the replay. Every item they hold is newer than every cached item, and
    // items that tie rank newer first, so a walk from the newest selects the
    // best of them with one comparison each.
    struct DeferredItem {
        uint32_t atom;
        uint32_t keys;        // number of its rank keys in keyLists
        uint32_t own;         // its records (indices of ChoiceTracking::lookaheads)
        uint32_t complement;
        bool negative;
    };
    std::vector<DeferredItem> deferred;
    std::vector<uint32_t> selected;        // scratch: the best deferred items, best first
    std::vector<uint32_t> merged;          // scratch: the cache being merged
    // By key number, whether an item of those keys ranks no higher than the last
    // selected item, as 2 * selectedVersion + verdict.
    std::vector<uint64_t> notAboveSelected;
    uint64_t selectedVersion = 0;

    // Key lists that no unit names are dropped once they far outnumber the units.
    void dropUnnamedKeys();
};

// The sum and number of candidates of the binary-clause threshold at the last
// first pass, kept while lookahead records are (their binary-clause counts are
// cached only then). Each atom's share is its two binary-occurrence counts, kept
// in binaryOccurrencesNegative/Positive, and the number of its candidates: a
// positive and a negative candidate add 2 * negative count + positive count, one
// candidate its own count.
struct KeptThreshold {
    bool valid = false;               // sum, candidates and the shares stand for the atoms not stale
    bool negativeMode = true;         // the candidate mode of the shares
    Epoch epoch = 0;                  // epoch of the last computation
    uint32_t sweep = 0;               // the sweep whose counts the kept shares are (0: none)
    uint64_t sum = 0;
    uint64_t candidates = 0;
    std::vector<uint8_t> sides;       // by atom: its candidates counted
    std::vector<uint32_t> stale;      // atoms stamped since the computation, while valid
};

struct ChoiceTracking {
    bool active = false;              // the choice is heuristic: the structures are kept
    bool reuseLookaheads = false;     // lookahead records are kept and used
    bool refreshAll = true;           // the next synchronisation re-tests every atom
    Epoch epoch = 0;                  // advanced by every synchronisation that sees a change
    size_t seenTrailLength = 0;       // trail entries below this were seen
    size_t stampBudget = 0;           // stamping work above which all atoms are re-tested
    std::vector<unsigned> changedAtoms;  // changes not yet stamped (atoms of popped trail entries)

    std::vector<Epoch> atomStamp;        // by atom: epoch of the last change next to it
    std::vector<Epoch> ruleStamp;        // by rule: epoch its atoms were last stamped
    std::vector<Epoch> constraintStamp;  // by constraint: the same
    std::vector<Epoch> supportStamp;     // by atom: epoch the rules with it in the head were stamped

    // Bits of a candidacy test.
    static constexpr uint8_t POSITIVE = 1;           // a positive candidate ("--negpts" test)
    static constexpr uint8_t POSITIVE_HEAD_ONLY = 2; // a positive candidate ("--pospts" test)
    static constexpr uint8_t NEGATIVE = 4;           // a negative candidate
    std::vector<uint8_t> candidacy;       // by atom: the bits of its last candidacy test
    std::vector<Epoch> candidacyStamp;    // by atom: epoch of that test
    AtomBits maybeCandidates;             // by atom: a candidate when last tested, or stamped since

    std::vector<Epoch> binaryStamp;      // by atom and side (2a: literal a, 2a+1: not a): epoch of the count
    std::vector<uint32_t> binaryCounts;  // by atom and side: the count

    std::vector<LookaheadRecord> lookaheads;   // by atom and assumption (3a + assumption)
    std::vector<RecordEvents> lookaheadEvents; // by the same index: the records' counters
    // By atom: the epoch one of its records last fell or was made in. A record
    // that stood at a sweep of epoch e stands while this is at most e: it falls
    // only by a stamp, after the epoch moved on, and is made again only after it fell.
    std::vector<Epoch> recordsChanged;
    FootprintIndex footprints;                 // the records by the atoms of their footprints
    size_t footprintLimit = 0;                 // entries beyond which no record is kept
    size_t entriesAfterCompaction = 0;         // entries the last compaction left
    std::vector<uint32_t> lookaheadFootprint;  // atoms assigned by the lookahead just made
    // Records looked up in the current window that stood or fell; records are
    // given up after a window in which fewer than one in eight stood.
    static constexpr uint32_t REUSE_WINDOW = 4096;
    uint32_t recordsStood = 0;
    uint32_t recordsFell = 0;

    SweepMemo sweepMemo;
    KeptThreshold keptThreshold;

    // `lookups` (fewer than a window) records that stand, counted one by one,
    // keep the records: a window they close has enough records that stood.
    bool reuseSurvives(unsigned lookups) const {
        return recordsStood + recordsFell + lookups < REUSE_WINDOW || REUSE_WINDOW - recordsFell >= REUSE_WINDOW / 8;
    }
    // Counts `lookups` records that stand, as countReuse would one by one, where
    // reuseSurvives(lookups) holds.
    void countStood(unsigned lookups) {
        recordsStood += lookups;
        if (recordsStood + recordsFell < REUSE_WINDOW) return;
        recordsStood = recordsStood + recordsFell - REUSE_WINDOW;
        recordsFell = 0;
    }
};

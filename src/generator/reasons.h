// Reasons for backjumping. Every assignment of the search records only what
// derived it (a Reason: a rule, a constraint, lost support, a choice, ...), the
// level it was made at and when (a stamp from a clock that only runs forward). The
// height of a value, the set of search levels whose commitments (the choice that
// opened the level, the literals asserted there when a choice was done with) it
// depends on, is worked out only when a conflict asks for it: by walking the
// reasons back over the assigned atoms, down to choices and level 0, each height
// computed once and kept under the stamp of its assignment.
//
// A value derived by a rule or a constraint depends on the other literals of that
// rule or constraint that were assigned when it was derived; a value kept from
// being supported, on the lowest literal that blocks each of its rules; a choice
// or a lookahead assumption on its own level; a value found in any other way
// (unfounded sets, aggregates, costs, binary constraints, completion) on every
// level up to where it was assigned. A conflict gets its height in the same way.
// When its deepest level lies below the level opened by the choice that led to it,
// no answer set lies under the choice points in between, and the search leaves
// them at once (backjumping); otherwise the other side of the choice follows from
// the other levels of the set (a height given with the assignment).
//
// Why a walk gives the height the value had when it was assigned: a reason reads
// the values assigned up to its stamp (`asOf`), and every one of them was assigned
// before it on the trail, so it stays assigned, with the same record, while the
// value it explains does; a must-be-true atom that became true later is read as
// it stood then. Nothing is undone in the records: a record or a kept height
// counts only while the stamp of the atom's live assignment matches it, so what is
// left over from undone values is never read, and no height comes out smaller than
// its reason needs. No height exceeds the level of its assignment.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/ginterpret.h"

// A set of search levels: exact below EXACT_LEVELS; above, every level from
// EXACT_LEVELS up to the deepest counts as included.
struct Height {
    static constexpr unsigned WORDS = 2;
    static constexpr unsigned EXACT_LEVELS = 64 * WORDS;

    uint64_t bits[WORDS] = {};  // the levels below EXACT_LEVELS
    unsigned deepest = 0;       // the deepest level (0: none)

    // Every level from 1 up to `level`: what a value depends on when nothing sharper is known.
    static Height upTo(unsigned level) {
        Height h;
        h.deepest = level;
        const unsigned exact = std::min(level + 1, EXACT_LEVELS);  // levels 0 .. exact - 1
        for (unsigned w = 0; w < WORDS; ++w) {
            const unsigned first = 64 * w;
            if (exact <= first) break;
            const unsigned count = std::min(64u, exact - first);
            h.bits[w] = count == 64 ? ~uint64_t(0) : (uint64_t(1) << count) - 1;
        }
        h.bits[0] &= ~uint64_t(1);  // level 0 commits to nothing
        return h;
    }
    // The level alone: the choice that opens it.
    static Height only(unsigned level) {
        Height h;
        h.deepest = level;
        if (level < EXACT_LEVELS) h.bits[level / 64] = uint64_t(1) << (level % 64);
        return h;
    }
    // Adds the levels of `other`.
    void add(const Height& other) {
        for (unsigned w = 0; w < WORDS; ++w) bits[w] |= other.bits[w];
        deepest = std::max(deepest, other.deepest);
    }
    // The union of both sets.
    Height join(const Height& other) const {
        Height h = *this;
        h.add(other);
        return h;
    }
    // No deeper than `level`: an assignment at that level depends on nothing deeper.
    Height within(unsigned level) const { return deepest > level ? upTo(level) : *this; }
    // Whether it holds every level of `every` (an upTo(level)): nothing added
    // to it can change it once it is bounded by that level.
    bool covers(const Height& every) const {
        if (deepest < every.deepest) return false;
        for (unsigned w = 0; w < WORDS; ++w) {
            if (every.bits[w] & ~bits[w]) return false;
        }
        return true;
    }
    // Without `level` when it is the deepest.
    Height without(unsigned level) const {
        if (deepest != level || level == 0) return *this;
        Height h = *this;
        if (level >= EXACT_LEVELS + 1) {
            h.deepest = level - 1;
            return h;
        }
        if (level < EXACT_LEVELS) h.bits[level / 64] &= ~(uint64_t(1) << (level % 64));
        h.deepest = 0;
        for (unsigned w = WORDS; w-- > 0;) {
            if (h.bits[w]) {
                h.deepest = 64 * w + 63 - unsigned(__builtin_clzll(h.bits[w]));
                break;
            }
        }
        return h;
    }
};

// What derived a value or a conflict.
enum class ReasonKind : uint8_t {
    EVERY_LEVEL,  // every level up to its own: nothing sharper is known
    CHOICE,       // a choice or a lookahead assumption: its own level alone
    GIVEN,        // a height worked out from a conflict, kept with the assignment
    RULE,         // the assigned literals of rule `index`
    CONSTRAINT,   // the assigned literals of constraint `index`
    UNSUPPORTED,  // `atom` has no rule left to support it but `index`: what blocks the others
    SUPPORT,      // `atom` itself, what blocks its rules but `index`, and rule `index` (unless NO_RULE)
};

struct Reason {
    ReasonKind kind = ReasonKind::EVERY_LEVEL;
    uint32_t index = 0;
    uint32_t atom = 0;
    uint64_t asOf = 0;  // reads the values assigned up to this stamp
};

// The reason records of the atoms and the heights worked out from them. Each atom
// has two records, by node: 2a for the assignment that took it from undefined, 2a + 1
// for the one that changed its value after that (a must-be-true atom becoming true).
class ReasonRecords {
  public:
    // The fields of its reason lie flat beside the others: 32 bytes, not 40.
    struct Record {
        uint64_t asOf = 0;   // of the reason
        uint64_t stamp = 0;  // when the value was assigned (0: at the start, or never)
        uint32_t index = 0;  // of the reason
        uint32_t atom = 0;   // of the reason
        uint32_t level = 0;
        ReasonKind kind = ReasonKind::EVERY_LEVEL;  // of the reason
        TruthValue value = UNDEFINED;

        Reason reason() const { return {kind, index, atom, asOf}; }
    };
    // A node and the value it held at some stamp.
    struct Held {
        TruthValue value;
        uint32_t node;
    };

    // Every atom without a record; called before each run.
    void reset(unsigned atomCount) {
        records_.assign(2 * size_t(atomCount), Record());
        kept_.assign(2 * size_t(atomCount), Height());
        keptStamp_.assign(2 * size_t(atomCount), 0);
        visited_.assign(2 * size_t(atomCount), 0);
        visits_ = 0;
    }

    // The stamp of the last assignment.
    uint64_t now() const { return clock_; }
    // A reason read as the values stand now.
    Reason reason(ReasonKind kind, uint32_t index = 0, uint32_t atom = 0) const { return {kind, index, atom, clock_}; }

    // Atom a, whose value was `old`, gets `value` at search level `level`.
    [[gnu::always_inline]] void record(unsigned a, TruthValue old, TruthValue value, const Reason& reason,
                                       unsigned level) {
        Record& r = record(a, old, value, reason.kind, level);
        r.index = reason.index;
        r.atom = reason.atom;
        r.asOf = reason.asOf;
    }
    // The same for a reason of a kind that reads nothing (EVERY_LEVEL, CHOICE, GIVEN).
    [[gnu::always_inline]] Record& record(unsigned a, TruthValue old, TruthValue value, ReasonKind kind,
                                          unsigned level) {
        Record& r = records_[2 * size_t(a) + (old != UNDEFINED)];
        r.kind = kind;
        r.stamp = ++clock_;
        r.level = level;
        r.value = value;
        return r;
    }
    // Keeps the height of the GIVEN value just recorded for atom a (whose value was `old`).
    void keepGiven(unsigned a, TruthValue old, const Height& height, unsigned level) {
        const size_t node = 2 * size_t(a) + (old != UNDEFINED);
        kept_[node] = height.within(level);
        keptStamp_[node] = clock_;
    }

    // The node of atom a's value as it stood at stamp t (its value now is `current`),
    // and that value; UNDEFINED when a was unassigned then.
    Held at(unsigned a, uint64_t t, TruthValue current) const {
        if (current == UNDEFINED) return {UNDEFINED, 0};
        const uint32_t node = 2 * a;
        const Record& first = records_[node];
        const Record& changed = records_[node + 1];
        if (changed.stamp > first.stamp && current != first.value && changed.stamp <= t) return {current, node + 1};
        // An atom without a record was set at the start, where it depends on nothing.
        if (first.stamp <= t) return {first.value == UNDEFINED ? current : first.value, node};
        return {UNDEFINED, 0};
    }

    const Record& of(uint32_t node) const { return records_[node]; }
    bool known(uint32_t node) const { return keptStamp_[node] == records_[node].stamp; }
    const Height& height(uint32_t node) const { return kept_[node]; }
    void keep(uint32_t node, const Height& height) {
        kept_[node] = height;
        keptStamp_[node] = records_[node].stamp;
    }

    // A walk that visits each node once: visit(node) is true the first time.
    void startVisits() {
        if (++visits_ == 0) {
            std::fill(visited_.begin(), visited_.end(), 0);
            visits_ = 1;
        }
    }
    bool visit(uint32_t node) {
        if (visited_[node] == visits_) return false;
        visited_[node] = visits_;
        return true;
    }

  private:
    std::vector<Record> records_;      // by node
    std::vector<Height> kept_;         // by node: its height, once worked out
    std::vector<uint64_t> keptStamp_;  // by node: the stamp of the record kept_ belongs to
    std::vector<uint32_t> visited_;    // by node: the walk that visited it last
    uint32_t visits_ = 0;              // the current walk
    uint64_t clock_ = 0;
};

// Backjumping is on unless QUOLM_NO_BACKJUMP is set in the environment: a debug
// switch for comparing the answer sets of both searches.
bool backjumpingEnabled();

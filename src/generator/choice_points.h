// The two ways of choosing the literal of a choice point, and the state the
// search keeps per open choice point.
//
// PT walks the ground rules for possibly-true literals: a head atom of an
// unsatisfied rule whose body is true or, by default, the negation of an atom that
// blocks an unsatisfied rule whose positive body is true.
// HeuristicPT tries every such candidate by a lookahead and keeps the best ones,
// ranked by the heuristic criteria, in a small cache that serves several choices.
// Under "--pospts" only head atoms are candidates, unless none is left while
// must-be-true atoms remain: such a choice point takes negative literals as well,
// since completing the interpretation would otherwise lose its answer sets.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "generator/heuristic_comparison.h"
#include "generator/model_generator.h"

class MODEL_GENERATOR::PT {
  public:
    // Positions the iterator at the first possibly-true literal of the rules.
    void start(MODEL_GENERATOR* generator, const GINTERPRET* I);
    // Positions at the rule's first possibly-true literal; false when it has none.
    bool findPT(uint32_t rule);
    // Moves on to the next possibly-true literal, circularly over the rules.
    void advance();
    TLITERAL<GATOM> literal() const;

    bool exhausted = true;  // no possibly-true literal is left

  private:
    // From the rules first..last-1 in order, the first that has one.
    bool findFrom(uint32_t first, uint32_t last);
    // From rule `first` to the end, then from the first rule on.
    bool findNext(uint32_t first);

    MODEL_GENERATOR* generator = nullptr;
    const GINTERPRET* I = nullptr;  // its truth values are read
    uint32_t currentRule = 0;       // rule of the current literal
    uint32_t position = 0;          // the current literal's atom in the rule table's pool
    bool inHead = false;            // the current literal is a head atom (else a negative body literal)
    bool negativeMode = true;       // negative literals are candidates ("--negpts")
};

class MODEL_GENERATOR::HeuristicPT {
  public:
    void setUp(MODEL_GENERATOR* generator, GINTERPRET* I, unsigned capacity);
    // Starts a sweep of lookaheads; false when a lookahead proved an inconsistency.
    bool init();
    // The front item is done: drops it and every following one that is no longer
    // a candidate, starting a new sweep when the cache runs empty; false when that
    // sweep proves an inconsistency.
    bool advance();
    const HeuristicItem& front() const { return items[cache.front()]; }

    bool exhausted = false;  // a sweep found no candidate

  private:
    bool createPTs();
    // One pass over the candidates from the atom `from` on.
    bool sweepFrom(unsigned from);
    // The last sweep replayed (choice_tracking.h); `resumeFrom` is where the
    // ordinary sweep takes over, after a failed lookahead or given up records.
    bool replaySweep(unsigned& resumeFrom);
    // Both candidates of one atom; `memo` are its units of the last sweep (null:
    // none, or not replaying).
    bool sweepAtom(unsigned a, const SweptUnit* memoPositive, const SweptUnit* memoNegative);
    bool handleUnit(unsigned a, bool negative, const SweptUnit* memo);
    // Replays the units of an atom not stamped since the last sweep where they
    // stand for all it would do; false (nothing done) where sweepAtom must decide.
    bool replayAtom(unsigned a, const SweptUnit* positive, const SweptUnit* negative);
    // The candidacy bits of a admit the side, and it was not tried in this sweep.
    bool isCandidate(uint8_t bits, unsigned a, bool negativeSide) const;
    // A unit of the last sweep can stand for HandlePT now.
    [[gnu::always_inline]] bool replayable(const SweptUnit& unit) const;
    [[gnu::always_inline]] void replayUnit(const SweptUnit& unit);
    // insertIntoCache for an item HandlePT made.
    void offerItem(unsigned a, bool negative, const HeuristicCounters* own, const HeuristicCounters* complement);
    // A full cache drops an item of the rank keys numbered `keyNumber` (in
    // SweepMemo::keyLists): its last item ranks higher.
    [[gnu::always_inline]] bool dropsKeys(uint32_t keyNumber);
    // The verdict of dropsKeys for keys it has not compared since the cache last changed.
    bool ranksBelowLast(uint32_t keyNumber);
    // Where an item of rank keys `keys` enters the cache: before the first item
    // that does not rank higher; NO_PLACE when a full cache drops it.
    size_t keyedPlace(const int* keys) const;
    // The first atom from `from` on that may be a candidate; the number of atoms
    // when there is none.
    unsigned nextCandidate(unsigned from) const;
    bool HandlePT(unsigned a, bool negative, unsigned& succeeded, unsigned& failed);
    void insertIntoCache(unsigned a, bool negative, const HeuristicCounters* own,
                         const HeuristicCounters* complement);
    // The kept-back items of replayed units (SweepMemo::deferred) enter the cache,
    // as inserting them one by one would have left it.
    void enterDeferred();
    // An entry of `items` holding a kept-back item.
    uint32_t makeDeferred(const SweepMemo::DeferredItem& deferred);
    // Puts the item at `position` into the cache before the item at `place`,
    // dropping the last item of a full cache.
    void enterCache(uint32_t position, size_t place);
    // Removes front items that are no longer candidates; true when one remains.
    bool dropInvalidFront();
    void dropFront();
    // An unused entry of `items`, ready to be filled.
    uint32_t acquireItem();
    // An entry of `items` holding the new item, with newKeys as its rank keys.
    uint32_t makeItem(unsigned a, bool negative, const HeuristicCounters* own, const HeuristicCounters* complement);
    // Ranks the items at two positions of `items`.
    int rankItems(uint32_t x, uint32_t y);

    static constexpr uint32_t NO_ITEM = UINT32_MAX;
    static constexpr size_t NO_PLACE = SIZE_MAX;

    MODEL_GENERATOR* generator = nullptr;
    GINTERPRET* I = nullptr;
    // The cached items live in `items` and never move: the cache orders their
    // positions, so ranking a new candidate moves no records, and entries are
    // reused from choice point to choice point without allocation.
    std::vector<HeuristicItem> items;  // the records, in no particular order
    std::vector<uint32_t> freeItems;   // positions in items not in the cache
    std::vector<uint32_t> cache;       // positions in items, best first
    std::vector<RankStep> rankSteps;   // the decoded criteria list (two-sided ranking)
    std::vector<int> rankKeys;         // by item position, then step: the item's rank keys
    std::vector<int> newKeys;          // the rank keys of the item being ranked in
    size_t newKeysKnown = 0;           // ... as far as they are computed
    uint32_t twin = NO_ITEM;           // a cached item with the new item's counters, if one was met
    bool keysDecide = false;           // rank keys alone rank two items (two-sided ranking)
    bool negativeMode = true;          // negative literals are candidates ("--negpts")
    unsigned capacity = 1;             // the "--ptcache" value, at least 1
    unsigned count = 0;                // items inserted since createPTs began

    // The pass under way.
    uint64_t threshold = 0;            // binary-clause occurrences a candidate needs
    unsigned succeeded = 0, failed = 0;  // its consistent and failed candidates
    bool choicePointCounted = false;   // a candidate was handled in this createPTs
    bool replaying = false;            // units of the last sweep are replayed
    bool recording = false;            // the units are kept for the next sweep
    bool unitsComplete = true;         // every unit handled was kept
    std::vector<uint32_t> extraAtoms;  // atoms to visit while replaying (a min-heap)
    // What HandlePT did with the partner of its candidate.
    uint32_t lastPartner = SweptUnit::NONE;
    bool lastPartnerMarked = false, lastPartnerLookahead = false;
    // The numbers of the rank keys HandlePT kept: its own item's, its partner's.
    std::array<uint32_t, 2> keptKeys{};
    unsigned keptKeyCount = 0;
};

// One open choice point of the search.
struct MODEL_GENERATOR::ChoiceFrame {
    bool heuristic = false;          // choosing by lookahead (else by PT)
    PT plain;                        // the plain choice
    HeuristicPT lookahead;           // the choice by lookahead
    int consistentChoiceSeen = 0;    // some choice here propagated without conflict
    TLITERAL<GATOM> literal;         // the literal of the current choice
    bool polarity = true;            // the literal itself first (else its complement)
    COST costBeforeChoice;           // the interpretation's cost before the choice
    size_t chosenLength = 0;         // length of chosenTrueAtoms before the choice
};

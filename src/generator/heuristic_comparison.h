// Ranking of candidate literals by the records of their lookaheads. A criterion
// index selects one comparison; a list of indices decides by its first criterion
// that separates two candidates. In the two-sided form a literal's record and its
// complement's record are first combined by one of nine modes.
//   criteria "0,2,4,15": fewest remaining must-be-true atoms in the three tiers of
//   support, then most potentially violated rules eliminated.
#pragma once

#include <vector>

#include "core/ground_atom.h"
#include "generator/heuristic_counters.h"

// A candidate literal with the records of its own and its complement's lookahead.
struct HeuristicItem {
    GATOM atom;                    // the candidate's atom
    bool negative = false;         // the candidate is "not atom"
    bool hasComplement = false;    // a lookahead on the complement was made
    HeuristicCounters ownCounters;  // lookahead on the literal
    HeuristicCounters complement;  // lookahead on the complement (when hasComplement)
    // The two records combined, per combination mode, made on first use (an item is
    // compared many times while the cache is ranked).
    mutable std::vector<std::pair<unsigned, HeuristicCounters>> combined;
};

// One criterion of the list in the two-sided form, decoded.
struct RankStep {
    unsigned index;  // the criterion without its added 1000s
    unsigned mode;   // the combination mode of its position
    bool reversed;   // an odd number of 1000s was added: the result is negated
    bool keyed;      // it compares the two items' rank keys
    bool tied;       // it never separates two items: a cost criterion where records have no costs
    // Most keys are the mode applied to one value per record, that record's
    // `value` counter less its `less` counter (when set): such steps are `simple`.
    bool simple = false;
    int32_t HeuristicCounters::*value = nullptr;
    int32_t HeuristicCounters::*less = nullptr;
};

class GreaterEqualHeuristic {
  public:
    // Reads (never owns) the generator's criteria and their combination modes.
    GreaterEqualHeuristic(const std::vector<unsigned>* criteria, const std::vector<unsigned>* modes)
        : criteria(criteria), modes(modes) {}

    // Mode `mode` applied to a literal's value a and its complement's value b.
    int CombineHeuristics(unsigned mode, int a, int b) const;
    // The same on whole records: the item's own record with its complement record.
    HeuristicCounters CombineHeuristics(unsigned mode, const HeuristicItem& item) const;
    // CombineHeuristics(mode, item), kept in the item.
    const HeuristicCounters& combined(unsigned mode, const HeuristicItem& item) const;
    bool exactlyOneHCHasNoMBTEliminated(unsigned mode, const HeuristicItem& i, const HeuristicItem& j) const;

    // > 0: the first argument ranks higher; < 0: the second; 0: not separated.
    int compareByIndex(unsigned index, const HeuristicCounters& a, const HeuristicCounters& b) const;
    int compareByIndex(unsigned index, unsigned mode, const HeuristicItem& i, const HeuristicItem& j) const;

    // The first non-zero criterion of the list decides; 0 when none does.
    int rank(const HeuristicCounters& a, const HeuristicCounters& b) const;

    // The two-sided form, for ranking many items against each other: the list is
    // decoded once, and most criteria (all but 1, 3, 5, 7, 8 and 12) compare one
    // value per item, its rank key, by difference, so an item's keys are computed
    // once however often it is compared. `costs`: the records have costs.
    void decode(std::vector<RankStep>& steps, bool costs) const;
    // Every step compares rank keys or never separates: keys alone rank.
    static bool keysDecide(const std::vector<RankStep>& steps);
    // The keys of the item made of a literal's record and its complement's, one
    // per step (0 where a step has none), for the steps from `known` on; `known`
    // becomes the number of steps.
    void rankKeys(const std::vector<RankStep>& steps, const HeuristicCounters& own, const HeuristicCounters& complement,
                  int* keys, size_t& known) const;
    int rank(const std::vector<RankStep>& steps, const HeuristicItem& i, const int* iKeys, const HeuristicItem& j,
             const int* jKeys) const;
    // When keysDecide holds: the item with keys xKeys against the item made of
    // own and complement, whose keys are computed into newKeys only as far as the
    // comparison needs them (`known` of them are computed already, and more after).
    int rankAgainst(const std::vector<RankStep>& steps, const int* xKeys, const HeuristicCounters& own,
                    const HeuristicCounters& complement, int* newKeys, size_t& known) const;
    // The same with both items' keys known.
    static int rankKeyed(const std::vector<RankStep>& steps, const int* xKeys, const int* yKeys);

  private:
    static bool hasRankKey(unsigned index);
    // The step's rank key for the item of own and complement (0 where it has none).
    int keyOf(const RankStep& step, const HeuristicCounters& own, const HeuristicCounters& complement) const;
    HeuristicCounters combineRecords(unsigned mode, const HeuristicCounters& a, const HeuristicCounters& b) const;
    int rankKey(unsigned index, unsigned mode, const HeuristicCounters& own, const HeuristicCounters& complement) const;
    int compareCombinedCosts(unsigned index, unsigned mode, const HeuristicItem& i, const HeuristicItem& j) const;
    // The criteria list on b against a: > 0 when b is better, < 0 when a is, 0 on a tie.
    int preferSecond(const HeuristicCounters& a, const HeuristicCounters& b) const;

    const std::vector<unsigned>* criteria;  // criterion indices ("--heuristic")
    const std::vector<unsigned>* modes;     // combination mode per criterion ("--combineheuristic")
};


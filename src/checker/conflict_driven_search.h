// ConflictDrivenSearch: a second, complete satisfiability test of check
// programs, used only to tell whether one has a model. When it has, the
// look-ahead search (sat_search.h) must still find the model, since the model it
// finds is the unfounded set reported to the model generator and steers its
// later re-checks; when it has none, nothing of the look-ahead search would be
// seen, and this test decides the instance much faster: check programs without a
// model are where the look-ahead search spends the most per instance.
//
// A conflict-driven search: two watched literals per clause (binary clauses in
// lists of their own), clauses learned
// from the first unique implication point of each conflict, backjumping, and
// branching on the free variable most active in recent conflicts, with the
// value it last had. Its tables are kept from one instance to the next, so a
// test allocates nothing once they have grown to the largest instance.
#pragma once

#include <cstdint>
#include <vector>

#include "checker/check_program.h"

class ConflictDrivenSearch {
  public:
    enum class Verdict { UNSATISFIABLE, SATISFIABLE, UNDECIDED };
    // Whether the clauses of `program` have a model. UNDECIDED for more than
    // MAX_VARIABLES variables, since each branch looks at every variable, and
    // when the clauses learned outgrew four times the program's own (plus
    // LEARNED_LITERALS) before an answer, which bounds the memory of the test.
    Verdict decide(const CheckProgram& program);
    static constexpr unsigned MAX_VARIABLES = 1000;

  private:
    // Literals as in CheckProgram: 2v for variable v true, 2v + 1 for v false.
    static int variableOf(int literal) { return literal >> 1; }
    static int negation(int literal) { return literal ^ 1; }

    // Loads the clauses, watching the first two literals of each and queuing the
    // unit clauses; false when a clause is empty or two unit clauses clash.
    bool load(const CheckProgram& program);
    // Clause c watches its first two literals.
    [[gnu::always_inline]] void watch(uint32_t c) {
        const int* const lits = literals_.data() + clauseStart_[c];
        auto& lists = clauseStart_[c + 1] - clauseStart_[c] == 2 ? binaryWatches_ : watches_;
        lists[lits[0]].push_back({c, lits[1]});
        lists[lits[1]].push_back({c, lits[0]});
    }
    // Adds the clause in learned_ and returns its index.
    uint32_t learn();
    // Makes `literal` true with the reason given (NO_REASON for a decision).
    void enqueue(int literal, uint32_t reason) {
        literalValue_[literal] = TRUE;
        literalValue_[negation(literal)] = FALSE;
        level_[variableOf(literal)] = unsigned(levelStart_.size());
        reason_[variableOf(literal)] = reason;
        trail_[trailSize_++] = literal;
    }
    // The reason of a literal implied by a binary clause: its other literal,
    // which is all analyze needs, so the clause itself is never read.
    static uint32_t binaryReason(int other) { return BINARY_REASON | uint32_t(other); }
    // Unit propagation of the trail from qhead_; the conflicting clause, or NO_REASON.
    uint32_t propagate();
    // Fills learned_ with the clause learned from `conflict` (its asserting
    // literal first) and returns the level to backjump to.
    unsigned analyze(uint32_t conflict);
    void backjump(unsigned level);
    // The free variable of most activity, or -1 when every variable has a value.
    int pickBranchVariable() const;
    void bumpActivity(int v);
    void keepPhases(const CheckProgram& program);

    bool isTrue(int literal) const { return literalValue_[literal] == TRUE; }
    bool isFalse(int literal) const { return literalValue_[literal] == FALSE; }
    bool isFree(int v) const { return literalValue_[2 * v] == FREE; }

    // A clause watching a literal, with another literal of it: while that one is
    // true, the clause need not be read.
    struct Watch {
        uint32_t clause;
        int blocker;
    };
    static constexpr signed char FREE = 0, TRUE = 1, FALSE = -1;

    static constexpr uint32_t NO_REASON = UINT32_MAX;
    static constexpr uint32_t BINARY_REASON = uint32_t(1) << 31;  // tags a binary reason (binaryReason)
    static constexpr size_t LEARNED_LITERALS = 1 << 16;

    int variableCount_ = 0;
    // Clauses, original and learned: literals clause after clause. A clause that
    // implied a literal lists it first.
    std::vector<int> literals_;
    std::vector<uint32_t> clauseStart_;              // by clause: first literal; one extra at the end
    std::vector<std::vector<Watch>> watches_;        // by literal: clauses of three or more literals watching it
    std::vector<std::vector<Watch>> binaryWatches_;  // by literal: binary clauses holding it, with the other
    std::vector<signed char> literalValue_;          // by literal: FREE, TRUE or FALSE

    // By variable.
    std::vector<char> phase_;  // the value it last had; true at first (the atom in the unfounded set)
    std::vector<unsigned> level_;
    std::vector<uint32_t> reason_;  // the clause (or binaryReason) that implied its value, NO_REASON for a decision or level 0
    std::vector<double> activity_;
    std::vector<char> seen_;  // scratch of analyze

    std::vector<int> trail_;            // true literals in assignment order: the first trailSize_ entries
    size_t trailSize_ = 0;              // (room for every variable is kept, so a push is a store)
    std::vector<uint32_t> levelStart_;  // by decision level above 0: its first trail entry
    size_t qhead_ = 0;                  // first trail entry not yet propagated
    double activityIncrement_ = 1.0;
    std::vector<char> atomPhase_;  // by atom: its value in the last model found
    std::vector<int> learned_;  // scratch: the clause being learned
    size_t learnedLimit_ = 0;   // literals_ may grow to this size
};

// SatSolver: the satisfiability search that decides check programs. A depth-first
// search with unit propagation and chronological backtracking over the
// alternatives of branching variables; each branching step fixes pure literals,
// tries both values of promising variables by a look-ahead (a unit propagation
// that is undone afterwards), fixes every variable one of whose values fails, and
// branches on the candidate whose two look-aheads shortened the instance most.
//
// A clause is never scanned for its state: its activity flag (not yet satisfied)
// and its count of literals not yet false are kept up to date through the
// occurrence lists, and undone through the trail, the stack of satisfied clauses,
// the stack of shortened clauses and the marks a branching variable keeps of
// both stacks. Every table is sized by the instance and kept for the next one, so
// a search allocates nothing once the tables have grown to the largest instance.
#pragma once

#include <cstdint>
#include <vector>

#include "checker/check_program.h"

class SatSolver {
  public:
    // Whether the clauses of `program` have a model. With a model and `modelMask`
    // given, writes 1 for each of the `atomCount` atoms whose variable is true in
    // it and 0 for every other atom; nothing when there is no model.
    bool satCheck(const CheckProgram& program, char* modelMask, size_t atomCount);

  private:
    // How satExamineVariable scores a value (the three passes of satBranch).
    enum class Score {
        SHORTENED,  // clauses shortened; with a second-level look-ahead
        BINARY,     // binary occurrences of the literals of the new binary clauses
        WEIGHTED    // the same, binary occurrences weighted 5, plus the other occurrences
    };

    // ---- the search (sat_search.cpp) ----
    // False when the unit clauses already conflict.
    bool satBuildInstance();
    void satSearch();
    // Unit propagation; false on a conflict.
    bool satPropagate();
    // Takes the alternative of the latest branching variable that has one; false
    // when none is left.
    bool satBacktrack();
    // v takes its value (already stored): shortens the clauses it makes false,
    // queuing those left with one literal, and satisfies those it makes true.
    void assignAndSimplify(int v);
    // The active clauses containing `literal` become satisfied.
    void satisfyClausesOf(int literal);

    // ---- the branching step (sat_lookahead.cpp) ----
    // 1 branched, 0 nothing to branch on, -1 dead end.
    int satBranch();
    // True: both values survived their look-aheads (v is a candidate); false: one
    // failed and v was fixed to the other.
    bool satExamineVariable(int v, Score variant);
    // Look-ahead propagation of the unit queue; false on a conflict.
    bool satLookaheadPropagate();
    // Second-level probes of the literals of the binary clauses made since `mark`;
    // false when a probe's failure led to a conflict.
    bool satDoubleLookahead(size_t mark);
    bool probe(int w, int value);
    // v takes `value` tentatively, shortening the clauses it makes false.
    void assignTentatively(int v, int value);
    // Shortens the active clauses containing `falsified`: those left with one
    // literal go to the unit queue, the others on the shortened stack.
    void shortenTentatively(int falsified);
    // Undoes a look-ahead back to the trail and shortened-stack sizes given.
    void restore(size_t trailMark, size_t shortenedMark);
    // v takes `value` for good within this branch (no alternative).
    void fix(int v, int value);
    int64_t score(Score variant, size_t shortenedMark) const;
    // Fills literalWeight_ for a pass scored BINARY or WEIGHTED.
    void weighLiterals(Score variant);

    // ---- literals: v for variable v true, v + n for v false ----
    bool isPositive(int literal) const { return literal < variableCount_; }
    int variableOf(int literal) const { return literal < variableCount_ ? literal : literal - variableCount_; }
    int negation(int literal) const {
        return literal < variableCount_ ? literal + variableCount_ : literal - variableCount_;
    }
    int literalOf(int v, int value) const { return value ? v : v + variableCount_; }
    const int* clauseBegin(int c) const { return literals_ + clauseStart_[c]; }
    const int* clauseEnd(int c) const { return literals_ + clauseStart_[c + 1]; }
    const int* occurrencesBegin(int literal) const { return occurrences_.data() + occurrenceStart_[literal]; }
    const int* occurrencesEnd(int literal) const { return occurrences_.data() + occurrenceStart_[literal + 1]; }
    // The first literal of clause c whose variable is free; -1 when none is.
    int firstFreeLiteral(int c) const;

    // The instance.
    int variableCount_ = 0;               // n
    const int* literals_ = nullptr;       // the check program's clause literals
    const uint32_t* clauseStart_ = nullptr;  // by clause: first literal; one extra at the end
    int totalClauses_ = 0;                // clauses of the check program
    size_t clauseCount_ = 0;              // clauses the search must satisfy (active after the build)
    std::vector<uint32_t> occurrenceStart_;  // by literal: first entry in occurrences_; one extra
    std::vector<int> occurrences_;        // clauses containing each literal, in clause order
    std::vector<uint32_t> occurrenceFill_;   // by literal: next entry to fill while building

    // By clause.
    std::vector<char> clauseActive_;      // 1 while the clause is not satisfied
    std::vector<int> clauseLength_;       // its literals not yet false

    // By variable.
    std::vector<signed char> value_;        // current (or last) value: 1 true, 0 false
    std::vector<signed char> alternative_;  // on the trail: the value still to try, -1 none
    std::vector<char> free_;                // 1 while unassigned
    std::vector<uint32_t> satisfiedMark_;   // branching variable: satisfied_ size when branched
    std::vector<uint32_t> shortenedMark_;   // branching variable: shortened_ size when branched
    std::vector<uint32_t> negBinary_;       // active clauses with its negative literal and length 2
    std::vector<uint32_t> negOther_;        // ... and another length
    std::vector<uint32_t> posBinary_;       // active clauses with its positive literal and length 2
    std::vector<uint32_t> posOther_;        // ... and another length
    std::vector<int64_t> reductionTrue_;    // look-ahead score of the value 1 in this branching step
    std::vector<int64_t> reductionFalse_;   // look-ahead score of the value 0
    std::vector<uint64_t> secondLevelStamp_;  // satLookaheadCount_ at its last second-level probe
    std::vector<int64_t> literalWeight_;    // by literal, in passes 2 and 3: what it adds to a score while free

    // Stacks and queues.
    std::vector<int> trail_;       // assigned variables in assignment order (permanent ones of the build excluded)
    std::vector<int> satisfied_;   // clauses made inactive, in order
    std::vector<int> shortened_;   // one entry per recorded shortening of a clause
    std::vector<int> unitQueue_;   // clauses left with one literal, waiting for propagation
    std::vector<int> candidates_;  // variables whose two look-aheads both succeeded in this pass

    uint64_t lookaheadCount_ = 0;        // look-ahead propagations (successful probes give theirs back)
    int64_t bestReduction_ = -1;         // largest growth that started a second level in this step
    int64_t secondLevelThreshold_ = 0;   // n / 6: growth a look-ahead needs for a second level
};

// The process's solver: its tables grow to the largest instance and are reused.
SatSolver& satSolver();

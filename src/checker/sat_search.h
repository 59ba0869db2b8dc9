// SatSolver: the satisfiability search that decides check programs. A depth-first
// search with unit propagation and chronological backtracking over the
// alternatives of branching variables; each branching step fixes pure literals,
// tries both values of promising variables by a look-ahead (a unit propagation
// that is undone afterwards), fixes every variable one of whose values fails, and
// branches on the candidate whose two look-aheads shortened the instance most.
// The later passes of a branching step share the work of look-aheads that all
// propagate one literal (sat_grouped_lookahead.cpp).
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

// A stack of ints whose room is reserved for the whole instance, so that a push
// in the propagation loops is a store and an increment, without a bound test: the
// solver's stacks are bounded by the instance: the trail by the variables, the
// satisfied clauses and the unit queue by the clauses (a clause enters the queue
// when its length falls from 2 to 1, once until the queue is emptied), the
// shortened stack by the literals (one entry per shortening not yet undone). One
// slot more is kept for a store past the end that is not pushed (pushShortened).
class ReservedStack {
  public:
    void reserve(size_t capacity) {
        if (items_.size() < capacity + 1) items_.resize(capacity + 1);
    }
    void push_back(int item) { items_[size_++] = item; }
    void pop_back() { --size_; }
    int back() const { return items_[size_ - 1]; }
    int operator[](size_t i) const { return items_[i]; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() { size_ = 0; }
    // Cuts the stack back to `size` entries.
    void resize(size_t size) { size_ = size; }
    const int* begin() const { return items_.data(); }
    const int* end() const { return items_.data() + size_; }
    // For the hot loops, which push through a local cursor (so that their stores
    // do not make the compiler reload the stack) and hand it back: the first free
    // slot, and the new end.
    int* freeSlot() { return items_.data() + size_; }
    void setEnd(const int* slot) { size_ = size_t(slot - items_.data()); }

  private:
    std::vector<int> items_;
    size_t size_ = 0;
};

class SatSolver {
  public:
    // Whether the clauses of `program` have a model. With a model and `modelMask`
    // given, writes 1 for each of the `atomCount` atoms whose variable is true in
    // it and 0 for every other atom; nothing when there is no model.
    bool satCheck(const CheckProgram& program, char* modelMask, size_t atomCount);

  private:
    // How passes 2 and 3 of satBranch score a value (pass 1 counts the clauses its
    // look-ahead shortened).
    enum class Score {
        BINARY,   // binary occurrences of the literals of the new binary clauses
        WEIGHTED  // the same, binary occurrences weighted 5, plus the other occurrences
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
    // The first pass's examination of v: true when both values survived their
    // look-aheads (v is a candidate); false when one failed and v was fixed to the
    // other.
    bool satExamineVariable(int v);
    // Look-ahead propagation of the unit queue from entry `from` on, the values
    // given written to `values`; false on a conflict.
    bool satLookaheadPropagate(size_t from, signed char* values);
    // Second-level probes of the literals of the binary clauses made since `mark`;
    // false when a probe's failure led to a conflict.
    bool satDoubleLookahead(size_t mark);
    bool probe(int w, int value);
    // v takes `value` tentatively (written to `values`), shortening the clauses it
    // makes false.
    void assignTentatively(int v, int value, signed char* values);
    // Shortens the active clauses containing `falsified`: those left with one
    // literal go to the unit queue, the others on the shortened stack.
    void shortenTentatively(int falsified);
    // Clause c, shortened from `length` literals in a look-ahead, goes to the unit
    // queue (from two) or on the shortened stack (from more). Without a branch, which
    // would be hard to predict: c is written to both free slots (the stacks keep
    // one slot of slack for it), and the one it goes to advances.
    static void pushShortened(int c, int32_t length, int*& queued, int*& shortened) {
        const bool unit = length == 2;
        *queued = c;
        *shortened = c;
        queued += unit;
        shortened += !unit;
    }
    // Undoes a look-ahead back to the trail, shortened-stack and unit-queue sizes
    // given.
    void restore(size_t trailMark, size_t shortenedMark, size_t queueMark = 0);
    // v takes `value` for good within this branch (no alternative).
    void fix(int v, int value);
    // The score of a look-ahead in passes 2 and 3: over the clauses pushed on the
    // shortened stack since `shortenedMark` that now have two literals, the weights
    // of their literals over free variables.
    int64_t score(size_t shortenedMark) const;
    // The weights of the literals of clause c over free variables.
    int64_t freeWeight(int c) const {
        const int64_t* const weight = scoreWeight_.data();
        int64_t sum = 0;
        for (const int *l = clauseBegin(c), *end = clauseEnd(c); l != end; ++l) sum += weight[*l];
        return sum;
    }
    // Fills literalWeight_ and scoreWeight_ for a pass scored BINARY or WEIGHTED.
    void weighLiterals(Score variant);
    // The literals of v stop or start counting in scores as v is assigned or freed.
    void unweigh(int v) { scoreWeight_[literalOf(v, 1)] = scoreWeight_[literalOf(v, 0)] = 0; }
    void reweigh(int v) {
        scoreWeight_[literalOf(v, 1)] = literalWeight_[literalOf(v, 1)];
        scoreWeight_[literalOf(v, 0)] = literalWeight_[literalOf(v, 0)];
    }

    // ---- passes 2 and 3 of the branching step (sat_grouped_lookahead.cpp) ----
    // Examines, in index order, every variable the pass scored `variant` takes,
    // with the outcome satExamineVariable would give each; false on a dead end.
    bool examinePass(Score variant);
    bool examinable(int v, Score variant) const {
        if (!free_[v]) return false;
        if (variant == Score::WEIGHTED) return true;
        return negBinary_[v] > 0 && posBinary_[v] > 0 && (negBinary_[v] > 1 || posBinary_[v] > 1);
    }
    // The outcome of the look-ahead on `literal` under the current assignment:
    // its score, or FAILED.
    int64_t lookAheadOutcome(int literal, Score variant);
    // The outcome of the look-ahead on a literal that implies no other.
    int64_t unitLookAhead(int literal);
    // The free literal of the binary clause c other than `literal`; -1 if none.
    // In the assignment between look-aheads every active clause has no true
    // literal and as many free literals as its length: a binary one has exactly two.
    int otherFreeLiteral(int c, int literal) const {
        for (const int *l = clauseBegin(c), *last = clauseEnd(c); l != last; ++l) {
            if (*l != literal && free_[variableOf(*l)]) return *l;
        }
        return -1;
    }
    // Fills members_ with `first` and the later literals to examine that imply
    // `parent` through a binary clause; true when there are at least two.
    bool formGroup(int parent, int first, Score variant);
    // The look-ahead on `parent` and, on top of its closure, on each member.
    void lookAheadGroup(int parent, bool parentExamined);
    void setOutcome(int literal, int64_t outcome, size_t trailMark);
    // The outcome of the grouped look-ahead on `literal`; writes its closure to value_.
    int64_t grouped(int literal);
    // The score of a member's look-ahead, whose own part of the shortened stack
    // starts at `memberShortened`, on top of the parent's look-ahead, whose
    // shortenings are counted under `parentStamp`.
    int64_t memberScore(size_t memberShortened, uint64_t parentStamp);

    // ---- literals: 2v for variable v true, 2v + 1 for v false ----
    static bool isPositive(int literal) { return (literal & 1) == 0; }
    static int variableOf(int literal) { return literal >> 1; }
    static int negation(int literal) { return literal ^ 1; }
    static int literalOf(int v, int value) { return 2 * v + (value ? 0 : 1); }
    const int* clauseBegin(int c) const { return literals_ + clauseStart_[c]; }
    const int* clauseEnd(int c) const { return literals_ + clauseStart_[c + 1]; }
    const int* occurrencesBegin(int literal) const { return occurrences_.data() + occurrenceStart_[literal]; }
    const int* occurrencesEnd(int literal) const { return occurrences_.data() + occurrenceStart_[literal + 1]; }
    // The first literal of clause c whose variable is free; -1 when none is.
    int firstFreeLiteral(int c) const {
        const char* const isFree = free_.data();
        for (const int *l = clauseBegin(c), *end = clauseEnd(c); l != end; ++l) {
            if (isFree[variableOf(*l)]) return *l;
        }
        return -1;
    }

    // A clause's state in one word, so that the propagation loops read one table:
    // its literals not yet false, plus SATISFIED once it is satisfied (inactive).
    // Lengths change only while a clause is active, and the flag is added and
    // taken away without touching the length below it.
    static constexpr int32_t SATISFIED = int32_t(1) << 30;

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
    std::vector<int32_t> clauseState_;    // literals not yet false, + SATISFIED once satisfied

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
    // By literal, in passes 2 and 3: literalWeight_ while its variable is free, else
    // 0, so that a score adds up a clause's literals without testing them. Set by
    // weighLiterals; look-aheads clear it as they assign and set it again as they
    // restore, and a pass clears it for what a fix assigned.
    std::vector<int64_t> scoreWeight_;
    std::vector<signed char> tentativeValue_;  // by variable: its value in a grouped look-ahead

    // The grouped look-aheads of passes 2 and 3, by literal.
    static constexpr int64_t FAILED = -1;   // outcome_ of a look-ahead that met a conflict
    std::vector<int64_t> outcome_;          // the score of its look-ahead, or FAILED
    std::vector<uint64_t> outcomeEpoch_;    // the epoch its grouped outcome holds for
    uint64_t epoch_ = 0;                    // changes with the assignment between look-aheads
    std::vector<uint32_t> closureBegin_;    // its closure in closureLiterals_, this epoch
    std::vector<uint32_t> closureEnd_;
    std::vector<int> closureLiterals_;      // the literals the grouped look-aheads of this epoch made true
    std::vector<int> members_;              // the members of the group being formed
    std::vector<int> parentBinary_;         // the parent's entries of the shortened stack left binary
    uint64_t stampCount_ = 0;               // the last stamp handed out
    std::vector<uint64_t> parentShortenedStamp_;  // by clause: the parent look-ahead that last shortened it
    std::vector<uint32_t> parentShortenings_;     // ... and its entries in that parent's part of the shortened stack
    std::vector<uint64_t> clauseStamp_;     // by clause: the member look-ahead that last weighed it

    // Stacks and queues.
    ReservedStack trail_;      // assigned variables in assignment order (permanent ones of the build excluded)
    ReservedStack satisfied_;  // clauses made inactive, in order
    ReservedStack shortened_;  // one entry per recorded shortening of a clause
    ReservedStack unitQueue_;  // clauses left with one literal, waiting for propagation
    std::vector<int> candidates_;  // variables whose two look-aheads both succeeded in this pass

    uint64_t lookaheadCount_ = 0;        // look-ahead propagations (successful probes give theirs back)
    int64_t bestReduction_ = -1;         // largest growth that started a second level in this step
    int64_t secondLevelThreshold_ = 0;   // n / 6: growth a look-ahead needs for a second level
};

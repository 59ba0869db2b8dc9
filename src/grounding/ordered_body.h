// OrderedBody: the order in which the join matches the literals of one clause body,
// and for a rule of a recursive component the source of each literal (committed
// atoms, the delta, or both) in the current semi-naive pass.
//
// "-OGo0" keeps the written order, "-OGo1" sorts the positive literals by size and
// moves built-ins behind the literals that bind their variables, "-OGo2" orders
// greedily by an estimated join cost from the atom index's distinct-value counts.
// Literals whose variables all occur only once ("parked") are existence tests and
// go to the end of the positive block.
#pragma once

#include <iosfwd>
#include <vector>

#include "core/atom.h"
#include "core/conjunction.h"
#include "core/literal.h"
#include "grounding/builtin_bounds.h"

using BODY = TCONJUNCTION<TLITERAL<ATOM>>;

class ATOMINDEX;
class AtomStore;

// What the ordering reads of the grounder.
struct OrderingContext {
    const unsigned* atomCount;   // atoms known per predicate
    const unsigned* deltaCount;  // delta atoms per predicate; null for constraints
    const int* solved;           // per predicate: every atom is known
    const int* noUndefined;      // per predicate: no atom of it is undefined
    ATOMINDEX* atomIndex;        // distinct-value statistics
    const AtomStore* store;      // the atoms the statistics are counted over
};

class OrderedBody {
  public:
    enum Status : int { PLAIN = 0, HAS_AGGREGATE = 1, ERROR = 2 };

    OrderedBody(const BODY& body, const OrderingContext& context, int exitPass, int iteration);

    const BODY& body;           // the clause body (read only)
    std::vector<int> order;     // literal index at each position
    std::vector<int> position;  // position of each literal index
    std::vector<int> mode;      // SourceMode per literal index
    std::vector<int> open;      // per literal index: positive, not yet solved, outside an exit pass
    int deltaLiteral = -1;      // literal read from the delta in this pass, -1 none
    int lastOpenLiteral = -1;   // last open literal index, -1 none
    int positiveCount = 0;      // p: positive literals
    int literalCount = 0;       // n: all literals
    int maxVariable = -1;       // highest variable number in the body, -1 none
    int cursor = 0;             // the join's current position
    unsigned deltaSize = 0;     // size estimate of the delta literal
    int parkedCount = 0;        // k: parked literals at the end of the positive block
    int exitPass = 0;           // every literal reads committed atoms
    int cannotMatch = 0;        // a literal of this pass has no candidate
    int giveUp = 0;             // no pass of this body can produce an instance
    int status = PLAIN;         // Status
    std::vector<std::vector<int>> requiredVariables;  // per literal index, for aggregate literals
    BuiltinBounds builtinBounds;  // what bounds the values of its arithmetic built-ins

    const TLITERAL<ATOM>& literalAt(int pos) const { return body[size_t(order[size_t(pos)])]; }
    bool isAggregateAt(int pos) const { return literalAt(pos).atom.isAggregate(); }

    // Moves the delta to the next open literal and reorders (between passes).
    void nextDeltaLiteral();
    // Built-in placement: with fix 0 only checks (and ends the run on an unbound
    // comparison), with fix 1 moves built-ins behind the binders of their variables.
    void checkBuiltinBindings(int fix);
    // The "-OGo2" ordering of positions 0 .. n-k-1.
    void orderByCost();
    // "Ordered Body:" trace line of "-stats-grounding++".
    void print(std::ostream& out) const;

    // Size estimate of a literal under its current mode.
    unsigned predicateSize(int literal) const;

  private:
    bool isParked(int literal) const;
    void countVariables(int literal);
    void layOut();
    void fillRequiredVariables();
    void reorder();
    void moveToPosition(int literal, int target);
    int parkedStart() const { return positiveCount - parkedCount; }
    int rangeEnd() const { return literalCount - parkedCount; }

    OrderingContext context_;       // the grounder's arrays
    std::vector<int> occurrences_;  // per variable: occurrences in the body
};

// Variables of a literal for the join's bookkeeping: the variable arguments of an
// ordinary or built-in literal (one per occurrence).
void appendArgumentVariables(const ATOM& atom, std::vector<int>& variables);

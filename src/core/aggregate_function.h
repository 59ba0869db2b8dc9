// AGGREGATEFUNCTION: the function of an aggregate atom (#count, #sum, #times, #min,
// #max) with its symbolic set, its ground set and two bounds on its value: the
// least and the greatest value it can still take, whatever the undefined elements
// turn out to be. The grounder builds the ground set and the bounds; the model
// generator moves the bounds as elements become true or false.
#pragma once

#include <memory>
#include <vector>

#include "core/aggregate_bounds.h"
#include "core/aggregate_set.h"
#include "core/atom.h"
#include "core/conjunction.h"
#include "core/literal.h"
#include "core/term.h"

enum AggregateKind : int {
    AGGREGATE_ANY = 0,  // "#any", rejected by the parser
    AGGREGATE_AVG = 1,  // "#avg", rejected by the parser
    AGGREGATE_COUNT = 2,
    AGGREGATE_MAX = 3,
    AGGREGATE_MIN = 4,
    AGGREGATE_SUM = 5,
    AGGREGATE_TIMES = 6
};

// "#any", "#avg", "#count", "#max", "#min", "#sum", "#times"; also the aggregate's predicate name.
const char* aggregateKindName(AggregateKind kind);

// The parser's aggregate before it becomes a function.
struct AGGREGATEPRED {
    AggregateKind kind;                        // which aggregate
    std::vector<TERM> variables;               // head of the symbolic set; the first carries the value
    TCONJUNCTION<TLITERAL<ATOM>> conjunction;  // body of the symbolic set
};

class AGGREGATEFUNCTION {
  public:
    std::vector<TERM> variables;               // head of the symbolic set; the first carries the value
    TCONJUNCTION<TLITERAL<ATOM>> conjunction;  // symbolic set's body (one auxiliary literal after parsing)
    unsigned setIndex = 0;                     // index in AggregateSets once interned
    std::unique_ptr<AGGREGATESET> groundSet;   // own ground set; null: AggregateSets[setIndex]
    AggregateValue lower = 0;                  // least value the aggregate can still take
    AggregateValue upper = 0;                  // greatest value it can still take
    AggregateKind kind;                        // which aggregate

    virtual ~AGGREGATEFUNCTION() = default;

    // Back to the initial bounds (and extra fields) of the kind.
    virtual void reset() = 0;
    // Accounts for one element of the ground set, true or undefined.
    virtual void addPossible(const TERM* value) = 0;
    // Accounts for one element that became true (else: became false).
    virtual void updateValue(const TERM* value, bool becameTrue) = 0;
    // Called by the grounder once all elements are added.
    virtual void finalizeValue() {}
    // #min/#max: no element was ever added or known true.
    virtual bool isEmptyUndefined() const { return false; }
    virtual int getMaxPossible() const { return 0; }
    virtual int getMaxTrue() const { return 0; }
    virtual int getMinPossible() const { return 0; }
    virtual int getMinTrue() const { return 0; }
    // The setters store the field only; bounds are not recomputed.
    virtual void setMaxPossible(int) {}
    virtual void setMaxTrue(int) {}
    virtual void setMinPossible(int) {}
    virtual void setMinTrue(int) {}

    // A deep copy of the same kind.
    virtual std::unique_ptr<AGGREGATEFUNCTION> newAggregateFunction() const = 0;
    // The instance under a substitution: the symbolic set's first atom instantiated.
    virtual std::unique_ptr<AGGREGATEFUNCTION> instantiate(const TERM* substitution) const = 0;

    // The own ground set, or the interned one; null when there is neither.
    const AGGREGATESET* getGroundSet() const;
    const char* getKindName() const { return aggregateKindName(kind); }

    // Returns when the term is an integer; otherwise reports it and ends the run with status 1.
    void verifyIsInt(const TERM& value) const;

  protected:
    AGGREGATEFUNCTION(const AGGREGATEPRED& pred);
    AGGREGATEFUNCTION(const AGGREGATEFUNCTION& other);
    AGGREGATEFUNCTION(const AGGREGATEFUNCTION& other, const TERM* substitution);
    AGGREGATEFUNCTION& operator=(const AGGREGATEFUNCTION&) = delete;

    int integerValue(const TERM* value) const {
        verifyIsInt(*value);
        return value->getInt();
    }
};

// The function of the parser's aggregate, of the class for its kind, with the
// kind's initial bounds; null for #any and #avg.
std::unique_ptr<AGGREGATEFUNCTION> makeAggregateFunction(const AGGREGATEPRED& pred);

// AGGREGATEATOM: the payload of an atom of an aggregate predicate: the guards
// around the aggregate's value and the aggregate function.
//   Example: 1 <= #count{_0 : p(_0)} <= 2
#pragma once

#include <memory>

#include "core/aggregate_function.h"
#include "core/term.h"

class AGGREGATEATOM {
  public:
    std::unique_ptr<AGGREGATEFUNCTION> function;  // null once interned: AggregateFunctions[functionIndex]
    unsigned functionIndex = 0;                   // index in AggregateFunctions once interned
    TERM lowerGuard;                              // an integer, or a variable before grounding
    bool lowerInclusive = true;                   // "<=" rather than "<"
    TERM upperGuard;                              // an integer, or a variable before grounding
    bool upperInclusive = true;                   // "<=" rather than "<"
    bool assignment = false;  // the aggregate's value is assigned to the lower guard variable

    // From the parser's guards. The atom is an assignment when the lower guard is a
    // variable and both guards are that term, inclusive (X = #count{...}); with
    // strict guards X < #count{...} < X holds for no X and assigns nothing.
    AGGREGATEATOM(std::unique_ptr<AGGREGATEFUNCTION> f, TERM lower, bool lowerIncl, TERM upper,
                  bool upperIncl);
    AGGREGATEATOM(const AGGREGATEATOM& other);
    // The instance under a substitution: guards become integers, both inclusive (an
    // exclusive bound v becomes v + 1 below and v - 1 above); function index 0.
    AGGREGATEATOM(const AGGREGATEATOM& other, const TERM* substitution);
    AGGREGATEATOM& operator=(const AGGREGATEATOM&) = delete;

    // The own function, or the interned one; null when there is neither.
    AGGREGATEFUNCTION* getFunction() const;
};

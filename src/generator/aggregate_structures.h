// The model generator's view of the ground aggregates: the elements of each
// aggregate function in ground-set order, the guards of each aggregate atom, and
// the undo record of a function's bounds.
#pragma once

#include "core/aggregate_functions.h"

// One element of a ground set: the value (0 for a non-integer #count value) and its atom.
struct AggregateElement {
    int value;      // element value
    unsigned atom;  // element atom (ground-atom index)
};

// An aggregate atom used in the program, with its interval [L, U].
struct AggregateAtomInfo {
    unsigned atom;                // the aggregate atom (ground-atom index)
    unsigned functionIndex;       // index in AggregateFunctions
    AGGREGATEFUNCTION* function;  // the function the atom's bounds live in
    AggregateValue L;             // least value that makes the atom true
    AggregateValue U;             // greatest value that makes the atom true
};

// Every field of a function that an element update may change; restoring it
// undoes the update completely.
struct AggregateSnapshot {
    AGGREGATEFUNCTION* function;  // the function updated
    AggregateValue lower;         // its least possible value
    AggregateValue upper;         // its greatest possible value
    AggregateValue product;       // #times: product of the true elements
    unsigned undefinedZeros;      // #times: undefined elements of value 0
    int possibleExtreme;          // #min/#max: extreme of the undefined elements
    int trueExtreme;              // #min/#max: extreme of the true elements

    static AggregateSnapshot of(AGGREGATEFUNCTION& f) {
        AggregateSnapshot s{&f, f.lower, f.upper, 0, 0, 0, 0};
        switch (f.kind) {
            case AGGREGATE_TIMES:
                s.product = static_cast<TIMESFUNCTION&>(f).product;
                s.undefinedZeros = static_cast<TIMESFUNCTION&>(f).undefinedZeros;
                break;
            case AGGREGATE_MAX:
                s.possibleExtreme = f.getMaxPossible();
                s.trueExtreme = f.getMaxTrue();
                break;
            case AGGREGATE_MIN:
                s.possibleExtreme = f.getMinPossible();
                s.trueExtreme = f.getMinTrue();
                break;
            default:
                break;
        }
        return s;
    }

    void restore() const {
        function->lower = lower;
        function->upper = upper;
        switch (function->kind) {
            case AGGREGATE_TIMES:
                static_cast<TIMESFUNCTION*>(function)->product = product;
                static_cast<TIMESFUNCTION*>(function)->undefinedZeros = undefinedZeros;
                break;
            case AGGREGATE_MAX:
                function->setMaxPossible(possibleExtreme);
                function->setMaxTrue(trueExtreme);
                break;
            case AGGREGATE_MIN:
                function->setMinPossible(possibleExtreme);
                function->setMinTrue(trueExtreme);
                break;
            default:
                break;
        }
    }
};

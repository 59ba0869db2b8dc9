/*
 * Keeps an interval for each aggregate's value. Starting from the bounds of reset, addPossible
 * accounts for the ground elements, finalizeValue settles #times once all are added, and
 * updateValue then moves the bounds as elements are decided. #count and #sum move them directly,
 * #times also tracks a product and its undecided zeros, and #min and #max derive them from a
 * possible and a true extreme.
 */
#include "core/aggregate_functions.h"

#include <algorithm>

std::unique_ptr<AGGREGATEFUNCTION> makeAggregateFunction(const AGGREGATEPRED& pred) {
    switch (pred.kind) {
        case AGGREGATE_COUNT:
            return std::make_unique<COUNTFUNCTION>(pred);
        case AGGREGATE_SUM:
            return std::make_unique<SUMFUNCTION>(pred);
        case AGGREGATE_TIMES:
            return std::make_unique<TIMESFUNCTION>(pred);
        case AGGREGATE_MIN:
            return std::make_unique<MINFUNCTION>(pred);
        case AGGREGATE_MAX:
            return std::make_unique<MAXFUNCTION>(pred);
        default:
            return nullptr;
    }
}

// ---- #count ----

void COUNTFUNCTION::reset() { lower = upper = 0; }

// The term is ignored, so counted elements need not be integers. Three elements give 0..3; one
// true and one false leave 1..2.
void COUNTFUNCTION::addPossible(const TERM*) { upper = boundAdd(upper, 1); }

void COUNTFUNCTION::updateValue(const TERM*, bool becameTrue) {
    if (becameTrue)
        lower = boundAdd(lower, 1);
    else
        upper = boundAdd(upper, -1);
}

// ---- #sum ----

void SUMFUNCTION::reset() { lower = upper = 0; }

void SUMFUNCTION::addPossible(const TERM* value) { upper = boundAdd(upper, integerValue(value)); }

void SUMFUNCTION::updateValue(const TERM* value, bool becameTrue) {
    // Held in 64 bits, so -v is representable even for INT_MIN.
    const AggregateValue v = integerValue(value);
    if (becameTrue)
        lower = boundAdd(lower, v);
    else
        upper = boundAdd(upper, -v);
}

// ---- #times ----

void TIMESFUNCTION::reset() {
    // The empty product is 1, but the lower bound waits at 0 until finalizeValue has looked for
    // zeros.
    lower = 0;
    upper = 1;
    product = 1;
    undefinedZeros = 0;
}

// Zero and negative values cannot raise the greatest product.
void TIMESFUNCTION::addPossible(const TERM* value) {
    const int v = integerValue(value);
    if (v > 0) upper = boundMultiply(upper, v);
}

// The lower bound stays 0 while an undefined element of value 0 could still zero
// the product; then only the product of the true elements is kept.
void TIMESFUNCTION::updateValue(const TERM* value, bool becameTrue) {
    const int v = integerValue(value);
    // A true zero has fixed the value at 0; later elements must not move it.
    if (lower == 0 && upper == 0 && product == 0) return;
    if (v == 0 && undefinedZeros > 0) --undefinedZeros;
    if (becameTrue) {
        // For 0, 2 and 3 the bounds start at 0..6. When 2 becomes true only product changes, to 2;
        // when 0 becomes false lower takes that 2; when 3 becomes true lower itself grows to 6.
        if (lower != 0)
            lower = boundMultiply(lower, v);
        else
            product = boundMultiply(product, v);
        if (product == 0) upper = 0;
    } else if (v == 0) {
        // Another undefined zero can still zero the product.
        if (undefinedZeros == 0) lower = product;
    } else {
        upper = boundDivide(upper, v);
    }
}

// An undefined element of value 0 sorts first among non-negative values; without
// one the product of the true elements is the least value.
void TIMESFUNCTION::finalizeValue() {
    const AGGREGATESET* set = getGroundSet();
    undefinedZeros = 0;
    if (set) {
        for (const auto& element : *set) {
            if (element.first.isInteger() && element.first.getInt() == 0) ++undefinedZeros;
        }
    }
    if (!set || set->empty() || !set->begin()->first.isInteger() || set->begin()->first.getInt() != 0) {
        lower = product;
    }
    if (product == 0) upper = 0;
}

// ---- #min ----

void MINFUNCTION::reset() {
    // INT_MIN in possibleMin means no element added, INT_MAX in trueMin none true. Both bounds
    // stay INT_MIN until updateBounds first runs, which isEmptyUndefined relies on.
    lower = upper = INT_MIN;
    possibleMin = INT_MIN;
    trueMin = INT_MAX;
}

void MINFUNCTION::updateBounds() {
    // Elements 3 and 7 give 3..INT_MAX; 7 true gives 3..7, then 3 true gives 3..3.
    upper = trueMin;
    lower = std::min(possibleMin, trueMin);
}

void MINFUNCTION::addPossible(const TERM* value) {
    const int v = integerValue(value);
    // The explicit test is needed because no int is below INT_MIN.
    if (possibleMin == INT_MIN || v < possibleMin) possibleMin = v;
    updateBounds();
}

void MINFUNCTION::updateValue(const TERM* value, bool becameTrue) {
    // A false element leaves possibleMin alone, so the lower bound does not rise.
    if (becameTrue) {
        const int v = integerValue(value);
        if (trueMin == INT_MAX || v < trueMin) trueMin = v;
    }
    updateBounds();
}

bool MINFUNCTION::isEmptyUndefined() const {
    const AGGREGATESET* set = getGroundSet();
    return (!set || set->empty()) && lower == INT_MIN && upper == INT_MIN;
}

// ---- #max ----

void MAXFUNCTION::reset() {
    lower = upper = INT_MIN;
    possibleMax = INT_MIN;
    trueMax = INT_MIN;
}

void MAXFUNCTION::updateBounds() {
    // Elements 3 and 7 give INT_MIN..7; 3 true gives 3..7.
    lower = trueMax;
    upper = std::max(possibleMax, trueMax);
}

void MAXFUNCTION::addPossible(const TERM* value) {
    const int v = integerValue(value);
    if (v > possibleMax) possibleMax = v;
    updateBounds();
}

void MAXFUNCTION::updateValue(const TERM* value, bool becameTrue) {
    if (becameTrue) {
        const int v = integerValue(value);
        if (v > trueMax) trueMax = v;
    }
    updateBounds();
}

bool MAXFUNCTION::isEmptyUndefined() const {
    const AGGREGATESET* set = getGroundSet();
    // An added element of value INT_MIN leaves both bounds unchanged, so the set must be checked
    // too.
    return (!set || set->empty()) && lower == INT_MIN && upper == INT_MIN;
}

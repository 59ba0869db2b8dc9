// Arithmetic on the bounds of an aggregate's value. Bounds are 64-bit; a bound that
// leaves the representable range saturates to AGGREGATE_INFINITY (or its negation)
// and then stays there: adding to, multiplying or dividing an infinite bound by a
// non-zero value keeps it infinite, so a saturated bound is never tighter than the
// true value. Multiplying by 0 gives 0, which is exact whatever the other factor.
#pragma once

#include <cstdint>

using AggregateValue = int64_t;

inline constexpr AggregateValue AGGREGATE_INFINITY = INT64_MAX;

inline constexpr bool isInfiniteBound(AggregateValue v) {
    return v >= AGGREGATE_INFINITY || v <= -AGGREGATE_INFINITY;
}

inline constexpr AggregateValue infiniteBound(bool negative) {
    return negative ? -AGGREGATE_INFINITY : AGGREGATE_INFINITY;
}

inline AggregateValue boundAdd(AggregateValue bound, AggregateValue delta) {
    if (isInfiniteBound(bound)) return bound;
    AggregateValue sum;
    if (__builtin_add_overflow(bound, delta, &sum) || isInfiniteBound(sum)) return infiniteBound(delta < 0);
    return sum;
}

inline AggregateValue boundMultiply(AggregateValue bound, AggregateValue factor) {
    if (factor == 0 || bound == 0) return 0;
    const bool negative = (bound < 0) != (factor < 0);
    if (isInfiniteBound(bound)) return infiniteBound(negative);
    AggregateValue product;
    if (__builtin_mul_overflow(bound, factor, &product) || isInfiniteBound(product))
        return infiniteBound(negative);
    return product;
}

// Integer division truncating toward zero; `divisor` is not 0.
inline AggregateValue boundDivide(AggregateValue bound, AggregateValue divisor) {
    if (isInfiniteBound(bound)) return infiniteBound((bound < 0) != (divisor < 0));
    return bound / divisor;  // |bound| < INT64_MAX, so this cannot overflow
}

// The values the guards of an aggregate atom admit, as the inclusive interval
// [least, greatest] (an exclusive guard v admits from v + 1, or up to v - 1). The
// parser writes a missing upper guard as the largest int; it admits every value
// above the lower guard, also sums and products beyond 32 bits.
struct GuardInterval {
    AggregateValue least;     // smallest admitted value
    AggregateValue greatest;  // largest admitted value

    GuardInterval(AggregateValue lowerGuard, bool lowerInclusive, AggregateValue upperGuard, bool upperInclusive)
        : least(lowerInclusive ? lowerGuard : lowerGuard + 1),
          greatest(upperGuard == INT32_MAX && upperInclusive ? AGGREGATE_INFINITY
                                                             : (upperInclusive ? upperGuard : upperGuard - 1)) {}

    // Every value between the aggregate's bounds satisfies the guards.
    bool surelyHolds(AggregateValue lower, AggregateValue upper) const { return least <= lower && upper <= greatest; }
    // Some value between the aggregate's bounds satisfies the guards.
    bool canHold(AggregateValue lower, AggregateValue upper) const {
        return least <= greatest && least <= upper && greatest >= lower;
    }
};

/*
 * Finds the matches of built-in literals during a join. A comparison is resolved and tested once;
 * an arithmetic literal gets a plan saying which unbound arguments are enumerated and which is
 * computed, and a loop runs that plan until a candidate passes. What must survive between calls
 * sits in the cell's two counters, while plan and ranges are rebuilt from the substitution each
 * time. The variables bound by one match must therefore be unbound again before the next is
 * requested.
 */
#include "grounding/builtins.h"

#include <algorithm>
#include <cstdint>

#include "core/exit_routines.h"
#include "core/option_cells.h"
#include "grounding/body_literals.h"
#include "grounding/comparison_operands.h"
#include "grounding/grounding_messages.h"

namespace {

bool evaluateComparison(const TERM* substitution, const ATOM& literal, cell& c) {
    // The counter doubles as a tested-once flag, so a second call on the same cell reports no
    // further match.
    if (c.counter != 0) return false;
    c.counter = 1;
    const unsigned predicate = literal.getPredicate();
    return comparisonHolds(predicate, compareOperands(predicate, operandOf(resolveArgument(literal.getParam(0), substitution)),
                                                      operandOf(resolveArgument(literal.getParam(1), substitution))));
}

// How an arithmetic built-in finds its unbound arguments.
struct ArithmeticPlan {
    int first = -1;     // position enumerated by cell::counter
    int second = -1;    // position enumerated by cell::secondCounter
    int computed = -1;  // position computed from the others
    bool once = false;  // a single computed position: only the first call can match
};

// The value of the computed position from the others; false when there is none.
bool computeValue(unsigned predicate, int position, const int64_t* value, int64_t& result) {
    switch (predicate) {
        case BUILTIN_PLUS:
            result = position == 2 ? value[0] + value[1] : value[2] - value[1 - position];
            return true;
        case BUILTIN_TIMES: {
            if (position == 2) {
                result = value[0] * value[1];
                return true;
            }
            const int64_t divisor = value[1 - position];
            // The zero test has to come first, since a remainder by zero is undefined. "*"(5, Y,
            // 12) has no value because 12 % 5 is 2, while "*"(3, Y, 12) goes on to give 4.
            if (divisor == 0 || value[2] % divisor != 0) return false;
            result = value[2] / divisor;
            return true;
        }
        case BUILTIN_SUCC:
            result = position == 0 ? value[1] - 1 : value[0] + 1;
            return true;
        default:
            return false;
    }
}

bool holds(unsigned predicate, const int64_t* value) {
    switch (predicate) {
        case BUILTIN_INT:
            return true;
        case BUILTIN_SUCC:
            return value[1] == value[0] + 1;
        case BUILTIN_PLUS:
            return value[0] + value[1] == value[2];
        default:
            return value[0] * value[1] == value[2];
    }
}

// Narrows the range [low, high] of the single enumerated position by what the
// comparisons allow the computed one, where that follows it linearly: "+"(X, b, Z)
// and "+"(b, X, Z) (Z = X + b), "+"(X, Y, c) (Y = c - X), "#succ"(X, Y) (Y = X + 1).
// False when no value is left.
bool narrowThroughComputed(unsigned predicate, const ArithmeticPlan& plan, const int64_t* value,
                           const CandidateFilter& filter, int64_t limit, int64_t& low, int64_t& high) {
    // A product does not follow its operand by a fixed offset, so the range is left as it is.
    if (predicate != BUILTIN_PLUS && predicate != BUILTIN_SUCC) return true;
    int64_t computedLow = 0, computedHigh = limit;
    if (!filter.narrow(plan.computed, computedLow, computedHigh)) return false;
    if (predicate == BUILTIN_PLUS && plan.computed == 1) {
        // Y = c - X reverses the order, so the upper bound of Y gives the lower bound of X: with c
        // = 10 and Y in 0 .. 4, X runs over 6 .. 10.
        low = std::max(low, value[2] - computedHigh);
        high = std::min(high, value[2] - computedLow);
    } else {
        const int64_t offset = predicate == BUILTIN_SUCC ? 1 : value[plan.first == 0 ? 1 : 0];
        low = std::max(low, computedLow - offset);
        high = std::min(high, computedHigh - offset);
    }
    return low <= high;
}

// The ranges [low[i], high[i]] of the first and second enumerated positions that
// the comparisons allow; false when one is empty. Kept out of line: most bodies
// have no comparison over what their built-ins generate.
[[gnu::noinline]] bool narrowEnumeration(const CandidateFilter& filter, unsigned predicate,
                                         const ArithmeticPlan& plan, const int64_t* value, int64_t limit,
                                         int64_t* low, int64_t* high) {
    if (plan.first >= 0) {
        if (!filter.narrow(plan.first, low[0], high[0])) return false;
        if (plan.second < 0 && plan.computed >= 0 &&
            !narrowThroughComputed(predicate, plan, value, filter, limit, low[0], high[0]))
            return false;
    }
    return plan.second < 0 || filter.narrow(plan.second, low[1], high[1]);
}

bool evaluateArithmetic(TERM* substitution, const ATOM& literal, cell& c, const ComparisonsByVariable* comparisons) {
    if (maxInt == -1) internalError(MAXINT_UNDEFINED);
    const unsigned predicate = literal.getPredicate();
    const unsigned arity = literal.getArity();
    const int64_t limit = maxInt;
    int64_t value[3] = {0, 0, 0};
    int unbound[3];
    int unboundCount = 0;
    int repeated[3] = {};
    int repeatedCount = 0;
    bool integers = true;
    for (unsigned i = 0; i < arity; ++i) {
        const TERM& written = literal.getParam(i);
        const TERM t = resolveArgument(written, substitution);
        if (t.isNull()) {
            unbound[unboundCount++] = int(i);
            // Recording stops at the first variable that occurs twice, which is enough because
            // three arguments cannot hold two such groups. For "+"(X, X, 4) the entries are 0 and
            // 1.
            if (repeatedCount == 0) {
                for (unsigned j = i + 1; j < arity; ++j) {
                    if (literal.getParam(j) == written) {
                        if (repeatedCount == 0) repeated[repeatedCount++] = int(i);
                        repeated[repeatedCount++] = int(j);
                    }
                }
            }
        } else if (t.isInteger()) {
            value[i] = t.getInt();
        } else {
            integers = false;
        }
    }
    if (!integers) return false;
    if (unboundCount == 0) {
        if (c.counter != 0) return false;
        c.counter = 1;
        return holds(predicate, value);
    }

    ArithmeticPlan plan;
    if (predicate == BUILTIN_INT) {
        plan.first = unbound[0];
    } else if (unboundCount == 1) {
        plan.computed = unbound[0];
        plan.once = true;
    } else if (unboundCount == 3) {
        plan = {0, 1, 2, false};
    } else if (predicate == BUILTIN_SUCC && repeatedCount > 0) {
        // No integer is its own successor, so #succ(X, X) ends here instead of running through
        // candidates that all fail.
        return false;
    } else {
        plan.first = unbound[0];
        plan.computed = unbound[1];
    }
    if (plan.once) {
        if (c.counter != 0) return false;
        c.counter = 1;
    }
    const int enumerated = (plan.first >= 0) + (plan.second >= 0);

    // The enumerated positions run over what the comparisons allow, in increasing order.
    const CandidateFilter filter(comparisons, substitution, literal, unbound, unboundCount);
    int64_t low[2] = {0, 0}, high[2] = {limit, limit};
    if (filter.active() && !narrowEnumeration(filter, predicate, plan, value, limit, low, high)) return false;
    // Taking the maximum starts a zero counter at the low end of its range yet never moves a
    // resumed one back.
    if (plan.first >= 0) c.counter = std::max(c.counter, low[0]);
    if (plan.second >= 0) c.secondCounter = std::max(c.secondCounter, low[1]);

    for (;;) {
        if (plan.first >= 0) value[plan.first] = c.counter;
        if (plan.second >= 0) {
            value[plan.second] = c.secondCounter;
            if (c.secondCounter > high[1]) return false;
        }
        // The first position runs fastest and wraps once it passes its end. With #maxint 2, no
        // comparisons and "+"(X, Y, Z) all unbound, the matches come as (0, 0, 0), (1, 0, 1), (2,
        // 0, 2), then Y becomes 1 and (0, 1, 1) follows.
        if (plan.first >= 0 && c.counter > high[0]) {
            if (plan.second < 0) return false;
            c.counter = low[0];
            ++c.secondCounter;
            value[plan.first] = low[0];
            value[plan.second] = c.secondCounter;
            if (c.secondCounter > high[1]) return false;
        }
        // Advancing before the checks lets both a rejected candidate and the next call go on with
        // the following value; the current one is already stored in value.
        if (plan.first >= 0) ++c.counter;
        if (plan.computed >= 0) {
            int64_t v;
            if (!computeValue(predicate, plan.computed, value, v)) {
                if (enumerated > 0) continue;
                return false;
            }
            if (v < 0 || v > limit) {
                // A single enumerated position stops here: for "+"(X, 3, Z) and #maxint 10, X = 8
                // gives 11 and larger X only more. With two, another pair may still fit, so the
                // search goes on.
                if (enumerated <= 1) return false;
                continue;
            }
            value[plan.computed] = v;
        }
        bool agree = true;
        for (int r = 1; r < repeatedCount; ++r) agree &= value[repeated[r]] == value[repeated[0]];
        // For "+"(X, X, 4), X = 1 computes 3 and is skipped, while X = 2 computes 2 and matches. A
        // repeat needs two unbound positions, so a counter is running whenever this continues.
        if (!agree) continue;
        if (filter.active() && !filter.admits(value)) {
            if (enumerated > 0) continue;
            return false;
        }
        // Bindings are written only after a candidate has passed every check, so a false return
        // leaves the substitution untouched. A repeated variable is written more than once, with
        // the same value.
        for (int u = 0; u < unboundCount; ++u) {
            const TERM& variable = literal.getParam(unsigned(unbound[u]));
            substitution[variable.index] = TERM::integer(int(value[unbound[u]]));
        }
        return true;
    }
}

}  // namespace

bool evaluateBuiltin(TERM* substitution, const ATOM& literal, cell& c, const BuiltinBounds& bounds, int index) {
    // The split relies on the comparison predicates being numbered up to BUILTIN_GREATER_EQUAL and
    // the arithmetic ones after it.
    if (literal.getPredicate() <= BUILTIN_GREATER_EQUAL) return evaluateComparison(substitution, literal, c);
    return evaluateArithmetic(substitution, literal, c, bounds.of(index));
}

#include "grounding/builtins.h"

#include <cstdint>
#include <cstring>

#include "core/exit_routines.h"
#include "core/option_cells.h"
#include "grounding/grounding_messages.h"

namespace {

TERM resolve(const TERM& t, const TERM* substitution) { return t.isVariable() ? substitution[t.index] : t; }

template <class T>
int sign(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Three-way comparison of two resolved arguments: names byte-wise for the order
// comparisons of two constants, otherwise kinds first (a constant is less than an
// integer), then constant identity or integer value.
int compareArguments(unsigned predicate, const TERM& a, const TERM& b) {
    if (predicate >= BUILTIN_LESS && a.isConstant() && b.isConstant()) return std::strcmp(a.getName(), b.getName());
    if (a.kind != b.kind) return int(a.kind) - int(b.kind);
    if (a.isConstant()) return sign(a.index, b.index);
    if (a.isInteger()) return sign(a.getInt(), b.getInt());
    return 0;
}

bool evaluateComparison(const TERM* substitution, const ATOM& literal, cell& c) {
    if (c.counter != 0) return false;
    c.counter = 1;
    const unsigned predicate = literal.getPredicate();
    const int cmp = compareArguments(predicate, resolve(literal.getParam(0), substitution),
                                     resolve(literal.getParam(1), substitution));
    switch (predicate) {
        case BUILTIN_EQUAL:
            return cmp == 0;
        case BUILTIN_NOT_EQUAL:
            return cmp != 0;
        case BUILTIN_LESS:
            return cmp < 0;
        case BUILTIN_GREATER:
            return cmp > 0;
        case BUILTIN_LESS_EQUAL:
            return cmp <= 0;
        default:
            return cmp >= 0;
    }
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

bool evaluateArithmetic(TERM* substitution, const ATOM& literal, cell& c) {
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
        const TERM t = resolve(written, substitution);
        if (t.isNull()) {
            unbound[unboundCount++] = int(i);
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

    for (;;) {
        if (plan.first >= 0) value[plan.first] = c.counter;
        if (plan.second >= 0) {
            value[plan.second] = c.secondCounter;
            if (c.secondCounter > limit) return false;
        }
        if (plan.first >= 0 && c.counter > limit) {
            if (plan.second < 0) return false;
            c.counter = 0;
            ++c.secondCounter;
            value[plan.first] = 0;
            value[plan.second] = c.secondCounter;
            if (c.secondCounter > limit) return false;
        }
        if (plan.first >= 0) ++c.counter;
        if (plan.computed >= 0) {
            int64_t v;
            if (!computeValue(predicate, plan.computed, value, v)) {
                if (enumerated > 0) continue;
                return false;
            }
            if (v < 0 || v > limit) {
                if (enumerated <= 1) return false;
                continue;
            }
            value[plan.computed] = v;
        }
        bool agree = true;
        for (int r = 1; r < repeatedCount; ++r) agree &= value[repeated[r]] == value[repeated[0]];
        if (!agree) continue;
        for (int u = 0; u < unboundCount; ++u) {
            const TERM& variable = literal.getParam(unsigned(unbound[u]));
            substitution[variable.index] = TERM::integer(int(value[unbound[u]]));
        }
        return true;
    }
}

}  // namespace

bool evaluateBuiltin(TERM* substitution, const ATOM& literal, cell& c) {
    if (literal.getPredicate() <= BUILTIN_GREATER_EQUAL) return evaluateComparison(substitution, literal, c);
    return evaluateArithmetic(substitution, literal, c);
}

#include "grounding/builtins.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "core/exit_routines.h"
#include "core/option_cells.h"
#include "grounding/body_literals.h"
#include "grounding/grounding_messages.h"

namespace {

TERM resolve(const TERM& t, const TERM* substitution) { return t.isVariable() ? substitution[t.index] : t; }

template <class T>
int sign(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// An argument as a comparison sees it: its kind and the constant's index or the
// integer's value, which need not be interned (a candidate an arithmetic built-in
// has not bound yet).
struct Operand {
    TERM::Kind kind = TERM::NULLCONST;
    int64_t value = 0;
};

Operand operandOf(const TERM& t) { return {t.kind, t.isInteger() ? int64_t(t.getInt()) : int64_t(t.index)}; }
Operand integerOperand(int64_t value) { return {TERM::INTEGER, value}; }

// Three-way comparison of two resolved arguments: names byte-wise for the order
// comparisons of two constants, otherwise kinds first (a constant is less than an
// integer), then constant identity or integer value. Inlined: the join compares
// once per comparison literal and substitution.
[[gnu::always_inline]] inline int compareOperands(unsigned predicate, const Operand& a, const Operand& b) {
    if (predicate >= BUILTIN_LESS && a.kind == TERM::CONSTANT && b.kind == TERM::CONSTANT)
        return std::strcmp(SymbolicConstants[unsigned(a.value)].c_str(), SymbolicConstants[unsigned(b.value)].c_str());
    if (a.kind != b.kind) return int(a.kind) - int(b.kind);
    return sign(a.value, b.value);
}

bool comparisonHolds(unsigned predicate, int cmp) {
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

bool evaluateComparison(const TERM* substitution, const ATOM& literal, cell& c) {
    if (c.counter != 0) return false;
    c.counter = 1;
    const unsigned predicate = literal.getPredicate();
    return comparisonHolds(predicate, compareOperands(predicate, operandOf(resolve(literal.getParam(0), substitution)),
                                                      operandOf(resolve(literal.getParam(1), substitution))));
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

// The comparisons over the variables an arithmetic built-in generates, for one
// call: they narrow an enumeration to the range they allow and reject a candidate
// before its values are interned, so that memory follows what is derived. Only
// comparisons over constants and the built-in's own variables take part: a
// rejection for any other variable would make the built-in's failure depend on
// that variable's binder, which the backjumping does not know; those comparisons,
// like every comparison, are still tested by the join.
class CandidateFilter {
  public:
    CandidateFilter(const ComparisonsByVariable* comparisons, const TERM* substitution, const ATOM& literal,
                    const int* unbound, int unboundCount)
        : comparisons_(comparisons),
          substitution_(substitution),
          literal_(literal),
          unbound_(unbound),
          unboundCount_(unboundCount) {}

    // Whether some comparison is over a variable the built-in generates.
    bool active() const { return comparisons_ != nullptr; }

    // Narrows [low, high] of the value at `position` by the comparisons of its
    // variable with a fixed operand; false when they leave no value.
    bool narrow(int position, int64_t& low, int64_t& high) const {
        for (const ATOM* comparison : over(literal_.getParam(unsigned(position)))) {
            Operand fixed;
            int at[2];
            if (!sides(*comparison, fixed, at)) continue;
            unsigned predicate = comparison->getPredicate();
            if (at[0] != position || at[1] >= 0) {
                if (at[1] != position || at[0] >= 0) continue;
                predicate = mirrored(predicate);
            }
            if (fixed.kind != TERM::INTEGER) {
                // An integer compares with a constant by kind alone: all or none hold.
                if (!comparisonHolds(predicate, compareOperands(predicate, integerOperand(0), fixed))) return false;
                continue;
            }
            const int64_t t = fixed.value;
            switch (predicate) {
                case BUILTIN_EQUAL:
                    low = std::max(low, t);
                    high = std::min(high, t);
                    break;
                case BUILTIN_LESS:
                    high = std::min(high, t - 1);
                    break;
                case BUILTIN_GREATER:
                    low = std::max(low, t + 1);
                    break;
                case BUILTIN_LESS_EQUAL:
                    high = std::min(high, t);
                    break;
                case BUILTIN_GREATER_EQUAL:
                    low = std::max(low, t);
                    break;
                default:  // "!=" excludes single values only
                    break;
            }
        }
        return low <= high;
    }

    // Whether every comparison that can be decided holds for the candidate values.
    [[gnu::noinline]] bool admits(const int64_t* value) const {
        for (int u = 0; u < unboundCount_; ++u) {
            const TERM& variable = literal_.getParam(unsigned(unbound_[u]));
            if (positionOf(variable) != unbound_[u]) continue;  // a repeated variable: seen already
            for (const ATOM* comparison : over(variable)) {
                Operand operand[2];
                int at[2];
                if (!sides(*comparison, operand[0], at)) continue;
                operand[1] = operand[0];
                for (int i = 0; i < 2; ++i) {
                    if (at[i] >= 0) operand[i] = integerOperand(value[at[i]]);
                }
                const unsigned predicate = comparison->getPredicate();
                if (!comparisonHolds(predicate, compareOperands(predicate, operand[0], operand[1]))) return false;
            }
        }
        return true;
    }

  private:
    // "a < b" as "b > a".
    static unsigned mirrored(unsigned predicate) {
        switch (predicate) {
            case BUILTIN_LESS:
                return BUILTIN_GREATER;
            case BUILTIN_GREATER:
                return BUILTIN_LESS;
            case BUILTIN_LESS_EQUAL:
                return BUILTIN_GREATER_EQUAL;
            case BUILTIN_GREATER_EQUAL:
                return BUILTIN_LESS_EQUAL;
            default:
                return predicate;
        }
    }

    std::span<const ATOM* const> over(const TERM& variable) const {
        if (!comparisons_ || !variable.isVariable() || variable.index >= comparisons_->size()) return {};
        return (*comparisons_)[variable.index];
    }

    // The first unbound position of the built-in that holds `variable`, -1 for none.
    int positionOf(const TERM& variable) const {
        for (int u = 0; u < unboundCount_; ++u) {
            if (literal_.getParam(unsigned(unbound_[u])) == variable) return unbound_[u];
        }
        return -1;
    }

    // The two sides of a comparison: at[i] the position whose candidate value side i
    // takes, or -1 for a fixed side, whose operand goes to `fixed` (the last one when
    // both are fixed). False when the comparison does not take part or no side is a
    // candidate.
    bool sides(const ATOM& comparison, Operand& fixed, int* at) const {
        for (unsigned i = 0; i < 2; ++i) {
            const TERM& written = comparison.getParam(i);
            at[i] = -1;
            if (written.isVariable() && !contains(literal_.getParams(), written)) return false;
            const TERM t = resolve(written, substitution_);
            if (t.isNull())
                at[i] = positionOf(written);
            else
                fixed = operandOf(t);
        }
        return at[0] >= 0 || at[1] >= 0;
    }

    const ComparisonsByVariable* comparisons_;  // the body's comparisons per variable; null: none apply
    const TERM* substitution_;                  // the current substitution
    const ATOM& literal_;                       // the built-in literal
    const int* unbound_;                        // its unbound positions
    int unboundCount_;                          // how many
};

// Narrows the range [low, high] of the single enumerated position by what the
// comparisons allow the computed one, where that follows it linearly: "+"(X, b, Z)
// and "+"(b, X, Z) (Z = X + b), "+"(X, Y, c) (Y = c - X), "#succ"(X, Y) (Y = X + 1).
// False when no value is left.
bool narrowThroughComputed(unsigned predicate, const ArithmeticPlan& plan, const int64_t* value,
                           const CandidateFilter& filter, int64_t limit, int64_t& low, int64_t& high) {
    if (predicate != BUILTIN_PLUS && predicate != BUILTIN_SUCC) return true;
    int64_t computedLow = 0, computedHigh = limit;
    if (!filter.narrow(plan.computed, computedLow, computedHigh)) return false;
    if (predicate == BUILTIN_PLUS && plan.computed == 1) {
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

    // The enumerated positions run over what the comparisons allow, in increasing order.
    const CandidateFilter filter(comparisons, substitution, literal, unbound, unboundCount);
    int64_t low[2] = {0, 0}, high[2] = {limit, limit};
    if (filter.active() && !narrowEnumeration(filter, predicate, plan, value, limit, low, high)) return false;
    if (plan.first >= 0) c.counter = std::max(c.counter, low[0]);
    if (plan.second >= 0) c.secondCounter = std::max(c.secondCounter, low[1]);

    for (;;) {
        if (plan.first >= 0) value[plan.first] = c.counter;
        if (plan.second >= 0) {
            value[plan.second] = c.secondCounter;
            if (c.secondCounter > high[1]) return false;
        }
        if (plan.first >= 0 && c.counter > high[0]) {
            if (plan.second < 0) return false;
            c.counter = low[0];
            ++c.secondCounter;
            value[plan.first] = low[0];
            value[plan.second] = c.secondCounter;
            if (c.secondCounter > high[1]) return false;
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
        if (filter.active() && !filter.admits(value)) {
            if (enumerated > 0) continue;
            return false;
        }
        for (int u = 0; u < unboundCount; ++u) {
            const TERM& variable = literal.getParam(unsigned(unbound[u]));
            substitution[variable.index] = TERM::integer(int(value[unbound[u]]));
        }
        return true;
    }
}

}  // namespace

BuiltinBounds builtinBounds(const TCONJUNCTION<TLITERAL<ATOM>>& body) {
    BuiltinBounds bounds;
    auto generates = [](const TLITERAL<ATOM>& literal) {
        return !literal.negative && !literal.atom.isAggregate() && isBuiltin(literal.atom) &&
               literal.atom.getPredicate() > LAST_COMPARISON;
    };
    if (std::none_of(body.begin(), body.end(), generates)) return bounds;
    ComparisonsByVariable& byVariable = bounds.byVariable;
    for (const TLITERAL<ATOM>& literal : body) {
        const ATOM& atom = literal.atom;
        if (literal.negative || atom.isAggregate() || !isBuiltin(atom) || atom.getPredicate() > LAST_COMPARISON)
            continue;
        forEachVariable(atom, [&](unsigned position, int v) {
            if (position == 1 && atom.getParam(0) == atom.getParam(1)) return;  // "X < X": listed once
            if (byVariable.size() <= size_t(v)) byVariable.resize(size_t(v) + 1);
            byVariable[size_t(v)].push_back(&atom);
        });
    }
    // Only comparisons over a built-in's own variables take part (see CandidateFilter).
    auto overOwnVariables = [](const ATOM& comparison, const ATOM& builtin) {
        for (const TERM& t : comparison.getParams())
            if (t.isVariable() && !contains(builtin.getParams(), t)) return false;
        return true;
    };
    for (size_t i = 0; i < body.size(); ++i) {
        if (!generates(body[i])) continue;
        const ATOM& builtin = body[i].atom;
        bool bounded = false;
        forEachVariable(builtin, [&](unsigned, int v) {
            if (bounded || size_t(v) >= byVariable.size()) return;
            for (const ATOM* comparison : byVariable[size_t(v)]) {
                if (!overOwnVariables(*comparison, builtin)) continue;
                bounded = true;
                break;
            }
        });
        if (!bounded) continue;
        bounds.bounded.resize(body.size(), 0);
        bounds.bounded[i] = 1;
    }
    if (bounds.bounded.empty()) byVariable.clear();
    return bounds;
}

bool evaluateBuiltin(TERM* substitution, const ATOM& literal, cell& c, const BuiltinBounds& bounds, int index) {
    if (literal.getPredicate() <= BUILTIN_GREATER_EQUAL) return evaluateComparison(substitution, literal, c);
    return evaluateArithmetic(substitution, literal, c, bounds.of(index));
}

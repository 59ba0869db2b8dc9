/*
 * Uses the comparisons of a body to cut down the values its generating built-ins try. One scan of
 * the body indexes the positive comparisons by variable and marks the built-ins that such a
 * comparison can bound. During a call, the filter first shrinks an interval for one position, then
 * tests whole candidates; both steps split a comparison into candidate and fixed sides in the same
 * way. The index holds pointers to the body's atoms, so the body must outlive it and keep its
 * literals in place.
 */
#include "grounding/builtin_bounds.h"

#include <algorithm>

#include "core/option_cells.h"
#include "grounding/body_literals.h"
#include "grounding/comparison_operands.h"

namespace {

bool generatesValues(const TLITERAL<ATOM>& literal) {
    return !literal.negative && !literal.atom.isAggregate() && isBuiltin(literal.atom) &&
           literal.atom.getPredicate() > LAST_COMPARISON;
}

bool isPositiveComparison(const TLITERAL<ATOM>& literal) {
    return !literal.negative && !literal.atom.isAggregate() && isBuiltin(literal.atom) &&
           literal.atom.getPredicate() <= LAST_COMPARISON;
}

// Whether every variable of the comparison is one of the built-in's.
bool overOwnVariables(const ATOM& comparison, const ATOM& builtin) {
    for (const TERM& t : comparison.getParams())
        if (t.isVariable() && !contains(builtin.getParams(), t)) return false;
    return true;
}

// "a < b" as "b > a".
unsigned mirrored(unsigned predicate) {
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

}  // namespace

BuiltinBounds builtinBounds(const TCONJUNCTION<TLITERAL<ATOM>>& body) {
    BuiltinBounds bounds;
    // Both tables stay empty here, so of() returns null for whichever literal is asked about.
    if (std::none_of(body.begin(), body.end(), generatesValues)) return bounds;
    ComparisonsByVariable& byVariable = bounds.byVariable;
    for (const TLITERAL<ATOM>& literal : body) {
        if (!isPositiveComparison(literal)) continue;
        const ATOM& atom = literal.atom;
        // A comparison over two variables is listed under both, so "X < Y" is found from X and
        // from Y.
        forEachVariable(atom, [&](unsigned position, int v) {
            if (position == 1 && atom.getParam(0) == atom.getParam(1)) return;  // "X < X": listed once
            if (byVariable.size() <= size_t(v)) byVariable.resize(size_t(v) + 1);
            byVariable[size_t(v)].push_back(&atom);
        });
    }
    for (size_t i = 0; i < body.size(); ++i) {
        if (!generatesValues(body[i])) continue;
        const ATOM& builtin = body[i].atom;
        bool bounded = false;
        // One comparison entirely over the built-in's own variables is enough. For #int(X), "X >
        // 3" bounds it but "X < Y" does not, while for #succ(X, Y) "X < Y" does.
        forEachVariable(builtin, [&](unsigned, int v) {
            if (bounded || size_t(v) >= byVariable.size()) return;
            bounded = std::any_of(byVariable[size_t(v)].begin(), byVariable[size_t(v)].end(),
                                  [&](const ATOM* comparison) { return overOwnVariables(*comparison, builtin); });
        });
        if (!bounded) continue;
        // The first bounded built-in creates the flags; later calls find the size unchanged and
        // keep the marks already set. An empty vector therefore means that nothing is bounded.
        bounds.bounded.resize(body.size(), 0);
        bounds.bounded[i] = 1;
    }
    if (bounds.bounded.empty()) byVariable.clear();
    return bounds;
}

// The two sides of a comparison for one call: side i takes the candidate value at
// position at[i] of the built-in, or, where at[i] is -1, the fixed operand fixed[i].
struct CandidateFilter::Sides {
    Operand fixed[2];
    int at[2] = {-1, -1};
};

bool CandidateFilter::narrow(int position, int64_t& low, int64_t& high) const {
    for (const ATOM* comparison : over(literal_.getParam(unsigned(position)))) {
        Sides s;
        if (!sides(*comparison, s)) continue;
        unsigned predicate = comparison->getPredicate();
        int other;
        if (s.at[0] == position && s.at[1] < 0) {
            other = 1;
        } else if (s.at[1] == position && s.at[0] < 0) {
            other = 0;
            // The candidate is on the right, so the comparison is turned round to put it on the
            // left: "5 < X" becomes "X > 5" and raises low to 6.
            predicate = mirrored(predicate);
        } else {
            // Either both sides are candidates, which admits decides later, or the variable is
            // represented by another position than the one asked about.
            continue;
        }
        const Operand& fixed = s.fixed[other];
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
                // Both ends of the interval are inclusive, so a strict "X < 10" lowers high to 9.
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
    // The bounds may have crossed: "X > 5" with "X < 6" leaves low 6 and high 5, so no value
    // remains.
    return low <= high;
}

// Reads value at unbound positions only; operands already bound come from the substitution. With X
// bound to 4 in #succ(X, Y), candidate 5 for Y is tested against "Y > X" as 5 > 4.
bool CandidateFilter::admits(const int64_t* value) const {
    for (int u = 0; u < unboundCount_; ++u) {
        const TERM& variable = literal_.getParam(unsigned(unbound_[u]));
        if (positionOf(variable) != unbound_[u]) continue;  // a repeated variable: seen already
        for (const ATOM* comparison : over(variable)) {
            Sides s;
            if (!sides(*comparison, s)) continue;
            Operand operand[2];
            for (int i = 0; i < 2; ++i) operand[i] = s.at[i] >= 0 ? integerOperand(value[s.at[i]]) : s.fixed[i];
            const unsigned predicate = comparison->getPredicate();
            if (!comparisonHolds(predicate, compareOperands(predicate, operand[0], operand[1]))) return false;
        }
    }
    return true;
}

std::span<const ATOM* const> CandidateFilter::over(const TERM& variable) const {
    // The table ends at the highest variable that occurs in a listed comparison, so a larger index
    // means there are none.
    if (!comparisons_ || !variable.isVariable() || variable.index >= comparisons_->size()) return {};
    return (*comparisons_)[variable.index];
}

// The first unbound position of the built-in that holds `variable`, -1 for none.
int CandidateFilter::positionOf(const TERM& variable) const {
    // Taking the first match gives a repeated variable a single representative: with both
    // positions of #succ(X, X) unbound, either X yields 0.
    for (int u = 0; u < unboundCount_; ++u) {
        if (literal_.getParam(unsigned(unbound_[u])) == variable) return unbound_[u];
    }
    return -1;
}

// False when the comparison does not take part (a variable that is not the
// built-in's) or no side is a candidate.
bool CandidateFilter::sides(const ATOM& comparison, Sides& s) const {
    for (unsigned i = 0; i < 2; ++i) {
        const TERM& written = comparison.getParam(i);
        if (written.isVariable() && !contains(literal_.getParams(), written)) return false;
        // A null result means the variable is still unbound, so this side takes the candidate. For
        // "X > 3" with X unbound at position 0, at becomes 0 and -1, and fixed[1] holds 3.
        const TERM t = resolveArgument(written, substitution_);
        if (t.isNull())
            s.at[i] = positionOf(written);
        else
            s.fixed[i] = operandOf(t);
    }
    return s.at[0] >= 0 || s.at[1] >= 0;
}

// Aggregate literals in the join: the ground set and the bounds of an aggregate
// under the current substitution, and the decision whether the literal is certainly
// false, true or still open.
#include <climits>
#include <iostream>

#include "core/aggregate_atom.h"
#include "core/exit_routines.h"
#include "core/text_forms.h"
#include "grounding/body_literals.h"
#include "grounding/grounding.h"
#include "grounding/grounding_messages.h"

namespace {

// The value an element contributes: the binding of the function's first term, or
// the term itself when it is a constant.
TERM elementValue(const AGGREGATEFUNCTION& f, const TERM* substitution) {
    if (f.variables.empty()) return TERM();
    const TERM& first = f.variables[0];
    return first.isVariable() ? substitution[first.index] : first;
}

}  // namespace

TERM GROUNDING::guardValue(const TERM& guard) const {
    return guard.isVariable() ? substitution[guard.index] : guard;
}

// A guard variable must hold an integer when the aggregate is evaluated: always for
// a comparison, and for an assignment once its variable is bound elsewhere. This is
// checked before anything is computed, so every instance reports it alike.
void GROUNDING::checkGuards(const TLITERAL<ATOM>& literal) const {
    const AGGREGATEATOM& aggregate = literal.atom.getAggregate();
    auto check = [&](const TERM& guard, const char* message) {
        if (!guard.isVariable()) return;
        const TERM value = guardValue(guard);
        if (value.isInteger() || (aggregate.assignment && value.isNull())) return;
        std::cerr << message << literal << std::endl;
        quit(1);
    };
    check(aggregate.lowerGuard, LOWER_GUARD_NOT_INTEGER);
    check(aggregate.upperGuard, UPPER_GUARD_NOT_INTEGER);
}

/*
 * Builds the aggregate's ground set and bounds from the committed atoms of its
 * auxiliary predicate that agree with the substitution: known true elements move
 * the bounds, undefined ones enter the ground set (interning their atoms). The
 * function starts from its reset state; the join resets it when it backs out.
 */
bool GROUNDING::MatchAggregate(const TLITERAL<ATOM>& literal) {
    AGGREGATEFUNCTION& f = *literal.atom.getAggregate().getFunction();
    checkGuards(literal);
    const ATOM& auxiliary = *auxiliaryAtom(literal.atom);
    if (atomCount[auxiliary.getPredicate()] == 0) {
        f.finalizeValue();
        return true;
    }
    const bool edb = auxiliary.getType() == PREDICATE_NAMES::EDB_PREDICATE;
    cell& c = aggregateCell_;
    c.init(auxiliary, substitution.data(), MODE_COMMITTED, store_);
    while (matchLiteral(auxiliary, c)) {
        const TERM value = elementValue(f, substitution.data());
        const uint8_t flags = store_.flags(c.matched);
        if ((edb && (flags & IN_EDB)) || (flags & COMMITTED_TRUE)) {
            f.updateValue(&value, true);
        } else {
            if (!f.groundSet) f.groundSet = std::make_unique<AGGREGATESET>();
            f.groundSet->emplace(value, store_.groundAtom(c.matched));
        }
        f.addPossible(&value);
        for (unsigned j = 0; j < c.bindsArgument.size(); ++j) {
            if (c.bindsArgument[j]) substitution[auxiliary.getParam(j).index] = TERM();
        }
    }
    f.finalizeValue();
    return true;
}

/*
 * Compares the bounds [lower, upper] of the aggregate's value with its guards.
 * Returns true when the literal is certainly false. An assignment binds its
 * variable to the value, which must be exact (no undefined elements possible).
 */
bool GROUNDING::checkAggregateLiteral(const TLITERAL<ATOM>& literal) {
    AGGREGATEATOM& aggregate = literal.atom.getAggregate();
    const AGGREGATEFUNCTION& f = *aggregate.getFunction();
    if (f.isEmptyUndefined()) return true;
    if (aggregate.lowerGuard.isVariable() && !substitution[aggregate.lowerGuard.index].isNull())
        aggregate.assignment = false;
    if (aggregate.assignment) {
        if (!noUndefined[auxiliaryAtom(literal.atom)->getPredicate()]) {
            std::cerr << UNSTRATIFIED_ASSIGNMENT << std::endl;
            status = FAILED;
            return false;
        }
        // A value that is no integer term cannot be assigned: no match.
        if (f.lower < INT_MIN || f.lower > INT_MAX) return true;
        substitution[aggregate.lowerGuard.index] = TERM::integer(int(f.lower));
        return false;
    }
    const GuardInterval guards(guardValue(aggregate.lowerGuard).getInt(), aggregate.lowerInclusive,
                               guardValue(aggregate.upperGuard).getInt(), aggregate.upperInclusive);
    if (!guards.canHold(f.lower, f.upper)) return !literal.negative;
    if (guards.surelyHolds(f.lower, f.upper)) return literal.negative;
    return false;
}

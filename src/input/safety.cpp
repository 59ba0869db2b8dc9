#include "input/safety.h"

#include "input/literal_kinds.h"

namespace {

bool isEqualityBinding(const ATOM& atom, const TERM& variable) {
    if (atom.isAggregate() || atom.getPredicate() != BUILTIN_EQUAL) return false;
    const TERM& left = atom.getParam(0);
    const TERM& right = atom.getParam(1);
    return (left == variable && isGroundValue(right)) || (right == variable && isGroundValue(left));
}

bool isBoundInBody(const NonGroundBody& body, const TERM& term) {
    return !term.isVariable() || isVariableBound(body, term);
}

bool argumentsBoundIn(const NonGroundBody& body, const ATOM& atom) {
    for (const TERM& term : argumentsOf(atom)) {
        if (!isBoundInBody(body, term)) return false;
    }
    return true;
}

// The guards of an aggregate are bound in the body; the literals of its own
// conjunction that need checking are bound in the body or in that conjunction.
bool isAggregateSafe(const NonGroundBody& body, const AGGREGATEATOM& aggregate) {
    if (!isBoundInBody(body, aggregate.lowerGuard) || !isBoundInBody(body, aggregate.upperGuard))
        return false;
    const AGGREGATEFUNCTION* function = aggregate.getFunction();
    if (!function) return true;
    const NonGroundBody& own = function->conjunction;
    for (const NonGroundLiteral& literal : own) {
        if (!needsChecking(literal)) continue;
        for (const TERM& term : argumentsOf(literal.atom)) {
            if (term.isVariable() && !isVariableBound(body, term) && !isVariableBound(own, term))
                return false;
        }
    }
    return true;
}

}  // namespace

bool isVariableBound(const NonGroundBody& body, const TERM& variable) {
    for (const NonGroundLiteral& literal : body) {
        const ATOM& atom = literal.atom;
        if (literal.negative) continue;
        if (isEqualityBinding(atom, variable)) return true;
        if (isAssignmentAggregate(atom) && atom.getAggregate().lowerGuard == variable) return true;
        if (!needsChecking(literal) && contains(argumentsOf(atom), variable)) return true;
    }
    return false;
}

bool isConjunctionSafe(const NonGroundBody& body) {
    for (const NonGroundLiteral& literal : body) {
        if (!needsChecking(literal)) continue;
        const bool safe = literal.atom.isAggregate() ? isAggregateSafe(body, literal.atom.getAggregate())
                                                     : argumentsBoundIn(body, literal.atom);
        if (!safe) return false;
    }
    return true;
}

bool isRuleSafe(const NonGroundRule& rule) {
    static const NonGroundBody noBody;
    const NonGroundBody& body = rule.body ? *rule.body : noBody;
    if (rule.head) {
        for (const ATOM& atom : *rule.head) {
            if (!argumentsBoundIn(body, atom)) return false;
        }
    }
    return isConjunctionSafe(body);
}

bool checkWeightLevelBound(const TERM& weight, const TERM& level, const NonGroundBody& body) {
    return isBoundInBody(body, weight) && isBoundInBody(body, level);
}

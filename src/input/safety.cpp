#include "input/safety.h"

#include <unordered_set>

#include "input/literal_kinds.h"

namespace {

bool isEqualityBinding(const ATOM& atom, const TERM& variable) {
    if (atom.isAggregate() || atom.getPredicate() != BUILTIN_EQUAL) return false;
    const TERM& left = atom.getParam(0);
    const TERM& right = atom.getParam(1);
    return (left == variable && isGroundValue(right)) || (right == variable && isGroundValue(left));
}

// Calls `bind` with each variable the literal binds.
template <class BIND>
void forEachBoundVariable(const NonGroundLiteral& literal, BIND bind) {
    const ATOM& atom = literal.atom;
    if (literal.negative) return;
    if (isAssignmentAggregate(atom)) {
        bind(atom.getAggregate().lowerGuard);
        return;
    }
    if (!isComparison(atom) && !atom.isAggregate()) {
        for (const TERM& term : atom.getParams()) {
            if (term.isVariable()) bind(term);
        }
        return;
    }
    for (const TERM& term : atom.getParams()) {
        if (term.isVariable() && isEqualityBinding(atom, term)) bind(term);
    }
}

// The variables a body binds, gathered in one pass, so that checking a body of n
// literals takes time linear in n rather than a scan of the body per variable.
class BoundVariables {
  public:
    explicit BoundVariables(const NonGroundBody& body) {
        for (const NonGroundLiteral& literal : body)
            forEachBoundVariable(literal, [this](const TERM& variable) { numbers_.insert(variable.index); });
    }
    // A term that is no variable needs no binding.
    bool binds(const TERM& term) const { return !term.isVariable() || numbers_.count(term.index) > 0; }

  private:
    std::unordered_set<unsigned> numbers_;
};

bool argumentsBoundIn(const BoundVariables& bound, const ATOM& atom) {
    for (const TERM& term : atom.getParams()) {
        if (!bound.binds(term)) return false;
    }
    return true;
}

// The guards of an aggregate are bound in the body; the literals of its own
// conjunction that need checking are bound in the body or in that conjunction.
bool isAggregateSafe(const BoundVariables& bound, const AGGREGATEATOM& aggregate) {
    if (!bound.binds(aggregate.lowerGuard) || !bound.binds(aggregate.upperGuard)) return false;
    const AGGREGATEFUNCTION* function = aggregate.getFunction();
    if (!function) return true;
    const NonGroundBody& own = function->conjunction;
    const BoundVariables boundInOwn(own);
    for (const NonGroundLiteral& literal : own) {
        if (!needsChecking(literal)) continue;
        for (const TERM& term : literal.atom.getParams()) {
            if (!bound.binds(term) && !boundInOwn.binds(term)) return false;
        }
    }
    return true;
}

bool isConjunctionSafe(const NonGroundBody& body, const BoundVariables& bound) {
    for (const NonGroundLiteral& literal : body) {
        if (!needsChecking(literal)) continue;
        const bool safe = literal.atom.isAggregate() ? isAggregateSafe(bound, literal.atom.getAggregate())
                                                     : argumentsBoundIn(bound, literal.atom);
        if (!safe) return false;
    }
    return true;
}

}  // namespace

bool isConjunctionSafe(const NonGroundBody& body) { return isConjunctionSafe(body, BoundVariables(body)); }

bool isRuleSafe(const NonGroundRule& rule) {
    if (!rule.body) {
        // Nothing binds a variable: the head must be ground (the common case of a fact).
        for (const ATOM& atom : *rule.head) {
            for (const TERM& term : atom.getParams()) {
                if (term.isVariable()) return false;
            }
        }
        return true;
    }
    const NonGroundBody& body = *rule.body;
    const BoundVariables bound(body);
    if (rule.head) {
        for (const ATOM& atom : *rule.head) {
            if (!argumentsBoundIn(bound, atom)) return false;
        }
    }
    return isConjunctionSafe(body, bound);
}

bool checkWeightLevelBound(const TERM& weight, const TERM& level, const NonGroundBody& body) {
    const BoundVariables bound(body);
    return bound.binds(weight) && bound.binds(level);
}

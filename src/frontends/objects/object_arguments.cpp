#include "frontends/objects/object_arguments.h"

#include <string>
#include <vector>

#include "core/aggregate_atom.h"
#include "core/globals.h"
#include "core/variable_numbers.h"

namespace {

constexpr const char* PROJECTION_PREFIX = "__proj";

// __projp(X0, ..., Xk-1) :- p(Xk, X0, ..., Xk-1).  for an atom of p with k arguments.
void addProjectionRule(const ATOM& atom, const std::string& projectionName) {
    const unsigned arity = atom.getArity();
    std::vector<TERM> arguments;
    arguments.reserve(arity + 1);
    for (unsigned i = 0; i < arity; ++i) arguments.push_back(TERM::variable(i));
    ATOM head(projectionName, arguments, PREDICATE_NAMES::IDB_PREDICATE);
    ATOM projected(atom);
    projected.setParams(arguments);
    addObjectArgument(projected, TERM::variable(arity));
    auto body = std::make_unique<NonGroundBody>();
    body->add(NonGroundLiteral(false, std::move(projected)));
    Rules.emplace_back(NonGroundHead{std::move(head)}, std::move(body));
}

// The atom of p's projection over all objects with the atom's own arguments:
// true when p holds with these arguments for some object.
ATOM projectionOf(const ATOM& atom) {
    const std::string name = PROJECTION_PREFIX + std::string(atom.getName());
    if (!PredicateNames.find(name).second) addProjectionRule(atom, name);
    return ATOM(name, atom.getParams(), PREDICATE_NAMES::UNCLASSIFIED);
}

// An aggregate counts values, not objects: the literals of its set range over the
// projections, so that a value held by several objects counts once.
void projectAggregateSet(const ATOM& aggregate) {
    AGGREGATEFUNCTION* function = aggregate.getAggregate().getFunction();
    if (!function) return;
    for (NonGroundLiteral& literal : function->conjunction) {
        if (literal.atom.isAggregate())
            projectAggregateSet(literal.atom);
        else if (isObjectIndexed(literal.atom.getPredicate()))
            literal.atom = projectionOf(literal.atom);
    }
}

}  // namespace

bool isObjectIndexed(unsigned predicate) {
    const PREDICATE_NAMES::TYPE type = PredicateNames.getType(predicate);
    if (type == PREDICATE_NAMES::BUILTIN_PREDICATE || type == PREDICATE_NAMES::AGGREGATE_PREDICATE)
        return false;
    return PredicateNames.find(complementName(PredicateNames.getItem(predicate).view())).second;
}

void addObjectArgument(ATOM& atom, const TERM& object) {
    std::vector<TERM> arguments;
    arguments.reserve(atom.getArity() + 1);
    arguments.push_back(object);
    arguments.insert(arguments.end(), atom.getParams().begin(), atom.getParams().end());
    const unsigned predicate = atom.getPredicate();
    if (PredicateNames.getArity(predicate) < arguments.size())
        PredicateNames.setArity(predicate, unsigned(arguments.size()));
    atom.setParams(arguments);
}

unsigned firstFreeVariable(const NonGroundBody& body) {
    unsigned next = 0;
    for (const NonGroundLiteral& literal : body) noteVariables(literal.atom, next);
    return next;
}

void rewriteBodyForObjects(NonGroundBody& body, unsigned firstFree) {
    unsigned next = firstFree;
    for (auto literal = body.begin(); literal != body.end(); ++literal) {
        ATOM& atom = literal->atom;
        if (atom.isAggregate())
            projectAggregateSet(atom);
        else if (!isObjectIndexed(atom.getPredicate()))
            continue;
        else if (literal->negative)
            atom = projectionOf(atom);
        else
            addObjectArgument(atom, TERM::variable(next++));
    }
}

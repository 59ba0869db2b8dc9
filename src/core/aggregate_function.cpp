/*
 * Holds what the aggregate kinds share: construction from the parser's form, copying,
 * instantiation and access to the ground set. A function starts with an empty ground set of its
 * own; copies duplicate that set, or just carry the index when there is none. Bounds are copied as
 * they stand.
 */
#include "core/aggregate_function.h"

#include <iostream>

#include "core/exit_routines.h"

const char* aggregateKindName(AggregateKind kind) {
    // The order must follow AggregateKind: AGGREGATE_COUNT is 2 and picks the third name.
    static const char* const names[] = {"#any", "#avg", "#count", "#max", "#min", "#sum", "#times"};
    return names[kind];
}

AGGREGATEFUNCTION::AGGREGATEFUNCTION(const AGGREGATEPRED& pred)
    : variables(pred.variables),
      conjunction(pred.conjunction),
      groundSet(std::make_unique<AGGREGATESET>()),
      kind(pred.kind) {}

AGGREGATEFUNCTION::AGGREGATEFUNCTION(const AGGREGATEFUNCTION& other)
    : variables(other.variables),
      conjunction(other.conjunction),
      setIndex(other.setIndex),
      groundSet(other.groundSet ? std::make_unique<AGGREGATESET>(*other.groundSet) : nullptr),
      lower(other.lower),
      upper(other.upper),
      kind(other.kind) {}

AGGREGATEFUNCTION::AGGREGATEFUNCTION(const AGGREGATEFUNCTION& other, const TERM* substitution)
    : variables(other.variables),
      setIndex(other.setIndex),
      groundSet(other.groundSet ? std::make_unique<AGGREGATESET>(*other.groundSet) : nullptr),
      lower(other.lower),
      upper(other.upper),
      kind(other.kind) {
    if (!other.conjunction.empty())
        conjunction.add(TLITERAL<ATOM>(ATOM(other.conjunction[0].atom, substitution)));
}

const AGGREGATESET* AGGREGATEFUNCTION::getGroundSet() const {
    // The own set goes first because setIndex is 0 before interning, and 0 is also a valid index.
    if (groundSet) return groundSet.get();
    if (setIndex < AggregateSets.size()) return &AggregateSets[setIndex];
    return nullptr;
}

void AGGREGATEFUNCTION::verifyIsInt(const TERM& value) const {
    if (value.isInteger()) return;
    std::cerr << "Error: free variables inside the " << getKindName()
              << " aggregate must only be instantiated with integer values." << std::endl;
    quit(1);
}

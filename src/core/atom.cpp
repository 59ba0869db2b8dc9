/*
 * Builds, copies, instantiates and frees atoms, with shape_ telling which payload member is live.
 * Constructors that take terms start from shape_ 0 and let allocate choose inline or heap storage;
 * aggregates get a deep copy of their own instead. Constructors given a name go through
 * registerPredicate, while getAtomByPredName only looks the name up.
 */
#include "core/atom.h"

#include <iostream>

#include "core/aggregate_atom.h"
#include "core/exit_routines.h"

// A failed registration is an arity clash (reported, status 1) or, with equal
// arity, a TYPE clash, which the callers never cause (internal error).
unsigned ATOM::registerPredicate(std::string_view name, unsigned arity, PREDICATE_NAMES::TYPE type) {
    auto [index, ok] = PredicateNames.add(name, arity, type);
    // A LOOKUP_ONLY clash falls through and yields the index of the recorded predicate.
    if (!ok && type != PREDICATE_NAMES::LOOKUP_ONLY) {
        const unsigned recorded = PredicateNames.getArity(index);
        if (recorded == arity) internalError("ATOM constructor");
        std::cerr << name << ", first used with arity " << recorded << ", now seen with arity " << arity
                  << "." << std::endl;
        quit(1);
    }
    return index;
}

ATOM::ATOM(std::string_view name, std::span<const TERM> params, PREDICATE_NAMES::TYPE type)
    : predicate_(registerPredicate(name, unsigned(params.size()), type)), shape_(0) {
    assignParams(params);
}

ATOM::ATOM(std::string_view kindName, std::unique_ptr<AGGREGATEATOM> aggregate)
    : predicate_(registerPredicate(kindName, 0, PREDICATE_NAMES::AGGREGATE_PREDICATE)),
      shape_(AGGREGATE_SHAPE) {
    payload_.aggregate = aggregate.release();
}

ATOM::ATOM(const ATOM& other) : predicate_(other.predicate_), shape_(0) {
    if (other.isAggregate()) {
        payload_.aggregate = new AGGREGATEATOM(*other.payload_.aggregate);
        shape_ = AGGREGATE_SHAPE;
    } else {
        assignParams(other.getParams());
    }
}

ATOM::ATOM(const ATOM& atom, const TERM* substitution) : predicate_(atom.predicate_), shape_(0) {
    if (atom.isAggregate()) {
        payload_.aggregate = new AGGREGATEATOM(*atom.payload_.aggregate, substitution);
        shape_ = AGGREGATE_SHAPE;
        return;
    }
    TERM* out = allocate(atom.getArity());
    // One pass: a term put in for a variable is not substituted again.
    for (const TERM& t : atom.getParams()) {
        *out++ = t.isVariable() && !substitution[t.index].isNull() ? substitution[t.index] : t;
    }
}

TERM* ATOM::allocate(unsigned arity) {
    // shape_ must be set before params(), which picks the storage by it: arity 2 stays inline,
    // arity 3 returns the new block.
    if (arity > INLINE_ARITY) payload_.heapTerms = new TERM[arity];
    shape_ = arity;
    return params();
}

// Defined here because the header only forward-declares AGGREGATEATOM, and delete needs the
// complete type to run its destructor.
void ATOM::destroyAggregate() noexcept { delete payload_.aggregate; }

bool ATOM::getAtomByPredName(std::string_view name, std::span<const TERM> params, ATOM& result) {
    auto [index, found] = PredicateNames.find(name);
    // For an unknown name, result stays untouched.
    if (!found) return false;
    ATOM atom;
    atom.predicate_ = index;
    atom.assignParams(params);
    result = std::move(atom);
    return true;
}

bool ATOM::occursComplementary() const {
    return PredicateNames.find(complementName(PredicateNames.getItem(predicate_).view())).second;
}

void ATOM::setParams(std::span<const TERM> params) {
    if (isAggregate()) return;
    // Copying before the swap lets params refer to this atom's own arguments; fresh then frees the
    // old block.
    ATOM fresh;
    fresh.predicate_ = predicate_;
    fresh.assignParams(params);
    swap(fresh);
}

// Valid only on an aggregate atom, since the payload is read unchecked.
int ATOM::compare(const AGGREGATEATOM& other) const {
    return compareAggregateAtoms(*payload_.aggregate, other);
}

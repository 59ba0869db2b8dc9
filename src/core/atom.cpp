#include "core/atom.h"

#include <iostream>

#include "core/aggregate_atom.h"
#include "core/exit_routines.h"

// A failed registration is an arity clash (reported, status 1) or, with equal
// arity, a TYPE clash, which the callers never cause (internal error).
unsigned ATOM::registerPredicate(std::string_view name, unsigned arity, PREDICATE_NAMES::TYPE type) {
    auto [index, ok] = PredicateNames.add(name, arity, type);
    if (!ok && type != PREDICATE_NAMES::LOOKUP_ONLY) {
        const unsigned recorded = PredicateNames.getArity(index);
        if (recorded == arity) internalError("ATOM constructor");
        std::cerr << name << ", first used with arity " << recorded << ", now seen with arity " << arity
                  << "." << std::endl;
        quit(1);
    }
    return index;
}

ATOM::ATOM(std::string_view name, const std::vector<TERM>* params, PREDICATE_NAMES::TYPE type)
    : predicate_(registerPredicate(name, params ? unsigned(params->size()) : 0, type)),
      isAggregate_(false),
      params_(params ? new std::vector<TERM>(*params) : nullptr) {}

ATOM::ATOM(std::string_view name, std::vector<TERM>&& params, PREDICATE_NAMES::TYPE type)
    : predicate_(registerPredicate(name, unsigned(params.size()), type)),
      isAggregate_(false),
      params_(new std::vector<TERM>(std::move(params))) {}

ATOM::ATOM(std::string_view kindName, std::unique_ptr<AGGREGATEATOM> aggregate)
    : predicate_(registerPredicate(kindName, 0, PREDICATE_NAMES::AGGREGATE_PREDICATE)),
      isAggregate_(true),
      aggregate_(aggregate.release()) {}

ATOM::ATOM(const ATOM& other) : predicate_(other.predicate_), isAggregate_(other.isAggregate_) {
    if (isAggregate_)
        aggregate_ = new AGGREGATEATOM(*other.aggregate_);
    else
        params_ = other.params_ ? new std::vector<TERM>(*other.params_) : nullptr;
}

ATOM::ATOM(const ATOM& atom, const TERM* substitution)
    : predicate_(atom.predicate_), isAggregate_(atom.isAggregate_) {
    if (isAggregate_) {
        aggregate_ = new AGGREGATEATOM(*atom.aggregate_, substitution);
        return;
    }
    if (!atom.params_) {
        params_ = nullptr;
        return;
    }
    params_ = new std::vector<TERM>(*atom.params_);
    for (TERM& t : *params_) {
        if (t.isVariable() && !substitution[t.index].isNull()) t = substitution[t.index];
    }
}

void ATOM::destroyAggregate() noexcept { delete aggregate_; }

bool ATOM::getAtomByPredName(std::string_view name, const std::vector<TERM>* params, ATOM& result) {
    auto [index, found] = PredicateNames.find(name);
    if (!found) return false;
    ATOM atom;
    atom.predicate_ = index;
    atom.params_ = params ? new std::vector<TERM>(*params) : nullptr;
    result = std::move(atom);
    return true;
}

bool ATOM::occursComplementary() const {
    std::string_view name = PredicateNames.getItem(predicate_).view();
    if (name.starts_with("-")) return PredicateNames.find(name.substr(1)).second;
    return PredicateNames.find("-" + std::string(name)).second;
}

void ATOM::setParams(const std::vector<TERM>* params) {
    if (isAggregate_) return;
    delete params_;
    params_ = params ? new std::vector<TERM>(*params) : nullptr;
}

int ATOM::compare(const AGGREGATEATOM& other) const { return compareAggregateAtoms(*aggregate_, other); }

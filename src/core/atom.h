// ATOM: a predicate applied to terms, or, for an aggregate predicate, an aggregate atom.
#pragma once

#include <iosfwd>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/predicate_names.h"
#include "core/term.h"

class AGGREGATEATOM;

class ATOM {
  public:
    ATOM() noexcept : predicate_(0), isAggregate_(false), params_(nullptr) {}

    // Registers or checks the predicate (arity = number of terms, 0 for null) and
    // keeps its own copy of the terms. An arity clash ends the run with status 1;
    // a TYPE clash with equal arity is an internal error. LOOKUP_ONLY accepts any
    // registered predicate as it is.
    ATOM(std::string_view name, const std::vector<TERM>* params, PREDICATE_NAMES::TYPE type);
    // The same, taking over the terms instead of copying them.
    ATOM(std::string_view name, std::vector<TERM>&& params, PREDICATE_NAMES::TYPE type);
    // An atom of the aggregate predicate `kindName` (arity 0, AGGREGATE_PREDICATE)
    // carrying `aggregate`.
    ATOM(std::string_view kindName, std::unique_ptr<AGGREGATEATOM> aggregate);
    // The instance of `atom` under `substitution` (indexed by variable number; a
    // null entry leaves its variable in place).
    ATOM(const ATOM& atom, const TERM* substitution);

    ATOM(const ATOM& other);
    ATOM(ATOM&& other)
    noexcept : predicate_(other.predicate_), isAggregate_(other.isAggregate_), payload_(other.payload_) {
        other.isAggregate_ = false;
        other.params_ = nullptr;
    }
    ATOM& operator=(const ATOM& other) {
        if (this != &other) {
            ATOM copy(other);
            swap(copy);
        }
        return *this;
    }
    ATOM& operator=(ATOM&& other) noexcept {
        swap(other);
        return *this;
    }
    ~ATOM() {
        if (isAggregate_)
            destroyAggregate();
        else
            delete params_;
    }

    void swap(ATOM& other) noexcept {
        std::swap(predicate_, other.predicate_);
        std::swap(isAggregate_, other.isAggregate_);
        std::swap(payload_, other.payload_);
    }

    // If `name` is a registered predicate, `result` becomes its atom with a copy of
    // `params` (neither arity nor TYPE is checked) and the answer is true.
    static bool getAtomByPredName(std::string_view name, const std::vector<TERM>* params, ATOM& result);

    // Whether the predicate with strong negation toggled is registered (any arity).
    bool occursComplementary() const;

    // Gives the atom a fresh copy of `params` (none for null) as its arguments.
    void setParams(const std::vector<TERM>* params);

    // The aggregate part of the atom order, against the given aggregate atom.
    int compare(const AGGREGATEATOM& other) const;

    // The atom's text without its object identifier (see text_forms.cpp).
    void printWithoutObjectID(std::ostream& out) const;

    unsigned getPredicate() const { return predicate_; }
    const char* getName() const { return PredicateNames.getName(predicate_); }
    PREDICATE_NAMES::TYPE getType() const { return PredicateNames.getType(predicate_); }
    bool isAggregate() const { return isAggregate_; }
    // Number of own arguments (0 without argument vector and for aggregates).
    unsigned getArity() const { return !isAggregate_ && params_ ? unsigned(params_->size()) : 0; }
    // Argument vector, possibly null; null for aggregates.
    const std::vector<TERM>* getParams() const { return isAggregate_ ? nullptr : params_; }
    std::vector<TERM>* getParams() { return isAggregate_ ? nullptr : params_; }
    const TERM& getParam(unsigned i) const { return (*params_)[i]; }
    // The aggregate atom (only for aggregates). It holds the aggregate's evaluation
    // state, which the grounder updates through clauses it only reads.
    AGGREGATEATOM& getAggregate() const { return *aggregate_; }

  private:
    void destroyAggregate() noexcept;
    static unsigned registerPredicate(std::string_view name, unsigned arity, PREDICATE_NAMES::TYPE type);

    unsigned predicate_;  // index into PredicateNames
    bool isAggregate_;    // which member of the payload is owned
    union {
        std::vector<TERM>* params_;  // owned arguments; null: none (same as empty)
        AGGREGATEATOM* aggregate_;   // owned aggregate atom
        void* payload_;
    };
};

int compareAggregateAtoms(const AGGREGATEATOM& a, const AGGREGATEATOM& b);
uint64_t aggregateAtomHashValue(const AGGREGATEATOM& a);

// Three-way atom order: predicate index; then argument count and arguments under
// the term order; aggregate atoms by their aggregate content.
inline int compareAtoms(const ATOM& a, const ATOM& b) {
    if (a.getPredicate() != b.getPredicate()) return a.getPredicate() < b.getPredicate() ? -1 : 1;
    if (a.isAggregate() || b.isAggregate()) {
        if (a.isAggregate() != b.isAggregate()) return a.isAggregate() ? 1 : -1;
        return compareAggregateAtoms(a.getAggregate(), b.getAggregate());
    }
    const unsigned n = a.getArity();
    if (n != b.getArity()) return n < b.getArity() ? -1 : 1;
    for (unsigned i = 0; i < n; ++i) {
        if (int c = compareTerms(a.getParam(i), b.getParam(i))) return c;
    }
    return 0;
}

inline bool operator==(const ATOM& a, const ATOM& b) {
    if (a.getPredicate() != b.getPredicate() || a.isAggregate() != b.isAggregate()) return false;
    if (a.isAggregate()) return compareAggregateAtoms(a.getAggregate(), b.getAggregate()) == 0;
    const unsigned n = a.getArity();
    if (n != b.getArity()) return false;
    for (unsigned i = 0; i < n; ++i) {
        if (a.getParam(i) != b.getParam(i)) return false;
    }
    return true;
}
inline bool operator!=(const ATOM& a, const ATOM& b) { return !(a == b); }
inline bool operator<(const ATOM& a, const ATOM& b) { return compareAtoms(a, b) < 0; }

// Hash consistent with atom equality.
inline uint64_t atomHashValue(const ATOM& a) {
    if (a.isAggregate())
        return hashFinish(hashStep(a.getPredicate(), aggregateAtomHashValue(a.getAggregate())));
    uint64_t hash = a.getPredicate();
    for (unsigned i = 0, n = a.getArity(); i < n; ++i) hash = hashStep(hash, termHashValue(a.getParam(i)));
    return hashFinish(hash);
}
struct ATOM_hasher {
    size_t operator()(const ATOM& a) const { return atomHashValue(a); }
};

static_assert(sizeof(TERM) == 8, "a term is two 32-bit words");
static_assert(sizeof(ATOM) == 16, "an atom is a predicate index and one owning pointer");

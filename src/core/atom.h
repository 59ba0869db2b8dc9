// ATOM: a predicate applied to terms, or, for an aggregate predicate, an aggregate atom.
#pragma once

#include <algorithm>
#include <string>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "core/predicate_names.h"
#include "core/term.h"

class AGGREGATEATOM;

// Ground atoms are kept by the million, so an atom is 24 bytes: up to two arguments
// sit inline, longer argument lists in one exact-size block of their own. An atom
// written without arguments and one with an empty list are the same atom.
class ATOM {
  public:
    // Longest argument list kept inside the atom.
    static constexpr unsigned INLINE_ARITY = 2;

    ATOM() noexcept : predicate_(0), shape_(0) {}

    // Registers or checks the predicate (arity = number of terms) and keeps its own
    // copy of the terms. An arity clash ends the run with status 1; a TYPE clash with
    // equal arity is an internal error. LOOKUP_ONLY accepts any registered predicate
    // as it is.
    ATOM(std::string_view name, std::span<const TERM> params, PREDICATE_NAMES::TYPE type);
    // An atom of the aggregate predicate `kindName` (arity 0, AGGREGATE_PREDICATE)
    // carrying `aggregate`.
    ATOM(std::string_view kindName, std::unique_ptr<AGGREGATEATOM> aggregate);
    // The instance of `atom` under `substitution` (indexed by variable number; a
    // null entry leaves its variable in place).
    ATOM(const ATOM& atom, const TERM* substitution);

    ATOM(const ATOM& other);
    ATOM(ATOM&& other)
    noexcept : predicate_(other.predicate_), shape_(other.shape_), payload_(other.payload_) {
        other.shape_ = 0;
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
    ~ATOM() { release(); }

    void swap(ATOM& other) noexcept {
        std::swap(predicate_, other.predicate_);
        std::swap(shape_, other.shape_);
        std::swap(payload_, other.payload_);
    }

    // If `name` is a registered predicate, `result` becomes its atom with a copy of
    // `params` (neither arity nor TYPE is checked) and the answer is true.
    static bool getAtomByPredName(std::string_view name, std::span<const TERM> params, ATOM& result);

    // Whether the predicate with strong negation toggled is registered (any arity).
    bool occursComplementary() const;

    // Gives the atom a fresh copy of `params` as its arguments (not for aggregates).
    void setParams(std::span<const TERM> params);

    // The aggregate part of the atom order, against the given aggregate atom.
    int compare(const AGGREGATEATOM& other) const;

    // The atom's text without its first `leading` and its last `trailing` arguments
    // (under objects the object identifier is the first, see shown_atoms.h).
    void appendTrimmed(std::string& out, unsigned leading, unsigned trailing) const;

    unsigned getPredicate() const { return predicate_; }
    const char* getName() const { return PredicateNames.getName(predicate_); }
    PREDICATE_NAMES::TYPE getType() const { return PredicateNames.getType(predicate_); }
    bool isAggregate() const { return shape_ == AGGREGATE_SHAPE; }
    // Number of own arguments (0 for aggregates).
    unsigned getArity() const { return isAggregate() ? 0 : shape_; }
    // The arguments; empty for aggregates. They may be changed in place, never resized.
    std::span<const TERM> getParams() const { return {params(), getArity()}; }
    std::span<TERM> getParams() { return {params(), getArity()}; }
    const TERM& getParam(unsigned i) const { return params()[i]; }
    // The aggregate atom (only for aggregates). It holds the aggregate's evaluation
    // state, which the grounder updates through clauses it only reads.
    AGGREGATEATOM& getAggregate() const { return *payload_.aggregate; }

  private:
    // shape_ of an aggregate atom; every other value is the arity.
    static constexpr unsigned AGGREGATE_SHAPE = ~0u;

    union Payload {
        TERM inlineTerms[INLINE_ARITY];  // arguments of an atom of arity up to INLINE_ARITY
        TERM* heapTerms;                 // owned block of exactly arity terms, for longer lists
        AGGREGATEATOM* aggregate;        // owned aggregate atom
        Payload() : heapTerms(nullptr) {}
    };

    bool ownsBlock() const { return shape_ > INLINE_ARITY && shape_ != AGGREGATE_SHAPE; }
    const TERM* params() const { return ownsBlock() ? payload_.heapTerms : payload_.inlineTerms; }
    TERM* params() { return ownsBlock() ? payload_.heapTerms : payload_.inlineTerms; }
    // Sets the arity and the storage for that many arguments (uninitialised in a new
    // block); the atom holds no arguments and no aggregate before.
    TERM* allocate(unsigned arity);
    void assignParams(std::span<const TERM> params) {
        std::copy(params.begin(), params.end(), allocate(unsigned(params.size())));
    }
    void release() noexcept {
        if (isAggregate())
            destroyAggregate();
        else if (ownsBlock())
            delete[] payload_.heapTerms;
    }
    void destroyAggregate() noexcept;
    static unsigned registerPredicate(std::string_view name, unsigned arity, PREDICATE_NAMES::TYPE type);

    unsigned predicate_;  // index into PredicateNames
    unsigned shape_;      // the arity, or AGGREGATE_SHAPE
    Payload payload_;     // the arguments or the aggregate atom, as shape_ says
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
static_assert(sizeof(ATOM) == 8 + ATOM::INLINE_ARITY * sizeof(TERM),
              "an atom is a predicate index, its shape and room for the inline arguments");

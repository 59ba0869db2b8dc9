#include "core/aggregate_atom.h"

#include <climits>

#include "core/aggregate_function_table.h"

namespace {

template <class T>
int sign(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A guard of the instance. An exclusive guard becomes the inclusive neighbour of its
// value; a guard whose neighbour is not an int (or whose binding is no integer)
// stays exclusive, so readers that honour the flag still see the same comparison.
void instantiateGuard(TERM guard, bool inclusive, int step, const TERM* substitution, TERM& result,
                      bool& resultInclusive) {
    if (guard.isVariable() && !substitution[guard.index].isNull()) guard = substitution[guard.index];
    result = guard;
    resultInclusive = inclusive;
    if (inclusive || !guard.isInteger()) return;
    const int value = guard.getInt();
    if ((step > 0 && value == INT_MAX) || (step < 0 && value == INT_MIN)) return;
    result = TERM::integer(value + step);
    resultInclusive = true;
}

int compareVariableLists(const std::vector<TERM>& a, const std::vector<TERM>& b) {
    if (a.size() != b.size()) return sign(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        if (int c = compareTerms(a[i], b[i])) return c;
    }
    return 0;
}

int compareFunctions(const AGGREGATEFUNCTION& f, const AGGREGATEFUNCTION& g) {
    if (int c = compareVariableLists(f.variables, g.variables)) return c;
    if (f.conjunction.empty() != g.conjunction.empty()) return f.conjunction.empty() ? -1 : 1;
    if (!f.conjunction.empty()) {
        if (int c = compareAtoms(f.conjunction[0].atom, g.conjunction[0].atom)) return c;
    }
    const AGGREGATESET* fs = f.getGroundSet();
    const AGGREGATESET* gs = g.getGroundSet();
    if ((fs != nullptr) != (gs != nullptr)) return fs ? 1 : -1;
    if (fs) {
        if (fs->size() != gs->size()) return sign(fs->size(), gs->size());
        for (auto i = fs->begin(), j = gs->begin(); i != fs->end(); ++i, ++j) {
            if (int c = compareTerms(i->first, j->first)) return c;
            if (i->second != j->second) return i->second < j->second ? -1 : 1;
        }
    }
    return sign(f.lower, g.lower);
}

}  // namespace

AGGREGATEATOM::AGGREGATEATOM(std::unique_ptr<AGGREGATEFUNCTION> f, TERM lower, bool lowerIncl, TERM upper,
                             bool upperIncl)
    : function(std::move(f)),
      lowerGuard(lower),
      lowerInclusive(lowerIncl),
      upperGuard(upper),
      upperInclusive(upperIncl),
      assignment(lower.isVariable() && lower == upper && lowerIncl && upperIncl) {}

AGGREGATEATOM::AGGREGATEATOM(const AGGREGATEATOM& other)
    : function(other.function ? other.function->newAggregateFunction() : nullptr),
      functionIndex(other.functionIndex),
      lowerGuard(other.lowerGuard),
      lowerInclusive(other.lowerInclusive),
      upperGuard(other.upperGuard),
      upperInclusive(other.upperInclusive),
      assignment(other.assignment) {}

AGGREGATEATOM::AGGREGATEATOM(const AGGREGATEATOM& other, const TERM* substitution)
    : assignment(other.assignment) {
    instantiateGuard(other.lowerGuard, other.lowerInclusive, +1, substitution, lowerGuard, lowerInclusive);
    instantiateGuard(other.upperGuard, other.upperInclusive, -1, substitution, upperGuard, upperInclusive);
    if (const AGGREGATEFUNCTION* f = other.getFunction()) function = f->instantiate(substitution);
}

AGGREGATEFUNCTION* AGGREGATEATOM::getFunction() const {
    if (function) return function.get();
    if (functionIndex < AggregateFunctions.size()) return &AggregateFunctions[functionIndex];
    return nullptr;
}

// Guards, flags and the assignment mark order first; then the functions: variable
// lists, the first atom of the symbolic set, the ground sets (absent before present,
// then size, then elements), and finally the lower bounds.
int compareAggregateAtoms(const AGGREGATEATOM& a, const AGGREGATEATOM& b) {
    if (a.lowerInclusive != b.lowerInclusive) return sign(a.lowerInclusive, b.lowerInclusive);
    if (int c = compareTerms(a.lowerGuard, b.lowerGuard)) return c;
    if (a.upperInclusive != b.upperInclusive) return sign(a.upperInclusive, b.upperInclusive);
    if (int c = compareTerms(a.upperGuard, b.upperGuard)) return c;
    if (a.assignment != b.assignment) return sign(a.assignment, b.assignment);
    const AGGREGATEFUNCTION* f = a.getFunction();
    const AGGREGATEFUNCTION* g = b.getFunction();
    if (!f || !g) return sign(f != nullptr, g != nullptr);
    return compareFunctions(*f, *g);
}

// Only fields that equal aggregate atoms share: guards, flags and ground-set elements.
uint64_t aggregateAtomHashValue(const AGGREGATEATOM& a) {
    uint64_t hash =
        uint64_t(a.lowerInclusive) | uint64_t(a.upperInclusive) << 1 | uint64_t(a.assignment) << 2;
    hash = hashStep(hash, termHashValue(a.lowerGuard));
    hash = hashStep(hash, termHashValue(a.upperGuard));
    const AGGREGATEFUNCTION* f = a.getFunction();
    if (const AGGREGATESET* set = f ? f->getGroundSet() : nullptr)
        hash = hashStep(hash, aggregateSetHashValue(*set));
    return hashFinish(hash);
}

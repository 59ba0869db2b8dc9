/*
 * Turns an interpretation or a list of atoms into a byte mask, a member list and a count. The
 * builders append without emptying first, so the set must be cleared between two builds; leftovers
 * would stay members and be counted again.
 */
#include "checker/candidate_set.h"

#include "core/ground_atom.h"

namespace {

bool isAggregateAtom(unsigned atom) { return atom < GroundAtoms.size() && GroundAtoms[atom].isAggregate(); }

}  // namespace

void CandidateSet::sizeFor(size_t atomCount) {
    if (mask_.size() < atomCount) mask_.resize(atomCount, 0);
}

void CandidateSet::build(const GINTERPRET& I) {
    const unsigned n = unsigned(I.values.size());
    sizeFor(n);
    for (unsigned a = 0; a < n; ++a) {
        if (trueOrMustBeTrue(I.values[a]) && !isAggregateAtom(a)) add(a);
    }
    count_ = unsigned(initialMembers_.size());
}

void CandidateSet::build(const GINTERPRET& I, std::span<const unsigned> atoms) {
    sizeFor(I.values.size());
    for (unsigned a : atoms) {
        if (trueOrMustBeTrue(I.values[a]) && !isAggregateAtom(a)) add(a);
    }
    count_ = unsigned(initialMembers_.size());
}

void CandidateSet::buildAll(std::span<const unsigned> atoms, unsigned atomCount) {
    sizeFor(atomCount);
    for (unsigned a : atoms) add(a);
    count_ = unsigned(initialMembers_.size());
}

void CandidateSet::clear() {
    // Resets just the bytes of the atoms that were added, so the cost follows the size of the set,
    // not of the mask.
    for (unsigned a : initialMembers_) mask_[a] = 0;
    initialMembers_.clear();
    count_ = 0;
}

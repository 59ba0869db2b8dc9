#include "checker/candidate_set.h"

#include "core/ground_atom.h"

namespace {

// By ground atom: 1 for aggregate atoms. The ground-atom table only grows and its
// atoms never change, so the flags are extended when new atoms appear.
const std::vector<char>& aggregateFlags() {
    static std::vector<char> flags;
    for (unsigned a = unsigned(flags.size()); a < GroundAtoms.size(); ++a)
        flags.push_back(GroundAtoms[a].isAggregate());
    return flags;
}

}  // namespace

void CandidateSet::sizeFor(size_t atomCount) {
    if (mask_.size() < atomCount) mask_.resize(atomCount, 0);
}

void CandidateSet::build(const GINTERPRET& I) {
    const unsigned n = unsigned(I.values.size());
    sizeFor(n);
    const std::vector<char>& aggregate = aggregateFlags();
    for (unsigned a = 0; a < n; ++a) {
        if (trueOrMustBeTrue(I.values[a]) && !(a < aggregate.size() && aggregate[a])) add(a);
    }
    count_ = unsigned(initialMembers_.size());
}

void CandidateSet::build(const GINTERPRET& I, std::span<const unsigned> atoms) {
    sizeFor(I.values.size());
    const std::vector<char>& aggregate = aggregateFlags();
    for (unsigned a : atoms) {
        if (trueOrMustBeTrue(I.values[a]) && !(a < aggregate.size() && aggregate[a])) add(a);
    }
    count_ = unsigned(initialMembers_.size());
}

void CandidateSet::buildAll(std::span<const unsigned> atoms, unsigned atomCount) {
    sizeFor(atomCount);
    for (unsigned a : atoms) add(a);
    count_ = unsigned(initialMembers_.size());
}

void CandidateSet::clear() {
    for (unsigned a : initialMembers_) mask_[a] = 0;
    initialMembers_.clear();
    count_ = 0;
}

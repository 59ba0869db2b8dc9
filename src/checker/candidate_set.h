// The candidate set of a model check: the atoms of an interpretation that might
// form an unfounded set (true or must-be-true, aggregate atoms left out), as a
// byte mask over all ground atoms with a member count. The reduction and the
// check programs shrink and read it.
#pragma once

#include <span>
#include <vector>

#include "core/ginterpret.h"

// True or must-be-true: what a candidate set and the check programs count as true.
inline bool trueOrMustBeTrue(TruthValue value) { return isTrue(value) || value == MUST_BE_TRUE; }

class CandidateSet {
  public:
    // Members: every true or must-be-true atom of the interpretation that is not an
    // aggregate atom.
    void build(const GINTERPRET& I);
    // The same, taken only over `atoms` (ascending).
    void build(const GINTERPRET& I, std::span<const unsigned> atoms);
    // Every atom of `atoms` (ascending) whatever its truth value.
    void buildAll(std::span<const unsigned> atoms, unsigned atomCount);
    // Empties the set (the mask stays allocated for the next check).
    void clear();

    bool contains(unsigned atom) const { return mask_[atom] != 0; }
    void remove(unsigned atom) {
        mask_[atom] = 0;
        --count_;
    }
    unsigned count() const { return count_; }
    bool empty() const { return count_ == 0; }
    const char* mask() const { return mask_.data(); }
    // The atoms that were members when the set was built, ascending; the current
    // members are those still contained.
    const std::vector<unsigned>& initialMembers() const { return initialMembers_; }

  private:
    void sizeFor(size_t atomCount);
    void add(unsigned atom) {
        mask_[atom] = 1;
        initialMembers_.push_back(atom);
    }

    std::vector<char> mask_;                // by atom: 1 = member; all 0 between checks
    std::vector<unsigned> initialMembers_;  // members at build time, ascending
    unsigned count_ = 0;                    // current members
};

// Empties a candidate set when the check that filled it ends.
class CandidateSetScope {
  public:
    explicit CandidateSetScope(CandidateSet& set) : set_(set) {}
    ~CandidateSetScope() { set_.clear(); }
    CandidateSetScope(const CandidateSetScope&) = delete;
    CandidateSetScope& operator=(const CandidateSetScope&) = delete;

  private:
    CandidateSet& set_;
};

// CheckRules: the rules a model check walks, copied once into flat tables of
// atom indices, so that a check reads arrays instead of rule objects. Either the
// whole ground program in rule order, with an index from each atom to the rules
// that have it in their head, or the program of one component in the order of
// its TPROGRAM (exit rules first), which a check walks whole.
//
// Every pass of the checker over rules depends only on the rules that have a
// head atom in the set at hand (the candidate set, or a remembered unfounded
// set): a rule without one supports none of its atoms and adds nothing to a check
// program. With the head index, a pass reads just those rules, still in order.
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "core/rule.h"
#include "depgraph/tprogram.h"

using GroundRule = TRULE<GATOM, TLITERAL<GATOM>>;

class CheckRules {
  public:
    CheckRules() = default;
    // The ground program in rule order, indexed by head atom; `atomCount` bounds
    // the atoms of the rules.
    CheckRules(const std::vector<GroundRule>& rules, size_t atomCount);
    // The program of one component, in its order, without an index.
    explicit CheckRules(const TPROGRAM<GATOM>& rules);

    uint32_t size() const { return uint32_t(shapes_.size()); }
    std::span<const uint32_t> head(uint32_t r) const { return span(shapes_[r].begin, shapes_[r].headEnd); }
    std::span<const uint32_t> positiveBody(uint32_t r) const {
        return span(shapes_[r].headEnd, shapes_[r].positiveEnd);
    }
    std::span<const uint32_t> negativeBody(uint32_t r) const {
        return span(shapes_[r].positiveEnd, shapes_[r].end);
    }
    // Rule r has a positive body atom that is also a head atom: it supports no
    // atom of any set.
    bool bodyMeetsHead(uint32_t r) const { return shapes_[r].bodyMeetsHead; }
    // Rule r lists an atom twice in its head or twice in its positive body.
    bool repeatsAtom(uint32_t r) const { return shapes_[r].repeatsAtom; }
    // The ground rule at position r.
    const GroundRule* rule(uint32_t r) const { return rules_[r]; }
    // Position of a rule of the ground program (indexed lists only).
    uint32_t positionOf(const GroundRule* rule) const { return uint32_t(rule - rules_.front()); }

    // Fills `out` with positions, ascending, that include those of the rules with
    // one of `atoms` in their head (`atoms` count when `inSet` holds for them):
    // through the index when those are few, else every position.
    template <class IN_SET>
    void rulesWithHeadIn(std::span<const unsigned> atoms, IN_SET inSet, std::vector<uint32_t>& out) const;

  private:
    struct Shape {
        uint32_t begin, headEnd, positiveEnd, end;  // head, positive body, negative body in atoms_
        bool bodyMeetsHead = false;
        bool repeatsAtom = false;
    };
    void add(const GroundRule& rule);
    std::span<const uint32_t> span(uint32_t from, uint32_t to) const { return {atoms_.data() + from, to - from}; }

    std::vector<Shape> shapes_;               // by position
    std::vector<uint32_t> atoms_;             // the rules' atoms, rule after rule
    std::vector<const GroundRule*> rules_;    // by position: the ground rule
    std::vector<uint32_t> headIndexStart_;    // by atom: its first entry in headIndex_; one extra; empty: no index
    std::vector<uint32_t> headIndex_;         // positions of the rules with the atom in their head, ascending
    mutable std::vector<uint64_t> selected_;  // scratch of rulesWithHeadIn: one bit per position, 0 between calls
    std::vector<uint32_t> marks_;             // scratch of the constructors: by atom, the last rule that listed it
};

template <class IN_SET>
void CheckRules::rulesWithHeadIn(std::span<const unsigned> atoms, IN_SET inSet, std::vector<uint32_t>& out) const {
    out.clear();
    size_t entries = 0;
    if (!headIndexStart_.empty()) {
        for (unsigned a : atoms) {
            if (inSet(a)) entries += headIndexStart_[a + 1] - headIndexStart_[a];
        }
    }
    // Beyond a quarter of the rules, the index saves less than it costs.
    if (headIndexStart_.empty() || 4 * entries > size()) {
        for (uint32_t r = 0; r < size(); ++r) out.push_back(r);
        return;
    }
    for (unsigned a : atoms) {
        if (!inSet(a)) continue;
        for (uint32_t i = headIndexStart_[a]; i < headIndexStart_[a + 1]; ++i)
            selected_[headIndex_[i] / 64] |= uint64_t(1) << (headIndex_[i] % 64);
    }
    for (uint32_t word = 0; word < selected_.size(); ++word) {
        for (uint64_t bits = selected_[word]; bits != 0; bits &= bits - 1)
            out.push_back(word * 64 + uint32_t(std::countr_zero(bits)));
        selected_[word] = 0;
    }
}

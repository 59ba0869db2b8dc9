// GroundComponents: the strongly connected components of the ground dependency
// graph in the form the search reads them on every propagation step: the
// component of each atom and, per component, its members (in the graph's order)
// and whether it is cyclic and whether it has a head cycle.
#pragma once

#include <cstdint>
#include <vector>

#include "depgraph/depgraph.h"

class GroundComponents {
  public:
    // Reads the components of `graph`, whose atoms are below `atomCount`
    // (computing the graph's head-to-head information if it has not yet).
    void build(DEPGRAPH<GATOM>& graph, unsigned atomCount);
    // The components of a graph without edges over atoms below `atomCount`: every
    // atom is an acyclic component of its own.
    void buildWithoutEdges(unsigned atomCount);

    unsigned count() const { return unsigned(cyclic_.size()); }
    // The component of an atom; -1 when the atom is no node of the graph.
    int of(unsigned atom) const { return componentOf_[atom]; }
    bool sameComponent(unsigned a, unsigned b) const { return componentOf_[a] == componentOf_[b]; }
    // Self-recursive or of more than one atom.
    bool isCyclic(unsigned c) const { return cyclic_[c] != 0; }
    // Two head atoms of one rule lie in the component.
    bool hasHeadCycle(unsigned c) const { return headCycle_[c] != 0; }
    // Cyclic and without a head cycle: the unfounded-set step works on it.
    bool isCyclicHCF(unsigned c) const { return cyclic_[c] && !headCycle_[c]; }
    // Cyclic with a head cycle: candidates need a model check.
    bool isCyclicWithHeadCycle(unsigned c) const { return cyclic_[c] && headCycle_[c]; }
    // An atom of a cyclic component with a head cycle.
    bool inCyclicHeadCycle(unsigned atom) const {
        const int c = componentOf_[atom];
        return c >= 0 && isCyclicWithHeadCycle(unsigned(c));
    }
    bool anyCyclic() const { return anyCyclic_; }
    // No component is both cyclic and with a head cycle.
    bool isHCF() const { return isHCF_; }

    // The atoms of component c in the graph's order.
    const uint32_t* membersBegin(unsigned c) const { return members_.data() + memberOffsets_[c]; }
    const uint32_t* membersEnd(unsigned c) const { return members_.data() + memberOffsets_[c + 1]; }

  private:
    std::vector<int> componentOf_;         // by atom; -1 for no node
    std::vector<uint32_t> memberOffsets_;  // by component, one extra at the end
    std::vector<uint32_t> members_;        // member atoms, component after component
    std::vector<char> cyclic_;             // by component
    std::vector<char> headCycle_;          // by component
    bool anyCyclic_ = false;               // some component is cyclic
    bool isHCF_ = true;                    // no cyclic component has a head cycle
};

/*
 * Flattens the component structure of a dependency graph into plain arrays that lookups can index
 * directly. One build copies memberships and cyclicity from a graph and asks about head cycles
 * last; the other writes the same arrays as an identity mapping. Both overwrite the arrays and the
 * two summary flags.
 */
#include "generator/ground_components.h"

void GroundComponents::build(DEPGRAPH<GATOM>& graph, unsigned atomCount) {
    const unsigned n = graph.componentCount();
    componentOf_.assign(atomCount, -1);
    for (unsigned a = 0; a < atomCount; ++a) {
        const unsigned c = graph.componentOf(a);
        if (c != DEPGRAPH<GATOM>::NO_COMPONENT) componentOf_[a] = int(c);
    }
    // Component c owns members_ from memberOffsets_[c] up to memberOffsets_[c + 1]: sizes 2 and 3
    // give offsets 0, 2, 5.
    memberOffsets_.assign(n + 1, 0);
    members_.clear();
    cyclic_.assign(n, 0);
    headCycle_.assign(n, 0);
    anyCyclic_ = false;
    isHCF_ = true;
    for (unsigned c = 0; c < n; ++c) {
        const auto m = graph.componentMembers(c);
        members_.insert(members_.end(), m.begin(), m.end());
        memberOffsets_[c + 1] = unsigned(members_.size());
        cyclic_[c] = graph.isCyclic(c);
        anyCyclic_ = anyCyclic_ || cyclic_[c];
    }
    // Head cycles only matter in cyclic components; the graph computes them on demand.
    if (!anyCyclic_) return;
    // After the early return, headCycle_ stays 0 for every component.
    for (unsigned c = 0; c < n; ++c) {
        headCycle_[c] = graph.isDisjunctive(c);
        if (cyclic_[c] && headCycle_[c]) isHCF_ = false;
    }
}

void GroundComponents::buildWithoutEdges(unsigned atomCount) {
    componentOf_.resize(atomCount);
    members_.resize(atomCount);
    memberOffsets_.resize(size_t(atomCount) + 1);
    for (unsigned a = 0; a < atomCount; ++a) componentOf_[a] = int(a);
    for (unsigned a = 0; a < atomCount; ++a) members_[a] = a;
    for (unsigned c = 0; c <= atomCount; ++c) memberOffsets_[c] = c;
    cyclic_.assign(atomCount, 0);
    headCycle_.assign(atomCount, 0);
    anyCyclic_ = false;
    isHCF_ = true;
}

#include <unordered_set>

#include "depgraph/component_search.h"

// What: a second component search, over the graph of components whose edges are
// the negative dependencies (the first one entered between two components wins,
// the opposite direction is then skipped) and the positive ones the first search
// recorded as weak edges. Its sets are ranked in closing order, members of a set
// by descending component number; every component then gets N - rank - 1.
// Nothing changes when no negative dependency joins two components.
void special_ordering(COMPONENT_FACTORY& factory,
                      std::span<const std::pair<unsigned, unsigned>> negativeEdges) {
    const unsigned n = factory.componentCount;
    std::vector<std::pair<unsigned, unsigned>> componentEdges;  // (from, to), in list order
    std::unordered_set<uint64_t> entered;                       // negative component edges so far
    const auto key = [](unsigned from, unsigned to) { return uint64_t(from) << 32 | to; };
    for (const auto& [bodyNode, headNode] : negativeEdges) {
        const unsigned b = factory.component[bodyNode];
        const unsigned a = factory.component[headNode];
        if (a == b || entered.count(key(b, a)) || entered.count(key(a, b))) continue;
        entered.insert(key(b, a));
        componentEdges.emplace_back(b, a);
    }
    if (componentEdges.empty()) return;
    for (const WEAK_EDGE& edge : factory.weakEdges)
        componentEdges.emplace_back(factory.component[edge.from], factory.component[edge.to]);

    INDEX_LISTS componentGraph;
    componentGraph.assign(n, componentEdges);

    COMPONENT_FACTORY sets(nullptr, n);
    DEPGRAPH_SCC(componentGraph, sets, false).dfs();

    std::vector<unsigned> nextRank(sets.componentCount + 1, 0);
    for (unsigned c = 0; c < n; ++c) ++nextRank[sets.component[c] + 1];
    for (size_t s = 1; s < nextRank.size(); ++s) nextRank[s] += nextRank[s - 1];
    std::vector<unsigned> renumbered(n);
    for (unsigned c = n; c-- > 0;) renumbered[c] = n - nextRank[sets.component[c]]++ - 1;
    for (unsigned& c : factory.component) {
        if (c != COMPONENT_FACTORY::NO_COMPONENT) c = renumbered[c];
    }
}

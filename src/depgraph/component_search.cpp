#include "depgraph/component_search.h"

#include <algorithm>
#include <numeric>

void DEPGRAPH_SCC::dfs() {
    const size_t entries = adjacency_.size();
    visit_.assign(entries, VisitNumbers{});
    onStack_.assign(entries, 0);
    for (unsigned root = 0; root < entries; ++root) {
        if (visit_[root].discovery == 0) visitFrom(root);
    }
}

void DEPGRAPH_SCC::enter(unsigned entry) {
    visit_[entry].discovery = visit_[entry].low = ++counter_;
    stack_.push_back(entry);
    onStack_[entry] = 1;
    frames_.push_back(Frame{entry});
}

void DEPGRAPH_SCC::visitFrom(unsigned root) {
    enter(root);
    while (!frames_.empty()) {
        Frame& frame = frames_.back();
        const unsigned v = frame.entry;
        const std::span<const unsigned> successors = adjacency_[v];
        bool descended = false;
        while (frame.next < successors.size()) {
            const unsigned w = successors[frame.next++];
            const unsigned discoveryOfW = visit_[w].discovery;
            if (discoveryOfW == 0) {
                enter(w);  // invalidates `frame`
                descended = true;
                break;
            }
            // A descendant already finished, or v itself, is passed over.
            VisitNumbers& numbers = visit_[v];
            if (discoveryOfW >= numbers.discovery) continue;
            if (onStack_[w])
                numbers.low = std::min(numbers.low, discoveryOfW);
            else if (discoveryOfW < numbers.low && recordWeakEdges_)
                factory_.weakEdges.push_back(WEAK_EDGE{v, w, 0});
        }
        if (descended) continue;

        const bool closed = visit_[v].low == visit_[v].discovery;
        if (closed) closeSet(v);
        frames_.pop_back();
        if (frames_.empty()) break;
        const unsigned parent = frames_.back().entry;
        if (closed && recordWeakEdges_) factory_.weakEdges.push_back(WEAK_EDGE{parent, v, 1});
        visit_[parent].low = std::min(visit_[parent].low, visit_[v].low);
    }
}

void DEPGRAPH_SCC::closeSet(unsigned root) {
    ++closedSets_;
    unsigned entry;
    do {
        entry = stack_.back();
        stack_.pop_back();
        onStack_[entry] = 0;
        if (factory_.isNode(entry)) {
            const unsigned number = closedSets_ - factory_.nonNodesMet - 1;
            factory_.component[entry] = number;
            factory_.componentCount = std::max(factory_.componentCount, number + 1);
        } else {
            factory_.component[entry] = COMPONENT_FACTORY::NO_COMPONENT;
            ++factory_.nonNodesMet;
        }
    } while (entry != root);
}

namespace {

// Union-find over component numbers, with path halving.
unsigned findGroup(std::vector<unsigned>& parent, unsigned c) {
    while (parent[c] != c) c = parent[c] = parent[parent[c]];
    return c;
}

}  // namespace

// The groups are the connected parts of the undirected graph of weak edges. They
// are ranked in the order of their smallest component, and inside a group by
// ascending component; every component then gets N - rank - 1.
void COMPONENT_FACTORY::preprocessComponents() {
    const unsigned n = componentCount;
    if (n == 0) return;
    std::vector<unsigned> parent(n);
    std::iota(parent.begin(), parent.end(), 0u);
    for (const WEAK_EDGE& edge : weakEdges) {
        const unsigned a = findGroup(parent, component[edge.from]);
        const unsigned b = findGroup(parent, component[edge.to]);
        if (a != b) parent[std::max(a, b)] = std::min(a, b);
    }
    // With the smaller root always kept, each group's root is its smallest member,
    // so numbering the roots in ascending order numbers the groups as required.
    std::vector<unsigned> groupOf(n), groupSize;
    for (unsigned c = 0; c < n; ++c) {
        const unsigned root = findGroup(parent, c);
        if (root == c) {
            groupOf[c] = unsigned(groupSize.size());
            groupSize.push_back(0);
        } else {
            groupOf[c] = groupOf[root];
        }
        ++groupSize[groupOf[c]];
    }
    std::vector<unsigned> nextRank(groupSize.size());
    std::exclusive_scan(groupSize.begin(), groupSize.end(), nextRank.begin(), 0u);
    std::vector<unsigned> renumbered(n);
    for (unsigned c = 0; c < n; ++c) renumbered[c] = n - nextRank[groupOf[c]]++ - 1;
    for (unsigned& c : component) {
        if (c != NO_COMPONENT) c = renumbered[c];
    }
}

// The strongly-connected-component search of the dependency graphs and the first
// renumbering of its result.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "depgraph/index_lists.h"

// An edge the search met between two different strongly connected sets: kind 1
// leads into a set that closed during the visit along it, kind 0 to a set closed
// before. Together they give every dependency between components by transitivity.
struct WEAK_EDGE {
    unsigned from;  // entry the edge leaves
    unsigned to;    // entry it reaches
    int kind;       // 1 tree edge, 0 cross edge
};

// What a search produces: a component number per entry.
class COMPONENT_FACTORY {
  public:
    static constexpr unsigned NO_COMPONENT = ~0u;

    // `isNode` (one flag per entry, null: every entry is a node) must outlive the factory.
    COMPONENT_FACTORY(const std::vector<uint8_t>* isNode, size_t entries)
        : component(entries, NO_COMPONENT), isNode_(isNode) {}

    std::vector<unsigned> component;   // per entry: its component, NO_COMPONENT for a non-node
    std::vector<WEAK_EDGE> weakEdges;  // recorded by the search, in the order met
    unsigned componentCount = 0;       // components numbered so far
    unsigned nonNodesMet = 0;          // non-node entries popped so far by the search

    bool isNode(unsigned entry) const { return !isNode_ || (*isNode_)[entry]; }

    // Renumbers the components so that each connected group of components (joined
    // by weak edges, whatever their direction) is contiguous, the groups in the
    // reverse order of their smallest number, and every component after the
    // components it depends on.
    void preprocessComponents();

  private:
    const std::vector<uint8_t>* isNode_;  // per entry, or null
};

// Tarjan's search, without recursion: the depth of a dependency chain is bounded
// only by the number of atoms. Roots are taken in ascending entry order and
// successors in list order; a set is numbered when it closes, so a set closes after
// every set reachable from it (its dependents come first). Entries that are no
// node form singleton sets that take no number.
class DEPGRAPH_SCC {
  public:
    // With `recordWeakEdges` the search appends the weak edges it meets to the factory.
    DEPGRAPH_SCC(const INDEX_LISTS& adjacency, COMPONENT_FACTORY& factory, bool recordWeakEdges)
        : adjacency_(adjacency), factory_(factory), recordWeakEdges_(recordWeakEdges) {}

    void dfs();

  private:
    struct Frame {
        unsigned entry;     // the entry being visited
        unsigned next = 0;  // position of its next successor to look at
    };

    void enter(unsigned entry);
    void closeSet(unsigned root);
    void visitFrom(unsigned root);

    const INDEX_LISTS& adjacency_;
    COMPONENT_FACTORY& factory_;
    bool recordWeakEdges_;
    // Per entry, side by side: both are read for every edge.
    struct VisitNumbers {
        unsigned discovery = 0;  // 0 not visited, else its visit number from 1
        unsigned low = 0;        // lowest visit number reachable within its set
    };

    std::vector<VisitNumbers> visit_;  // per entry
    std::vector<uint8_t> onStack_;     // per entry: on the set stack
    std::vector<unsigned> stack_;      // entries of the sets not yet closed
    std::vector<Frame> frames_;        // the visits in progress, innermost last
    unsigned counter_ = 0;             // last visit number given
    unsigned closedSets_ = 0;          // sets closed so far, non-node singletons included
};

// Renumbers the components of a searched and preprocessed factory so that the
// order also honours negative dependencies: `negativeEdges` are the (body literal,
// head atom) node pairs of the negative body literals, in the order of the rules.
// Sets of mutually dependent components stay contiguous, in their old relative order.
void special_ordering(COMPONENT_FACTORY& factory,
                      std::span<const std::pair<unsigned, unsigned>> negativeEdges);

// DEPGRAPH: the dependency graph of a set of rules, over predicates (DEPGRAPH<ATOM>,
// one node per predicate index) or over ground atoms (DEPGRAPH<GATOM>, one node per
// ground-atom index), with its strongly connected components numbered so that a
// component comes after the components it depends on, the rules of each component
// and the tests for cycles, stratification and head cycles.
//
// An edge u -> v means that v depends on u: it runs from what a rule's body uses to
// what its head defines. The whole graph is built by the constructor; afterwards
// only the lazily computed answers of the tests change. The graph points into the
// rules it was built from (node table, component programs): they must outlive it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "core/atom.h"
#include "core/constraint.h"
#include "core/ground_atom.h"
#include "core/literal.h"
#include "core/rule.h"
#include "depgraph/index_lists.h"
#include "depgraph/tprogram.h"

// Construction options, OR-ed.
enum DepgraphOption : unsigned long {
    // Components print as predicate names and the head-in-body test compares
    // predicates instead of atoms.
    DG_PREDICATE_LEVEL = 0x1,
    // Negative body literals and pairs of head atoms also enter the adjacency; the
    // report shows stratification and disjunction instead of the head-cycle tests.
    DG_NEGATIONS_AND_DISJUNCTIONS = 0x10,
    // The literals of each constraint are linked with each other in the adjacency.
    DG_CONSTRAINT_EDGES = 0x100,
    // The constraints are not distributed over the components.
    DG_NO_COMPONENT_CONSTRAINTS = 0x1000,
    // The component order also honours negative dependencies.
    DG_SPECIAL_ORDERING = 0x10000,
};

template <class T>
class DEPGRAPH {
  public:
    using RULE = TRULE<T, TLITERAL<T>>;
    using CONSTRAINT = TCONSTRAINT<TLITERAL<T>>;
    using RULES = std::vector<RULE>;
    using CONSTRAINTS = std::vector<CONSTRAINT>;
    using PROGRAM = TPROGRAM<T>;

    static constexpr unsigned NO_COMPONENT = ~0u;

    // A dependency the adjacency does not necessarily hold: kind 1 joins two head
    // atoms of one rule (stored in both directions), kind 0 runs from a negative
    // body literal to a head atom of its rule.
    struct EDGE {
        unsigned from;  // node index
        unsigned to;    // node index
        int kind;       // 0 negative body to head, 1 head to head
    };

    DEPGRAPH(const RULES& rules, const CONSTRAINTS& constraints, unsigned long flags);
    DEPGRAPH(const DEPGRAPH&) = delete;
    DEPGRAPH& operator=(const DEPGRAPH&) = delete;

    // ---- nodes and components ----
    // The node table: per node index the first occurrence of the node met in the
    // rules (for a predicate, an atom of it), null where the index is no node.
    const std::vector<const T*>& nodes() const { return nodes_; }
    bool isNode(unsigned index) const { return index < nodes_.size() && nodes_[index] != nullptr; }
    // The component of a node; NO_COMPONENT for an index that is no node.
    unsigned componentOf(unsigned index) const {
        return index < componentOf_.size() ? componentOf_[index] : NO_COMPONENT;
    }
    unsigned componentCount() const { return unsigned(componentPrograms_.size()); }
    // Members of component k, in ascending node index.
    std::span<const unsigned> componentMembers(unsigned k) const { return componentMembers_[k]; }
    // The rules with a head atom in component k, exit rules first.
    const PROGRAM& componentPrograms(unsigned k) const { return componentPrograms_[k]; }
    // Copies of the constraints whose highest component is k.
    const CONSTRAINTS& componentConstraints(unsigned k) const { return componentConstraints_[k]; }
    // The nodes that depend directly on a node, one entry per edge, in the order found.
    std::span<const unsigned> successors(unsigned index) const { return adjacency_[index]; }
    // Whether rule i (of the rule vector) has a body literal over a head atom of its own.
    bool headInBody(unsigned rule) const { return headInBody_[rule]; }
    // Some rule with a head atom in component k has a body literal over one of its head atoms.
    bool selfRecursive(unsigned k) const { return selfRecursive_[k]; }

    // ---- tests ----
    // Fills the per-component head-to-head and negative-edge marks; the tests that
    // read them call it when it has not run yet.
    void computeSpecialEdges();
    bool specialEdgesComputed() const { return specialEdgesComputed_; }
    // Component k is self-recursive or has more than one member.
    bool isCyclic(unsigned k) const { return selfRecursive_[k] || componentMembers_[k].size() > 1; }
    // No negative edge lies inside component k.
    bool isStratified(unsigned k);
    // A head-to-head edge lies inside component k.
    bool isDisjunctive(unsigned k);
    // Not (cyclic and disjunctive).
    bool isHCF(unsigned k);
    // Some component is cyclic.
    bool isCyclic();
    // No component is cyclic and disjunctive.
    bool isHCF();
    // No component is cyclic and disjunctive, and none is self-recursive.
    bool isStronglyHCF();

    // The text dump of the graph; the edge-count matrix goes to standard output
    // whatever the stream. Returns the stream.
    std::ostream& debug(std::ostream& out);

  private:
    void readAtomsFromRule(const RULE& rule);
    void registerNode(unsigned index, const T* occurrence);
    template <class EDGE_VISIT, class PAIR_VISIT>
    void forEachDependency(const CONSTRAINTS& constraints, bool constraintEdges, EDGE_VISIT&& edge,
                           PAIR_VISIT&& pair);
    void buildGraph(const CONSTRAINTS& constraints, bool constraintEdges);
    void findComponents(bool specialOrdering);
    template <class VISIT>
    void forEachNegativeEdge(const RULE& rule, VISIT&& visit) const;
    template <class VISIT>
    void forEachEdge(VISIT&& visit) const;
    std::vector<std::pair<unsigned, unsigned>> negativeEdges() const;
    void buildMemberLists();
    void computeAllComponentSubprograms();
    void computeAllComponentConstraints(const CONSTRAINTS& constraints);
    void printMemberList(std::ostream& out, unsigned k) const;
    // Whether the atom of a rule is an aggregate atom.
    bool isAggregateAtom(const T& atom) const {
        if constexpr (std::is_same_v<T, GATOM>)
            return aggregateNode_[atom.getIndex()];
        else
            return atom.isAggregate();
    }

    const RULES& rules_;                             // the rules the graph is built from
    bool predicateLevel_;                            // DG_PREDICATE_LEVEL
    bool negationsAndDisjunctions_;                  // DG_NEGATIONS_AND_DISJUNCTIONS
    std::vector<const T*> nodes_;                    // node table: first occurrence per node index
    bool aggregatesPossible_ = false;                // some aggregate kind is registered as a predicate
    std::vector<uint8_t> aggregateNode_;             // ground graph, per node-table entry: an aggregate atom
    INDEX_LISTS adjacency_;                          // successors per node-table entry
    std::vector<uint8_t> headInBody_;                // per rule: a body literal repeats a head atom
    std::vector<unsigned> componentOf_;              // per node-table entry, NO_COMPONENT for non-nodes
    INDEX_LISTS componentMembers_;                   // per component, ascending node index
    std::vector<const RULE*> programRules_;          // the component programs back to back
    std::vector<PROGRAM> componentPrograms_;         // per component, views into programRules_
    std::vector<uint8_t> selfRecursive_;             // per component
    std::vector<CONSTRAINTS> componentConstraints_;  // per component, owned copies
    bool specialEdgesComputed_ = false;              // notStratified_ and disjunctive_ are filled
    std::vector<uint8_t> notStratified_;             // per component once computed: a negative edge inside
    std::vector<uint8_t> disjunctive_;  // per component once computed: a head-to-head edge inside
    int isCyclicCache_ = -1;            // -1 not computed, else 0 or 1
    int isHCFCache_ = -1;               // -1 not computed, else 0 or 1
    int isStronglyHCFCache_ = -1;       // -1 not computed, else 0 or 1
};

// The members defined out of line are instantiated for ATOM and GATOM, one by
// one, in the file that defines them. No file instantiates the whole class: that
// would also cover the members defined in other files, which link-time
// optimisation then takes for weak references and does not link in.

// The report of "--depgraph" on standard output: the graphs of the rules and
// constraints with and without negative and head-to-head edges, and those of the
// ground rules and ground constraints.
void testDEPGRAPH(const std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules,
                  const std::vector<TCONSTRAINT<TLITERAL<ATOM>>>& constraints,
                  const std::vector<TRULE<GATOM, TLITERAL<GATOM>>>& groundRules,
                  const std::vector<TCONSTRAINT<TLITERAL<GATOM>>>& groundConstraints);

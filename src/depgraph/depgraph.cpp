#include "depgraph/depgraph.h"

#include <algorithm>

#include "core/predicate_names.h"
#include "depgraph/component_search.h"
#include "depgraph/node_traits.h"

template <class T>
DEPGRAPH<T>::DEPGRAPH(const RULES& rules, const CONSTRAINTS& constraints, unsigned long flags)
    : rules_(rules),
      predicateLevel_(flags & DG_PREDICATE_LEVEL),
      negationsAndDisjunctions_(flags & DG_NEGATIONS_AND_DISJUNCTIONS) {
    for (unsigned p = PredicateNames.firstIndex();
         p < PredicateNames.firstIndex() + PredicateNames.size() && !aggregatesPossible_; ++p)
        aggregatesPossible_ = PredicateNames.getType(p) == PREDICATE_NAMES::AGGREGATE_PREDICATE;
    buildGraph(constraints, flags & DG_CONSTRAINT_EDGES);
    findComponents(flags & DG_SPECIAL_ORDERING);
    buildMemberLists();
    computeAllComponentSubprograms();
    componentConstraints_.resize(componentCount());
    if (!(flags & DG_NO_COMPONENT_CONSTRAINTS)) computeAllComponentConstraints(constraints);
}

template <class T>
void DEPGRAPH<T>::registerNode(unsigned index, const T* occurrence) {
    if (index >= nodes_.size()) nodes_.resize(index + 1, nullptr);
    if (nodes_[index]) return;
    nodes_[index] = occurrence;
    // The ground graph looks a node's atom up once (and not at all when no
    // aggregate kind is registered); the walks over the rules read the flag.
    if constexpr (NodeTraits<T>::ground) {
        if (index >= aggregateNode_.size()) aggregateNode_.resize(nodes_.size(), 0);
        aggregateNode_[index] = aggregatesPossible_ && NodeTraits<T>::isAggregate(*occurrence);
    }
}

// The head atoms, then the body literals, of a rule: the first occurrence of a
// node becomes its entry.
template <class T>
void DEPGRAPH<T>::readAtomsFromRule(const RULE& rule) {
    using NODE = NodeTraits<T>;
    if (rule.head) {
        for (const T& atom : *rule.head) registerNode(NODE::index(atom), &NODE::representative(atom));
    }
    if (rule.body) {
        for (const auto& literal : *rule.body)
            registerNode(NODE::index(literal.atom), &NODE::representative(literal.atom));
    }
}

// Calls edge(from, to) for every successor entry of the adjacency, in the order in
// which the successor lists take them, and pair(rule, literal, head atom) for
// every body literal with every head atom of its rule. It registers each rule's
// atoms first. The ground graph registers the atoms of
// aggregate sets as nodes on the way (each element points to its atom); which
// occurrence of a ground atom its entry points to makes no difference.
template <class T>
template <class EDGE_VISIT, class PAIR_VISIT>
void DEPGRAPH<T>::forEachDependency(const CONSTRAINTS& constraints, bool constraintEdges, EDGE_VISIT&& edge,
                                    PAIR_VISIT&& pair) {
    using NODE = NodeTraits<T>;
    for (size_t i = 0; i < rules_.size(); ++i) {
        const RULE& rule = rules_[i];
        readAtomsFromRule(rule);
        if (!rule.head) continue;
        const auto& head = *rule.head;
        if (negationsAndDisjunctions_) {
            for (size_t s = 0; s < head.size(); ++s) {
                for (size_t q = s + 1; q < head.size(); ++q) {
                    edge(NODE::index(head[q]), NODE::index(head[s]));
                    edge(NODE::index(head[s]), NODE::index(head[q]));
                }
            }
        }
        if (!rule.body) continue;
        for (const auto& literal : *rule.body) {
            const unsigned from = NODE::index(literal.atom);
            const bool aggregate = isAggregateAtom(literal.atom);
            const bool linked =
                !literal.negative || negationsAndDisjunctions_ || (!NODE::ground && aggregate);
            const AGGREGATESET* elements =
                NODE::ground && aggregate ? NODE::groundSet(literal.atom) : nullptr;
            for (const T& atom : head) {
                pair(i, literal, atom);
                if (linked) edge(from, NODE::index(atom));
                if constexpr (NODE::ground) {
                    if (!elements) continue;
                    // Once per head atom, as the successor order depends on it.
                    for (const auto& element : *elements) {
                        registerNode(element.second.getIndex(), &element.second);
                        edge(element.second.getIndex(), from);
                    }
                }
            }
        }
    }
    if (!constraintEdges) return;
    for (const CONSTRAINT& constraint : constraints) {
        unsigned anchor = NO_COMPONENT;
        for (const auto& literal : constraint) {
            const unsigned node = NODE::index(literal.atom);
            if (!isNode(node)) continue;
            if (anchor == NO_COMPONENT) {
                anchor = node;
                continue;
            }
            edge(anchor, node);
            edge(node, anchor);
        }
    }
}

// One walk over the rules registers the nodes, collects the edges and marks the
// rules with a head atom repeated in their body; the successor lists are then
// sorted out of the edge list. Constraint edges link only nodes of rules, so they
// come after every rule has been read.
template <class T>
void DEPGRAPH<T>::buildGraph(const CONSTRAINTS& constraints, bool constraintEdges) {
    using NODE = NodeTraits<T>;
    std::vector<std::pair<unsigned, unsigned>> edges;
    headInBody_.assign(rules_.size(), 0);
    forEachDependency(
        constraints, constraintEdges, [&edges](unsigned from, unsigned to) { edges.emplace_back(from, to); },
        [this](size_t rule, const TLITERAL<T>& literal, const T& atom) {
            const bool same = predicateLevel_ ? NODE::index(literal.atom) == NODE::index(atom)
                                              : NODE::sameAtom(literal.atom, atom);
            if (same) headInBody_[rule] = 1;
        });
    adjacency_.assign(nodes_.size(), edges);
}

template <class T>
void DEPGRAPH<T>::findComponents(bool specialOrdering) {
    std::vector<uint8_t> isNodeEntry(nodes_.size());
    for (size_t i = 0; i < nodes_.size(); ++i) isNodeEntry[i] = nodes_[i] != nullptr;
    COMPONENT_FACTORY factory(&isNodeEntry, nodes_.size());
    DEPGRAPH_SCC(adjacency_, factory, true).dfs();
    factory.preprocessComponents();
    if (specialOrdering) special_ordering(factory, negativeEdges());
    componentOf_ = std::move(factory.component);
    componentPrograms_.resize(factory.componentCount);
}

template <class T>
void DEPGRAPH<T>::buildMemberLists() {
    componentMembers_.startCounting();
    for (unsigned c : componentOf_) {
        if (c != NO_COMPONENT) componentMembers_.count(c);
    }
    componentMembers_.startFilling(componentCount());
    for (unsigned i = 0; i < componentOf_.size(); ++i) {
        if (componentOf_[i] != NO_COMPONENT) componentMembers_.add(componentOf_[i], i);
    }
}

template DEPGRAPH<ATOM>::DEPGRAPH(const RULES&, const CONSTRAINTS&, unsigned long);
template DEPGRAPH<GATOM>::DEPGRAPH(const RULES&, const CONSTRAINTS&, unsigned long);

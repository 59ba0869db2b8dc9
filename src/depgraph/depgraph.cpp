#include "depgraph/depgraph.h"

#include <algorithm>

#include "depgraph/component_search.h"
#include "depgraph/node_traits.h"

template <class T>
DEPGRAPH<T>::DEPGRAPH(const RULES& rules, const CONSTRAINTS& constraints, unsigned long flags)
    : rules_(rules),
      predicateLevel_(flags & DG_PREDICATE_LEVEL),
      negationsAndDisjunctions_(flags & DG_NEGATIONS_AND_DISJUNCTIONS) {
    readAtomsFromRules();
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
    if (!nodes_[index]) nodes_[index] = occurrence;
}

// Every head atom, then every body literal, of every rule in order: the first
// occurrence of a node becomes its entry.
template <class T>
void DEPGRAPH<T>::readAtomsFromRules() {
    using NODE = NodeTraits<T>;
    for (const RULE& rule : rules_) {
        if (rule.head) {
            for (const T& atom : *rule.head) registerNode(NODE::index(atom), &NODE::representative(atom));
        }
        if (rule.body) {
            for (const auto& literal : *rule.body)
                registerNode(NODE::index(literal.atom), &NODE::representative(literal.atom));
        }
    }
}

// Calls edge(from, to) for every successor entry of the adjacency, in the order in
// which the successor lists take them. The ground graph registers the atoms of
// aggregate sets as nodes on the way (each element points to its atom).
template <class T>
template <class EDGE_VISIT>
void DEPGRAPH<T>::forEachDependency(const CONSTRAINTS& constraints, bool constraintEdges, EDGE_VISIT&& edge) {
    using NODE = NodeTraits<T>;
    for (const RULE& rule : rules_) {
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
            const bool linked =
                !literal.negative || negationsAndDisjunctions_ || (!NODE::ground && NODE::isAggregate(literal.atom));
            const AGGREGATESET* elements = NODE::groundSet(literal.atom);
            for (const T& atom : head) {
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

template <class T>
void DEPGRAPH<T>::buildGraph(const CONSTRAINTS& constraints, bool constraintEdges) {
    adjacency_.startCounting();
    forEachDependency(constraints, constraintEdges, [this](unsigned from, unsigned) { adjacency_.count(from); });
    adjacency_.startFilling(nodes_.size());
    forEachDependency(constraints, constraintEdges,
                      [this](unsigned from, unsigned to) { adjacency_.add(from, to); });

    using NODE = NodeTraits<T>;
    headInBody_.assign(rules_.size(), 0);
    for (size_t i = 0; i < rules_.size(); ++i) {
        const RULE& rule = rules_[i];
        if (!rule.head || !rule.body) continue;
        for (const auto& literal : *rule.body) {
            for (const T& atom : *rule.head) {
                const bool same = predicateLevel_ ? NODE::index(literal.atom) == NODE::index(atom)
                                                  : NODE::sameAtom(literal.atom, atom);
                if (same) headInBody_[i] = 1;
            }
        }
    }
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

template class DEPGRAPH<ATOM>;
template class DEPGRAPH<GATOM>;

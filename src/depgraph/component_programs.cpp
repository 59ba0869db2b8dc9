#include <algorithm>

#include "depgraph/depgraph.h"
#include "depgraph/node_traits.h"

// Calls place(component, rule, recursive) for every component that holds a head
// atom of a rule, rules in order, components in the order of their first head
// atom. A rule is recursive in a component when a positive body literal that is
// no aggregate lies in it; negative and aggregate literals never make it so.
template <class T>
template <class PLACE>
void DEPGRAPH<T>::forEachPlacement(std::vector<uint8_t>& recursionFlag, PLACE&& place) {
    using NODE = NodeTraits<T>;
    std::vector<unsigned> headComponents;
    for (const RULE& rule : rules_) {
        headComponents.clear();
        if (rule.head) {
            for (const T& atom : *rule.head) {
                const unsigned c = componentOf_[NODE::index(atom)];
                if (std::find(headComponents.begin(), headComponents.end(), c) != headComponents.end()) continue;
                headComponents.push_back(c);
                recursionFlag[c] = 0;
            }
        }
        if (rule.body) {
            for (auto i = rule.body->begin(); i != rule.body->firstNegative(); ++i) {
                if (!NODE::isAggregate(i->atom)) recursionFlag[componentOf_[NODE::index(i->atom)]] = 1;
            }
        }
        for (unsigned c : headComponents) place(c, rule, recursionFlag[c] != 0);
    }
}

template <class T>
void DEPGRAPH<T>::computeAllComponentSubprograms() {
    using NODE = NodeTraits<T>;
    const unsigned n = componentCount();
    selfRecursive_.assign(n, 0);
    for (size_t i = 0; i < rules_.size(); ++i) {
        if (!headInBody_[i]) continue;
        for (const T& atom : *rules_[i].head) selfRecursive_[componentOf_[NODE::index(atom)]] = 1;
    }

    std::vector<uint8_t> recursionFlag(n, 0);
    std::vector<size_t> exitCount(n, 0), recursiveCount(n, 0);
    forEachPlacement(recursionFlag, [&](unsigned c, const RULE&, bool recursive) {
        ++(recursive ? recursiveCount : exitCount)[c];
    });
    // Exit rules of component c fill from start(c), its recursive rules from
    // start(c) + exitCount[c].
    std::vector<size_t> nextExit(n), nextRecursive(n);
    size_t total = 0;
    for (unsigned c = 0; c < n; ++c) {
        nextExit[c] = total;
        nextRecursive[c] = total + exitCount[c];
        total += exitCount[c] + recursiveCount[c];
    }
    programRules_.resize(total);
    forEachPlacement(recursionFlag, [&](unsigned c, const RULE& rule, bool recursive) {
        programRules_[(recursive ? nextRecursive : nextExit)[c]++] = &rule;
    });
    for (unsigned c = 0; c < n; ++c) {
        const size_t size = exitCount[c] + recursiveCount[c];
        componentPrograms_[c] =
            PROGRAM(std::span<const RULE* const>(programRules_.data() + nextRecursive[c] - size, size), exitCount[c]);
    }
}

// A constraint goes to the highest component among its literals; a positive
// literal that is no node (its predicate heads no rule) keeps it out of every one.
template <class T>
void DEPGRAPH<T>::computeAllComponentConstraints(const CONSTRAINTS& constraints) {
    using NODE = NodeTraits<T>;
    for (const CONSTRAINT& constraint : constraints) {
        unsigned highest = 0;
        bool metNode = false, excluded = false;
        for (const auto& literal : constraint) {
            const unsigned node = NODE::index(literal.atom);
            if (isNode(node)) {
                highest = std::max(highest, componentOf_[node]);
                metNode = true;
            } else if (!literal.negative) {
                excluded = true;
                break;
            }
        }
        if (metNode && !excluded) componentConstraints_[highest].push_back(constraint);
    }
}

template void DEPGRAPH<ATOM>::computeAllComponentSubprograms();
template void DEPGRAPH<GATOM>::computeAllComponentSubprograms();
template void DEPGRAPH<ATOM>::computeAllComponentConstraints(const CONSTRAINTS&);
template void DEPGRAPH<GATOM>::computeAllComponentConstraints(const CONSTRAINTS&);

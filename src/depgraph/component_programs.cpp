#include <algorithm>

#include "depgraph/depgraph.h"
#include "depgraph/node_traits.h"

namespace {

// A rule in the program of one of its head components.
struct Placement {
    uint32_t rule;       // position in the rule vector
    uint32_t component;  // the head component
    bool recursive;      // a positive body literal (no aggregate) lies in the component
};

}  // namespace

// What: the program of each component, exit rules before recursive rules, both in
// rule order; a rule with head atoms in several components stands in each. A rule
// is recursive in a component when a positive body literal that is no aggregate
// lies in it: negative and aggregate literals never make it so. Also marks the
// components with a rule whose body repeats a head atom (selfRecursive).
template <class T>
void DEPGRAPH<T>::computeAllComponentSubprograms() {
    using NODE = NodeTraits<T>;
    const unsigned n = componentCount();
    selfRecursive_.assign(n, 0);
    std::vector<uint8_t> recursionFlag(n, 0);
    std::vector<size_t> exitCount(n, 0), recursiveCount(n, 0);
    std::vector<Placement> placements;
    placements.reserve(rules_.size());
    std::vector<unsigned> headComponents;
    std::vector<uint32_t> lastRuleWithHeadIn(n, UINT32_MAX);  // per component: the last rule that listed it
    for (uint32_t i = 0; i < rules_.size(); ++i) {
        const RULE& rule = rules_[i];
        headComponents.clear();
        if (rule.head) {
            for (const T& atom : *rule.head) {
                const unsigned c = componentOf_[NODE::index(atom)];
                if (headInBody_[i]) selfRecursive_[c] = 1;
                if (lastRuleWithHeadIn[c] == i) continue;
                lastRuleWithHeadIn[c] = i;
                headComponents.push_back(c);
                recursionFlag[c] = 0;
            }
        }
        if (rule.body) {
            for (auto literal = rule.body->begin(); literal != rule.body->firstNegative(); ++literal) {
                if (!isAggregateAtom(literal->atom))
                    recursionFlag[componentOf_[NODE::index(literal->atom)]] = 1;
            }
        }
        for (unsigned c : headComponents) {
            const bool recursive = recursionFlag[c];
            placements.push_back(Placement{i, c, recursive});
            ++(recursive ? recursiveCount : exitCount)[c];
        }
    }
    // Exit rules of component c fill from its start, its recursive rules from
    // its start plus its number of exit rules.
    std::vector<size_t> nextExit(n), nextRecursive(n);
    size_t total = 0;
    for (unsigned c = 0; c < n; ++c) {
        nextExit[c] = total;
        nextRecursive[c] = total + exitCount[c];
        total += exitCount[c] + recursiveCount[c];
    }
    programRules_.resize(total);
    for (const Placement& placement : placements)
        programRules_[(placement.recursive ? nextRecursive : nextExit)[placement.component]++] =
            &rules_[placement.rule];
    for (unsigned c = 0; c < n; ++c) {
        const size_t size = exitCount[c] + recursiveCount[c];
        componentPrograms_[c] = PROGRAM(
            std::span<const RULE* const>(programRules_.data() + nextRecursive[c] - size, size), exitCount[c]);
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

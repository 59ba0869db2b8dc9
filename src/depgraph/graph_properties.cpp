#include "depgraph/depgraph.h"
#include "depgraph/node_traits.h"

// Calls visit(EDGE) for every negative body literal of `rule` with each of its head atoms.
template <class T>
template <class VISIT>
void DEPGRAPH<T>::forEachNegativeEdge(const RULE& rule, VISIT&& visit) const {
    using NODE = NodeTraits<T>;
    if (!rule.head || !rule.body) return;
    for (auto literal = rule.body->firstNegative(); literal != rule.body->end(); ++literal) {
        for (const T& atom : *rule.head) visit(EDGE{NODE::index(literal->atom), NODE::index(atom), 0});
    }
}

// Calls visit(EDGE) for every head-to-head pair (both directions) and every
// negative body literal with each head atom of its rule, in the order of the rules.
// These edges are read seldom (once per graph at most), so they are walked from the
// rules instead of being stored.
template <class T>
template <class VISIT>
void DEPGRAPH<T>::forEachEdge(VISIT&& visit) const {
    using NODE = NodeTraits<T>;
    for (const RULE& rule : rules_) {
        if (!rule.head) continue;
        const auto& head = *rule.head;
        for (size_t s = 0; s < head.size(); ++s) {
            for (size_t q = s + 1; q < head.size(); ++q) {
                visit(EDGE{NODE::index(head[s]), NODE::index(head[q]), 1});
                visit(EDGE{NODE::index(head[q]), NODE::index(head[s]), 1});
            }
        }
        forEachNegativeEdge(rule, visit);
    }
}

// The negative edges in forEachEdge's order. The head-to-head pairs are not walked:
// they are quadratic in the length of a disjunctive head.
template <class T>
std::vector<std::pair<unsigned, unsigned>> DEPGRAPH<T>::negativeEdges() const {
    std::vector<std::pair<unsigned, unsigned>> result;
    for (const RULE& rule : rules_)
        forEachNegativeEdge(rule, [&](const EDGE& edge) { result.emplace_back(edge.from, edge.to); });
    return result;
}

template <class T>
void DEPGRAPH<T>::computeSpecialEdges() {
    notStratified_.assign(componentCount(), 0);
    disjunctive_.assign(componentCount(), 0);
    forEachEdge([this](const EDGE& edge) {
        const unsigned c = componentOf_[edge.from];
        if (c != componentOf_[edge.to]) return;
        (edge.kind == 0 ? notStratified_ : disjunctive_)[c] = 1;
    });
    specialEdgesComputed_ = true;
}

template <class T>
bool DEPGRAPH<T>::isStratified(unsigned k) {
    if (!specialEdgesComputed_) computeSpecialEdges();
    return !notStratified_[k];
}

template <class T>
bool DEPGRAPH<T>::isDisjunctive(unsigned k) {
    if (!specialEdgesComputed_) computeSpecialEdges();
    return disjunctive_[k];
}

template <class T>
bool DEPGRAPH<T>::isHCF(unsigned k) {
    return !(isCyclic(k) && isDisjunctive(k));
}

template <class T>
bool DEPGRAPH<T>::isCyclic() {
    if (isCyclicCache_ == -1) {
        isCyclicCache_ = 0;
        for (unsigned k = 0; k < componentCount() && !isCyclicCache_; ++k) isCyclicCache_ = isCyclic(k);
    }
    return isCyclicCache_;
}

template <class T>
bool DEPGRAPH<T>::isHCF() {
    if (isHCFCache_ == -1) {
        isHCFCache_ = 1;
        for (unsigned k = 0; k < componentCount() && isHCFCache_; ++k) isHCFCache_ = isHCF(k);
    }
    return isHCFCache_;
}

template <class T>
bool DEPGRAPH<T>::isStronglyHCF() {
    if (isStronglyHCFCache_ == -1) {
        isStronglyHCFCache_ = 1;
        for (unsigned k = 0; k < componentCount() && isStronglyHCFCache_; ++k)
            isStronglyHCFCache_ = isHCF(k) && !selfRecursive_[k];
    }
    return isStronglyHCFCache_;
}

template std::vector<std::pair<unsigned, unsigned>> DEPGRAPH<ATOM>::negativeEdges() const;
template std::vector<std::pair<unsigned, unsigned>> DEPGRAPH<GATOM>::negativeEdges() const;
template void DEPGRAPH<ATOM>::computeSpecialEdges();
template void DEPGRAPH<GATOM>::computeSpecialEdges();
template bool DEPGRAPH<ATOM>::isStratified(unsigned);
template bool DEPGRAPH<GATOM>::isStratified(unsigned);
template bool DEPGRAPH<ATOM>::isDisjunctive(unsigned);
template bool DEPGRAPH<GATOM>::isDisjunctive(unsigned);
template bool DEPGRAPH<ATOM>::isHCF(unsigned);
template bool DEPGRAPH<GATOM>::isHCF(unsigned);
template bool DEPGRAPH<ATOM>::isCyclic();
template bool DEPGRAPH<GATOM>::isCyclic();
template bool DEPGRAPH<ATOM>::isHCF();
template bool DEPGRAPH<GATOM>::isHCF();
template bool DEPGRAPH<ATOM>::isStronglyHCF();
template bool DEPGRAPH<GATOM>::isStronglyHCF();

/*
 * Prints dependency graphs as text for inspection. testDEPGRAPH builds two nonground and two
 * ground graphs, and reportGraph passes each to debug, which writes the nodes, the matrix of edge
 * counts and then a block per component with its verdicts, members, rules and constraints. The
 * graph's negationsAndDisjunctions_ setting decides which verdicts appear. Asking for a verdict
 * may fill a cache inside the graph, which is why debug and reportGraph take it non-const.
 */
#include <iostream>

#include "core/globals.h"
#include "core/text_forms.h"
#include "depgraph/depgraph.h"

namespace {

const char* truth(bool value) { return value ? "true" : "false"; }

}  // namespace

// Members are node indices. At predicate level the index is the predicate itself and is looked up
// by name; otherwise nodes_[member] is dereferenced, so it must not be null.
template <class T>
void DEPGRAPH<T>::printMemberList(std::ostream& out, unsigned k) const {
    out << "   { ";
    bool first = true;
    for (unsigned member : componentMembers(k)) {
        if (!first) out << " , ";
        first = false;
        if (predicateLevel_)
            out << PredicateNames.getName(member);
        else
            out << *nodes_[member];
    }
    out << " }\n";
}

template <class T>
std::ostream& DEPGRAPH<T>::debug(std::ostream& out) {
    out << "DEPGRAPH: (" << nodes_.size() << " atoms, " << componentCount() << " components)\n";
    if (!negationsAndDisjunctions_) {
        out << "DEPGRAPH::isCyclic() : " << truth(isCyclic()) << "\n";
        out << "DEPGRAPH::isHCF() : " << truth(isHCF()) << "\n";
        out << "DEPGRAPH::isStronglyHCF() : " << truth(isStronglyHCF()) << "\n";
    }
    out << "\n";
    for (const T* node : nodes_) {
        if (node) out << *node << " ";
    }
    out << "\n";

    // The edge-count matrix always goes to standard output.
    std::vector<unsigned> row(adjacency_.size());
    // Row i counts the entries of adjacency_[i] per target, repeated ones included: with three
    // nodes and adjacency_[0] = {1, 1, 2} the line reads 0 2 1. The single buffer is reused, so it
    // must be zeroed before each row.
    for (size_t i = 0; i < adjacency_.size(); ++i) {
        std::fill(row.begin(), row.end(), 0);
        for (unsigned j : adjacency_[i]) ++row[j];
        for (unsigned count : row) std::cout << count << " ";
        std::cout << "\n";
    }
    out << "\n";

    for (unsigned k = 0; k < componentCount(); ++k) {
        out << "COMPONENT " << k + 1 << ":";
        if (negationsAndDisjunctions_) {
            out << (isStratified(k) ? "  stratified" : "  not stratified");
            out << (isDisjunctive(k) ? "  disjunctive" : "  not disjunctive");
        } else {
            out << (isHCF(k) ? "  hcf" : "  not hcf");
            // Same test as in isStronglyHCF(), so the graph's verdict is true exactly when every
            // component passes here.
            out << (isHCF(k) && !selfRecursive_[k] ? "  strongly hcf" : "  not strongly hcf");
            out << (isCyclic(k) ? "  cyclic" : "  acyclic");
        }
        out << "\n";
        printMemberList(out, k);
        for (const RULE* rule : componentPrograms_[k]) out << "   " << *rule << "\n";
        for (const CONSTRAINT& constraint : componentConstraints_[k]) out << "   " << constraint << "\n";
    }
    return out;
}

// The template bodies are visible only in this source file, so each node type needs its
// instantiation here for other files to link.
template void DEPGRAPH<ATOM>::printMemberList(std::ostream&, unsigned) const;
template void DEPGRAPH<GATOM>::printMemberList(std::ostream&, unsigned) const;
template std::ostream& DEPGRAPH<ATOM>::debug(std::ostream&);
template std::ostream& DEPGRAPH<GATOM>::debug(std::ostream&);

namespace {

template <class T>
void reportGraph(const char* kind, const char* word, DEPGRAPH<T>& graph) {
    std::cout << kind << " " << word << " negations and disjunctions:\n\n";
    graph.debug(std::cout);
    std::cout << "\n\n";
}

}  // namespace

void testDEPGRAPH(const std::vector<TRULE<ATOM, TLITERAL<ATOM>>>& rules,
                  const std::vector<TCONSTRAINT<TLITERAL<ATOM>>>& constraints,
                  const std::vector<TRULE<GATOM, TLITERAL<GATOM>>>& groundRules,
                  const std::vector<TCONSTRAINT<TLITERAL<GATOM>>>& groundConstraints) {
    DEPGRAPH<ATOM> withNegations(rules, constraints, DG_PREDICATE_LEVEL | DG_NEGATIONS_AND_DISJUNCTIONS);
    DEPGRAPH<ATOM> ordered(rules, constraints, DG_PREDICATE_LEVEL | DG_SPECIAL_ORDERING);
    DEPGRAPH<GATOM> groundWithNegations(groundRules, groundConstraints, DG_NEGATIONS_AND_DISJUNCTIONS);
    DEPGRAPH<GATOM> ground(groundRules, groundConstraints, 0);
    std::cout << "The nonground DG without negation and disjunction uses Ostrel's ordering.\n";
    reportGraph("DG", "with", withNegations);
    reportGraph("DG", "without", ordered);
    reportGraph("GDG", "with", groundWithNegations);
    reportGraph("GDG", "without", ground);
}

// Ground graphs as large as the model generator builds: the component search must
// not recurse along a dependency chain.
#include <gtest/gtest.h>

#include "depgraph/depgraph.h"

namespace {

// Large enough that a search taking one stack frame per atom would exceed a typical stack.
constexpr unsigned CHAIN_LENGTH = 1000000;

// dc(i+1) :- dc(i) for i below n - 1, and with `closed` also dc(0) :- dc(n-1).
std::vector<TRULE<GATOM, TLITERAL<GATOM>>> chain(unsigned n, bool closed) {
    std::vector<GATOM> atoms;
    atoms.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        std::vector<TERM> argument{TERM::integer(int(i))};
        atoms.emplace_back(ATOM("dc", argument, PREDICATE_NAMES::IDB_PREDICATE));
    }
    std::vector<TRULE<GATOM, TLITERAL<GATOM>>> rules;
    rules.reserve(n);
    // `closed` counts as 0 or 1, so the loop makes n - 1 rules for a chain and n for a cycle. In
    // the extra round i is n - 1, and (i + 1) % n wraps the head to dc(0).
    for (unsigned i = 0; i + 1 < n + closed; ++i) {
        auto body = std::make_unique<TCONJUNCTION<TLITERAL<GATOM>>>();
        body->add(TLITERAL<GATOM>(atoms[i]));
        rules.emplace_back(TDISJUNCTION<GATOM>{atoms[(i + 1) % n]}, std::move(body));
    }
    return rules;
}

TEST(DepgraphDeepChain, MillionAtomChainIsOrderedWithoutRecursion) {
    const auto rules = chain(CHAIN_LENGTH, false);
    DEPGRAPH<GATOM> graph(rules, {}, 0);
    ASSERT_EQ(graph.componentCount(), CHAIN_LENGTH);
    const unsigned first = rules.front().body->begin()->atom.getIndex();
    // The body of the first rule is dc(0), and the atoms were created in order, so first + i is
    // dc(i). Component i must hold exactly that atom, which puts each atom after the one it
    // depends on.
    for (unsigned i = 0; i < CHAIN_LENGTH; ++i) ASSERT_EQ(graph.componentOf(first + i), i);
    EXPECT_FALSE(graph.isCyclic());
}

TEST(DepgraphDeepChain, MillionAtomCycleIsOneComponent) {
    const auto rules = chain(CHAIN_LENGTH, true);
    DEPGRAPH<GATOM> graph(rules, {}, 0);
    ASSERT_EQ(graph.componentCount(), 1u);
    EXPECT_EQ(graph.componentMembers(0).size(), CHAIN_LENGTH);
    EXPECT_EQ(graph.componentPrograms(0).recursiveRules().size(), CHAIN_LENGTH);
    EXPECT_TRUE(graph.isCyclic());
    // Each head has a single atom, so no two atoms of one head can lie on the cycle together.
    EXPECT_TRUE(graph.isHCF());
}

}  // namespace

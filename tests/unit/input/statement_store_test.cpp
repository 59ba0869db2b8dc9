/*
 * Checks what the parser records while storing statements: where facts end up, predicate types,
 * the groundness flags, strongly negated predicates and the terms inside aggregates. A predicate
 * counts as EDB while it has facts alone and becomes IDB with its first rule, which also decides
 * where its later facts go. The flags start at 1 in the fixture and are cleared by statements with
 * variables.
 */
#include "core/aggregate_atom.h"
#include "input_fixture.h"

namespace {

using StatementStoreTest = InputTest;

TEST_F(StatementStoreTest, FactsOfAPredicateMoveToTheRulesWithItsFirstRule) {
    parse("mv(a). mv(X) :- src(X). src(b). mv(c).\n");
    EXPECT_EQ(facts(EDB), "src(b) ");
    // mv(a) is moved ahead of the rule that displaces it; mv(c), read later, goes straight to the
    // rules.
    EXPECT_EQ(lines(Rules), "mv(a).\nmv(_0) :- src(_0).\nmv(c).\n");
    const unsigned mv = PredicateNames.find("mv").first;
    EXPECT_EQ(PredicateNames.getType(mv), PREDICATE_NAMES::IDB_PREDICATE);
    EXPECT_EQ(PredicateNames.getType(PredicateNames.find("src").first), PREDICATE_NAMES::EDB_PREDICATE);
}

TEST_F(StatementStoreTest, GroundnessFlagsFollowTheStatementsStored) {
    parse("g1 :- g2. :- g1. :~ g2.\n");
    // A sum of 3 means that all three flags are still set, and 0 below that all were cleared.
    EXPECT_EQ(rulesAreGround + constraintsAreGround + weakConstraintsAreGround, 3);
    parse("g3(X) :- g4(X). :- g4(X). :~ g4(X).\n");
    EXPECT_EQ(rulesAreGround + constraintsAreGround + weakConstraintsAreGround, 0);
}

TEST_F(StatementStoreTest, StrongNegationRecordsThePredicate) {
    parse("-sn(a).\n");
    const unsigned negated = PredicateNames.find("-sn").first;
    // The minus sign is part of the name, so "-sn" has its own index.
    EXPECT_EQ(strongNegationPredicates, std::set<unsigned>{negated});
}

TEST_F(StatementStoreTest, ConstantsInAnAggregatedListStayConstantTerms) {
    parse("agg :- #count{k, 3, Y : av(Y)} > 0.\n");
    ASSERT_EQ(Rules.size(), 1u);
    const NonGroundLiteral& literal = *Rules[0].body->begin();
    const AGGREGATEFUNCTION* function = literal.atom.getAggregate().getFunction();
    ASSERT_EQ(function->variables.size(), 3u);
    EXPECT_TRUE(function->variables[0].isConstant());
    EXPECT_TRUE(function->variables[1].isInteger());
    EXPECT_TRUE(function->variables[2].isVariable());
}

TEST_F(StatementStoreTest, NestedAggregatesWithDifferentSetsGetDifferentAuxiliaryPredicates) {
    parse(
        "nst :- nt(Y), #count{X : nr(X), 1 < #count{Z : ns(Z, X)}} > 0.\n"
        "nst :- nt(Y), #count{X : nr(X), 1 < #count{Z : ns(X, Z)}} > 0.\n");
    std::vector<std::string> outerSets;
    for (const NonGroundRule& rule : Rules) {
        // Rules also receives the rules made for the aggregates, which are skipped here.
        if (text(rule.head->front()) != "nst") continue;
        // Position 0 holds nt(Y), so the aggregate is at 1.
        const ATOM& aggregate = rule.body->begin()[1].atom;
        outerSets.push_back(text(aggregate.getAggregate().getFunction()->conjunction[0].atom));
    }
    ASSERT_EQ(outerSets.size(), 2u);
    // The inner sets differ just in ns(Z, X) against ns(X, Z); one shared predicate would mix up
    // their counts.
    EXPECT_NE(outerSets[0], outerSets[1]);
}

}  // namespace

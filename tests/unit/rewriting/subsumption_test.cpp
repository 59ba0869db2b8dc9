#include "rewriting/subsumption.h"

#include <gtest/gtest.h>

#include "../support/test_program.h"

namespace {

// Whether the first rule of the text subsumes the second.
bool subsumes(const char* text) {
    test_program::Program program = test_program::read(text);
    return ruleSubsumes(program.rules.at(0), program.rules.at(1));
}

TEST(Subsumption, GreedyTestTable) {
    const struct {
        const char* rules;
        bool subsumes;
    } cases[] = {
        {"s1p(X) :- s1q(X, Y). s1p(a) :- s1q(a, b), s1r(a).", true},
        {"s1p(a) :- s1q(a, b), s1r(a). s1p(X) :- s1q(X, Y).", false},
        // A constant never matches a variable; a variable maps to one term only.
        {"s2p(a) :- s2q(a). s2p(X) :- s2q(X).", false},
        {"s3p(X, X) :- s3q(X). s3p(a, b) :- s3q(a).", false},
        {"s3p(X, Y) :- s3q(X). s3p(a, a) :- s3q(a).", true},
        // Negated literals match negated literals only.
        {"s4p(X) :- s4q(X), not s4r(X). s4p(X) :- s4q(X), s4s(X), not s4r(X).", true},
        {"s4p(X) :- s4q(X), not s4r(X). s4p(X) :- s4q(X), s4r(X).", false},
        // The symmetric built-ins match with their first two arguments exchanged.
        {"s5p(X) :- s5q(X, Y), !=(X, Y). s5p(X) :- s5q(X, Y), !=(Y, X).", true},
        {"s5p(X) :- s5q(X, Y), ==(X, Y). s5p(X) :- s5q(X, Y), ==(Y, X).", true},
        {"s5p(X) :- s5t(X, Y, Z), +(X, Y, Z). s5p(X) :- s5t(X, Y, Z), +(Y, X, Z).", true},
        {"s5p(X) :- s5q(X, Y), <(X, Y). s5p(X) :- s5q(X, Y), >(Y, X).", false},
        // A fact subsumes every rule with a head atom it maps onto.
        {"s6p(X). s6p(a) v s6r :- s6q(a).", true},
        {"s6p(X) :- s6q(X). s6p(a).", false},
        // B's variables are never substituted.
        {"s7p(X) :- s7q(X, a). s7p(Y) :- s7q(Y, Z).", false},
    };
    for (const auto& c : cases) EXPECT_EQ(subsumes(c.rules), c.subsumes) << c.rules;
}

TEST(Subsumption, AggregateInTheSubsumingBodySubsumesNothing) {
    test_program::Program program = test_program::read("s8p(X) :- s8q(X). s8p(X) :- s8q(X).");
    EXPECT_TRUE(ruleSubsumes(program.rules[0], program.rules[1]));
    program.rules[0].body->add(TLITERAL<ATOM>(test_program::countAggregate("s8aux")));
    program.rules[1].body->add(TLITERAL<ATOM>(test_program::countAggregate("s8aux")));
    EXPECT_FALSE(ruleSubsumes(program.rules[0], program.rules[1]));
}

TEST(Subsumption, RemovalKeepsTheLaterOfTwoEqualRulesAndTheOrder) {
    test_program::Program program = test_program::read(
        "s9p(a) :- s9q(a, b), s9r(a). s9t :- s9u. s9p(X) :- s9q(X, Y). s9t :- s9u. s9v(X) :- s9q(X, X).");
    EXPECT_EQ(removeSubsumedRules(program.rules), 1);
    EXPECT_EQ(test_program::lines(program.rules),
              "s9p(_0) :- s9q(_0,_1).\ns9t :- s9u.\ns9v(_0) :- s9q(_0,_0).\n");
}

}  // namespace

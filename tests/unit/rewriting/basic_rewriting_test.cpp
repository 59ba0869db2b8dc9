#include "rewriting/basic_rewriting.h"

#include <gtest/gtest.h>

#include "../support/test_program.h"

namespace {

struct Outcome {
    std::string rules, constraints;
    int usesBuiltins, usesAggregates;
};

Outcome rewrite(test_program::Program& program, bool basic, bool deleteFalseBodies,
                std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>> weakConstraints = {}) {
    optBasicRewriting = basic;
    optDeleteFalseBodyRules = deleteFalseBodies;
    Outcome outcome{"", "", -1, -1};
    basicRewriting(program.rules, program.constraints, weakConstraints, &outcome.usesBuiltins,
                   &outcome.usesAggregates);
    outcome.rules = test_program::lines(program.rules);
    outcome.constraints = test_program::lines(program.constraints);
    optBasicRewriting = optDeleteFalseBodyRules = 1;
    return outcome;
}

// Predicates written with a trailing "u" are never defined; facts define the others.
TEST(BasicRewriting, SimplificationTable) {
    const struct {
        const char* program;
        bool basic, deleteFalseBodies;
        Outcome expected;
    } cases[] = {
        // A positive literal over a never-defined predicate erases its rule before
        // the literals after it are looked at.
        {"b1c. b1a :- b1c, b1u, <(1, 2).", true, true, {"b1c.\n", "", 0, 0}},
        {"b2c. b2a :- b2c, b2u, <(1, 2).", true, false, {"b2c.\nb2a :- b2c, b2u, <(1,2).\n", "", 1, 0}},
        {"b3c. b3a :- b3c, <(1, 2), b3u.", true, true, {"b3c.\n", "", 1, 0}},
        // A negated never-defined literal is true; an empty body leaves a bodiless rule.
        {"b4a :- not b4u.", true, true, {"b4a.\n", "", 0, 0}},
        {"b5c. b5a :- b5c, not b5u, not b5c.", true, true, {"b5c.\nb5a :- b5c, not b5c.\n", "", 0, 0}},
        // Head atoms negated in their own body go; an emptied head makes a constraint,
        // appended after the constraints read.
        {"b6c. b6a v b6b :- b6c, not b6a.", true, true, {"b6c.\nb6b :- b6c, not b6a.\n", "", 0, 0}},
        {"b7c. :- b7c, b7c. b7a :- b7c, not b7a.",
         true,
         true,
         {"b7c.\n", ":- b7c, b7c.\n:- b7c, not b7a.\n", 0, 0}},
        // Constraints: erased by an impossible positive literal, simplified otherwise.
        {"b8c. :- b8c, b8u. :- b8c, not b8u.", true, true, {"b8c.\n", ":- b8c.\n", 0, 0}},
        {"b9c. :- b9c, b9u. :- b9c, not b9u.", true, false, {"b9c.\n", ":- b9c, b9u.\n:- b9c.\n", 0, 0}},
        // Without "-ORb" nothing changes but the flags are still computed.
        {"b10c. b10a :- b10c, b10u, <(1, 2). :- not b10u.",
         false,
         true,
         {"b10c.\nb10a :- b10c, b10u, <(1,2).\n", ":- not b10u.\n", 1, 0}},
        // A negated built-in does not count as a use of built-ins.
        {"b11c. b11a :- b11c, not <(1, 2). :- b11c, >(2, 1).",
         true,
         true,
         {"b11c.\nb11a :- b11c, not <(1,2).\n", ":- b11c, >(2,1).\n", 1, 0}},
    };
    for (const auto& c : cases) {
        test_program::Program program = test_program::read(c.program);
        const Outcome outcome = rewrite(program, c.basic, c.deleteFalseBodies);
        EXPECT_EQ(outcome.rules, c.expected.rules) << c.program;
        EXPECT_EQ(outcome.constraints, c.expected.constraints) << c.program;
        EXPECT_EQ(outcome.usesBuiltins, c.expected.usesBuiltins) << c.program;
        EXPECT_EQ(outcome.usesAggregates, c.expected.usesAggregates) << c.program;
    }
}

TEST(BasicRewriting, AggregatesCountInBodiesButNotNegatedInWeakConstraints) {
    auto weakWith = [](bool negative) {
        TCONJUNCTION<TLITERAL<ATOM>> body;
        body.add(TLITERAL<ATOM>(negative, test_program::countAggregate("ba_aux")));
        std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>> weak;
        weak.emplace_back(std::move(body), TERM::integer(1000), TERM::integer(1));
        return weak;
    };
    test_program::Program program = test_program::read("ba_q(1).");
    EXPECT_EQ(rewrite(program, true, true, weakWith(true)).usesAggregates, 0);
    EXPECT_EQ(rewrite(program, true, true, weakWith(false)).usesAggregates, 1);

    // A negated aggregate in a rule counts.
    test_program::Program rule = test_program::read("ba_q(2). ba_p :- ba_q(2).");
    rule.rules[1].body->add(TLITERAL<ATOM>(true, test_program::countAggregate("ba_aux")));
    EXPECT_EQ(rewrite(rule, true, true).usesAggregates, 1);
}

TEST(BasicRewritingDeathTest, ConstraintThatAlwaysHoldsEndsTheRunWithStatusZero) {
    test_program::Program program = test_program::read(":- not bd_u.");
    EXPECT_EXIT(rewrite(program, true, true), testing::ExitedWithCode(0), "");
    test_program::Program kept = test_program::read(":- not bd_v.");
    EXPECT_EQ(rewrite(kept, false, true).constraints, ":- not bd_v.\n");
}

}  // namespace

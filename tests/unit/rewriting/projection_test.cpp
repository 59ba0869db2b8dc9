#include "rewriting/projection.h"

#include <gtest/gtest.h>

#include "../support/test_program.h"

namespace {

// The rules after projecting rules and constraints, then the constraints.
std::string projected(const char* text) {
    test_program::Program program = test_program::read(text);
    projectRules(program.rules);
    projectConstraints(program.constraints, program.rules);
    return test_program::lines(program.rules) + "--\n" + test_program::lines(program.constraints);
}

TEST(Projection, RewritingTable) {
    const struct {
        const char* program;
        const char* expected;
    } cases[] = {
        // Y occurs only in p: p is replaced by its projection on X.
        {"p1h(X) :- p1p(X, Y), p1q(X).",
         "p1h(_0) :- \"_p1p,2\"(_0), p1q(_0).\n\"_p1p,2\"(_0) :- p1p(_0,_1).\n--\n"},
        // One ordinary literal: never changed, whatever the built-ins and negations.
        {"p2h(X) :- p2p(X, Y), <(X, 3), not p2q(X).", "p2h(_0) :- p2p(_0,_1), <(_0,3), not p2q(_0).\n--\n"},
        // Two ordinary literals, no local variable, no built-in: unchanged.
        {"p3h(X, Y) :- p3p(X, Y), p3q(Y).", "p3h(_0,_1) :- p3p(_0,_1), p3q(_1).\n--\n"},
        // Variables kept by the head, a second literal, a built-in or a negation stay;
        // V is projected away, and the built-in then moves into p's own auxiliary rule.
        {"p4h(X) :- p4p(X, Y, Z, W), p4q(Y), >(Z, 1), not p4r(W), p4s(V).",
         "p4h(_0) :- \"_p4s,1\", \"_p4p>,3,[2=int[1]]\"(_0,_1,_2,_3), p4q(_1), not p4r(_3).\n"
         "\"_p4s,1\" :- p4s(_4).\n"
         "\"_p4p>,3,[2=int[1]]\"(_0,_1,_2,_3) :- >(_2,1), p4p(_0,_1,_2,_3).\n--\n"},
        // Name parts of constants and repeated positions.
        {"p5h(X) :- p5p(X, a, Y), p5q(X).",
         "p5h(_0) :- \"_p5p,[2=a],3\"(_0), p5q(_0).\n\"_p5p,[2=a],3\"(_0) :- p5p(_0,a,_1).\n--\n"},
        {"p6h(X) :- p6p(X, Y, Y), p6q(X).",
         "p6h(_0) :- \"_p6p,2,3=2\"(_0), p6q(_0).\n\"_p6p,2,3=2\"(_0) :- p6p(_0,_1,_1).\n--\n"},
        {"p7h(X) :- p7p(X, X, Y), p7q(X).",
         "p7h(_0) :- \"_p7p,[2=1],3\"(_0,_0), p7q(_0).\n\"_p7p,[2=1],3\"(_0,_0) :- p7p(_0,_0,_1).\n--\n"},
        {"p8h(X) :- p8p(X, 5, Y), p8q(X).",
         "p8h(_0) :- \"_p8p,[2=int[5]],3\"(_0), p8q(_0).\n\"_p8p,[2=int[5]],3\"(_0) :- p8p(_0,5,_1).\n--\n"},
        {"p9h(X) :- p9p(X, Y, X, X, X), p9q(X).",
         "p9h(_0) :- \"_p9p,2,[3=1],[4=3],[5=4]\"(_0,_0,_0,_0), p9q(_0).\n"
         "\"_p9p,2,[3=1],[4=3],[5=4]\"(_0,_0,_0,_0) :- p9p(_0,_1,_0,_0,_0).\n--\n"},
        // A built-in joins the projection of p and, afterwards, an absorption into q.
        {"pah(X) :- pap(X, Y), paq(X), <(X, 3).",
         "pah(_0) :- \"_pap,2<,1,[2=int[3]]\"(_0), \"_paq<,1,[2=int[3]]\"(_0).\n"
         "\"_pap,2<,1,[2=int[3]]\"(_0) :- <(_0,3), pap(_0,_1).\n"
         "\"_paq<,1,[2=int[3]]\"(_0) :- <(_0,3), paq(_0).\n--\n"},
        // A negated built-in is marked in the name and stays negated.
        {"pbh(X) :- pbp(X, Y), pbq(X), not ==(X, Y).",
         "pbh(_0) :- \"_pbp_==,1,2\"(_0,_1), pbq(_0).\n\"_pbp_==,1,2\"(_0,_1) :- pbp(_0,_1), not "
         "==(_0,_1).\n--\n"},
        // The same pattern in two rules shares one auxiliary rule; auxiliary rules
        // themselves are not projected.
        {"pch(X) :- pcp(X, Y), pcq(X). pcg(Z) :- pcp(Z, W), pcr(Z).",
         "pch(_0) :- \"_pcp,2\"(_0), pcq(_0).\npcg(_0) :- \"_pcp,2\"(_0), pcr(_0).\n"
         "\"_pcp,2\"(_0) :- pcp(_0,_1).\n--\n"},
        // Constraints are projected like rules without head variables.
        {":- pdp(X, Y), pdq(X).", "\"_pdp,2\"(_0) :- pdp(_0,_1).\n--\n:- \"_pdp,2\"(_0), pdq(_0).\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(projected(c.program), c.expected) << c.program;
}

TEST(Projection, AggregateGuardVariablesAreNeverProjected) {
    // X would be local to pgp, but the aggregate's guard uses it.
    test_program::Program program = test_program::read("pgh :- pgp(X, Y), pgq(Y).");
    program.rules[0].body->add(TLITERAL<ATOM>(test_program::countAggregate("pgp_aux", TERM::variable(0))));
    projectRules(program.rules);
    EXPECT_EQ(test_program::lines(program.rules),
              "pgh :- pgp(_0,_1), pgq(_1), _0 <= #count{_0 : pgp_aux(_0)} <= 9.\n");
}

// A predicate of the program spelled like a generated one is not reused: the
// generated predicate gets a spelling no program can write, and its own rule.
TEST(Projection, UserPredicateSpelledLikeAnAuxiliaryOneIsNotTaken) {
    EXPECT_EQ(projected("\"_pup,2\"(a). puh(X) :- pup(X, Y), puq(X)."),
              "\"_pup,2\"(a).\npuh(_0) :- \"_pup,2\"'(_0), puq(_0).\n\"_pup,2\"'(_0) :- pup(_0,_1).\n--\n");
    // Once made, the generated predicate is found again under its own spelling.
    EXPECT_EQ(projected("pug(X) :- pup(X, Y), pur(X)."), "pug(_0) :- \"_pup,2\"'(_0), pur(_0).\n--\n");
}

}  // namespace

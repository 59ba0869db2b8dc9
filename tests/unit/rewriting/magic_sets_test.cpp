#include "rewriting/magic_sets.h"

#include <gtest/gtest.h>

#include "../support/test_program.h"

namespace {

using test_program::Program;

// Registers the EDB predicates (name, arity), which have facts but no rules.
void edb(std::initializer_list<std::pair<const char*, unsigned>> predicates) {
    test_program::registerBuiltins();
    for (auto [name, arity] : predicates) PredicateNames.add(name, arity, PREDICATE_NAMES::EDB_PREDICATE);
}

// The query's literals, read as the body of a constraint.
TCONJUNCTION<TLITERAL<ATOM>> queryOf(const char* literals) {
    Program program = test_program::read(std::string(":- ") + literals + ".");
    return program.constraints.at(0).getBody();
}

struct Rewritten {
    std::string rules, messages;
};

Rewritten rewrite(Program& program, const char* query,
                  const std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>>& weakConstraints = {}) {
    const auto body = queryOf(query);
    testing::internal::CaptureStderr();
    magicSets(program.rules, program.constraints, weakConstraints, body);
    const std::string messages = testing::internal::GetCapturedStderr();
    return {test_program::lines(program.rules), messages};
}

TEST(MagicSets, TransitiveClosureWithBoundArguments) {
    edb({{"m1e", 2}});
    Program program =
        test_program::read("m1p(X, Y) :- m1e(X, Y). m1p(X, Y) :- m1e(X, Z), m1p(Z, Y). m1u(X) :- m1e(X, X).");
    const Rewritten result = rewrite(program, "m1p(1, 2)");
    EXPECT_EQ(result.messages, "");
    EXPECT_EQ(result.rules,
              "m1p(1,2) :- m1p#bb(1,2).\n"
              "_m1p#bb(_2,_1) :- _m1p#bb(_0,_1), m1e(_0,_2).\n"
              "_m1p#bb(1,2).\n"
              "m1p#bb(_0,_1) :- _m1p#bb(_0,_1), m1e(_0,_1).\n"
              "m1p#bb(_0,_1) :- _m1p#bb(_0,_1), m1e(_0,_2), m1p#bb(_2,_1).\n");
}

// e binds Z before q is adorned. A literal chosen while none of its arguments
// is bound binds nothing: f(X) leaves q free in the rule of t. Names scheduled
// last are adorned first.
TEST(MagicSets, SidewaysInformationPassing) {
    edb({{"m2e", 2}, {"m2f", 1}});
    Program program = test_program::read(
        "m2s(X) :- m2p(X, Y). m2p(X, Y) :- m2e(X, Z), m2q(Z, Y). m2q(X, Y) :- m2e(X, Y). m2t :- m2f(X), "
        "m2q(X, Y).");
    const Rewritten result = rewrite(program, "m2s(1), m2t");
    EXPECT_EQ(result.rules,
              "m2s(1) :- m2s#b(1).\n"
              "_m2p#bf(_0) :- _m2s#b(_0).\n"
              "_m2q#bf(_2) :- _m2p#bf(_0), m2e(_0,_2).\n"
              "_m2s#b(1).\n"
              "m2t :- m2f(_0), m2q#ff(_0,_1).\n"
              "m2q#ff(_0,_1) :- m2e(_0,_1).\n"
              "m2s#b(_0) :- _m2s#b(_0), m2p#bf(_0,_1).\n"
              "m2p#bf(_0,_1) :- _m2p#bf(_0), m2e(_0,_2), m2q#bf(_2,_1).\n"
              "m2q#bf(_0,_1) :- _m2q#bf(_0), m2e(_0,_1).\n");
}

// A negated literal waits for its variables and gets a magic rule like a positive
// one; the body literal equal to the adorned head gets none; a repeated query
// literal gives its query rule and its seed twice.
TEST(MagicSets, NegationRepetitionAndTheHeadItself) {
    edb({{"m3e", 1}});
    Program program = test_program::read("m3p(X) :- m3e(X), not m3r(X), m3p(X). m3r(X) :- m3e(X).");
    const Rewritten result = rewrite(program, "m3p(1), m3p(1)");
    EXPECT_EQ(result.rules,
              "m3p(1) :- m3p#b(1).\n"
              "m3p(1) :- m3p#b(1).\n"
              "_m3r#b(_0) :- _m3p#b(_0), m3e(_0), m3p#b(_0).\n"
              "_m3p#b(1).\n"
              "_m3p#b(1).\n"
              "m3p#b(_0) :- _m3p#b(_0), m3e(_0), m3p#b(_0), not m3r#b(_0).\n"
              "m3r#b(_0) :- _m3r#b(_0), m3e(_0).\n");
}

TEST(MagicSets, AggregateSetsKeepTheirRules) {
    edb({{"m4e", 1}});
    Program program = test_program::read("m4aux(X) :- m4e(X), m4d(X). m4d(X) :- m4e(X). m4p(X) :- m4e(X).");
    program.rules[2].body->add(TLITERAL<ATOM>(test_program::countAggregate("m4aux")));
    const Rewritten result = rewrite(program, "m4p(1)");
    EXPECT_EQ(result.rules,
              "m4p(1) :- m4p#b(1).\n"
              "_m4p#b(1).\n"
              "m4p#b(_0) :- _m4p#b(_0), m4e(_0), 1 <= #count{_0 : m4aux(_0)} <= 9.\n"
              "m4aux(_0) :- m4e(_0), m4d(_0).\n"
              "m4d(_0) :- m4e(_0).\n");
}

TEST(MagicSets, PreconditionsTable) {
    const char* const notApplicable = "It is not possible to apply the Magic Sets optimization.\n";
    const std::string constraintsMessage = "Magic Sets for constraints are not yet implemented.\n";
    const std::string disjunctiveMessage = "Magic Sets for disjunctive programs are not yet implemented.\n";
    const struct {
        const char* program;
        const char* query;
        std::string messages;
    } cases[] = {
        {"m5p :- m5q(X). m5q(1).", "m5p",
         "The query must have at least one not propositional IDB atom.\n" + std::string(notApplicable)},
        {"m6p(X) :- m6q(X). m6q(1). :- m6p(2).", "m6p(1)", constraintsMessage + notApplicable},
        {"m7p(X) v m7r(X) :- m7q(X). m7q(1). :- m7p(2).", "m7p(1)",
         constraintsMessage + disjunctiveMessage + notApplicable},
    };
    for (const auto& c : cases) {
        Program program = test_program::read(c.program);
        const std::string before = test_program::lines(program.rules);
        const Rewritten result = rewrite(program, c.query);
        EXPECT_EQ(result.messages, c.messages) << c.program;
        EXPECT_EQ(result.rules, before) << c.program;
    }
}

// A ground query adds constraints of its own (marked as such); they do not keep
// the rewriting from running.
TEST(MagicSets, ConstraintsMadeFromTheQueryDoNotCount) {
    edb({{"m8e", 1}});
    Program program = test_program::read("m8p(X) :- m8e(X). :- not m8p(1).");
    program.constraints[0].fromQuery = 1;
    const Rewritten result = rewrite(program, "m8p(1)");
    EXPECT_EQ(result.messages, "");
    EXPECT_EQ(result.rules, "m8p(1) :- m8p#b(1).\n_m8p#b(1).\nm8p#b(_0) :- _m8p#b(_0), m8e(_0).\n");
}

// The rewriting drops rules that weak constraints may rely on: it is not applied.
TEST(MagicSets, WeakConstraintsKeepTheProgramUnchanged) {
    edb({{"m9e", 1}});
    Program program = test_program::read("m9p(X) :- m9e(X). m9r(X) :- m9e(X).");
    std::vector<TWEAKCONSTRAINT<TLITERAL<ATOM>>> weak;
    weak.emplace_back(queryOf("m9r(1)"), TERM::integer(1000), TERM::integer(1));
    const Rewritten result = rewrite(program, "m9p(1)", weak);
    EXPECT_EQ(result.messages,
              "Magic Sets for weak constraints are not yet implemented.\n"
              "It is not possible to apply the Magic Sets optimization.\n");
    EXPECT_EQ(result.rules, "m9p(_0) :- m9e(_0).\nm9r(_0) :- m9e(_0).\n");
}

}  // namespace

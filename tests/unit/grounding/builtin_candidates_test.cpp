// Arithmetic built-ins generate only what the comparisons of their body allow: the
// enumeration runs over the range left by comparisons with fixed values (also
// through a sum or successor it computes), and a candidate that a comparison
// rejects is never interned. #maxint is 1000 here.
#include "grounding/builtins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/test_program.h"

namespace {

// The first body literal of the rule (an arithmetic built-in) matched to exhaustion
// with an empty substitution: the value bound to its first variable at each match.
std::vector<int> generated(const std::string& rule) {
    const test_program::Program program = test_program::read(rule);
    const TCONJUNCTION<TLITERAL<ATOM>>& body = *program.rules.at(0).body;
    const BuiltinBounds bounds = builtinBounds(body);
    const int savedMaxInt = maxInt;
    maxInt = 1000;
    std::vector<TERM> substitution(60);
    cell c;
    std::vector<int> values;
    while (evaluateBuiltin(substitution.data(), body[0].atom, c, bounds, 0)) {
        values.push_back(substitution[0].getInt());
        substitution.assign(60, TERM());
    }
    maxInt = savedMaxInt;
    return values;
}

struct Case {
    const char* rule;
    std::vector<int> values;
};

TEST(BuiltinCandidates, OnlyWhatTheComparisonsAllowIsGenerated) {
    const Case cases[] = {
        {"bc1(X) :- #int(X), >(X, 997).", {998, 999, 1000}},
        {"bc2(X) :- #int(X), <=(X, 2), >=(X, 1).", {1, 2}},
        {"bc3(X) :- #int(X), ==(X, 7), ==(X, 7).", {7}},
        {"bc4(X) :- #int(X), <(X, a).", {}},  // an integer lies above every constant
        {"bc5(X) :- #int(X), >(X, a), >(X, 998).", {999, 1000}},
        {"bc6(X) :- #int(X), <(997, X), !=(X, 999).", {998, 1000}},
        {"bc7(X, Y) :- #succ(X, Y), >(Y, 998).", {998, 999}},
        {"bc8(X, Z) :- +(X, 3, Z), >=(Z, 999).", {996, 997}},
        {"bc9(X, Y) :- +(X, Y, 1000), >(Y, 998).", {0, 1}},
        {"bc10(X, Z) :- *(X, 2, Z), >(X, 498), <(X, 501).", {499, 500}},
        {"bc11(X, Y) :- #int(X), <(X, Y), <(X, 3).", {0, 1, 2}},  // Y is not the built-in's
    };
    for (const Case& c : cases) EXPECT_EQ(generated(c.rule), c.values) << c.rule;
}

// X = 981 would give Y = 982, which a comparison rejects: X is never interned, nor
// is any value outside the range (979 here). Values written in the rule are
// interned by reading it.
TEST(BuiltinCandidates, RejectedCandidatesAreNotInterned) {
    EXPECT_EQ(generated("bc12(X, Y) :- #succ(X, Y), >(X, 980), <(X, 983), !=(Y, 982)."),
              std::vector<int>{982});
    EXPECT_FALSE(IntegerConstants.find(981).second);
    EXPECT_FALSE(IntegerConstants.find(979).second);
}

}  // namespace

/*
 * Runs complete searches on programs written as text and compares the answer sets with the
 * expected ones. Each program is read under a prefix of its own and passed to solve(); results are
 * mostly sorted before comparison because the delivery order is not part of what is checked. Other
 * tests cover the option settings, the model limit, costs and very long bodies, and the
 * deterministic step is judged by the text it prints.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ground_program.h"

using namespace ground_test;

namespace {

// Duplicates are kept, so an answer set delivered twice makes a comparison fail.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

struct SearchCase {
    // Serves both as the atom prefix and as the name of the generated test, so it must be unique
    // and consist of letters, digits and underscores.
    const char* name;
    const char* program;
    std::vector<std::string> answerSets;  // in any order
};

class AnswerSets : public testing::TestWithParam<SearchCase> {};

TEST_P(AnswerSets, AreFoundExactlyOnce) {
    const SearchCase& c = GetParam();
    GroundProgram p = readGround(c.name, c.program);
    EXPECT_EQ(sorted(solve(p)), sorted(c.answerSets));
}

// In unfounded_loop p and q support only each other, which leaves {r}. positive_loop adds "p :-
// not r" as support from outside, so {p, q} appears too. In loop_must_be_true the constraint
// demands p, but nothing outside the loop supports it, so there is no answer set.
INSTANTIATE_TEST_SUITE_P(
    Programs, AnswerSets,
    testing::Values(
        SearchCase{"even_loop", "a :- not b. b :- not a.", {"{a}", "{b}"}},
        SearchCase{"odd_loop", "a :- not a.", {}},
        SearchCase{"constraint", "a :- not b. b :- not a. :- a.", {"{b}"}},
        SearchCase{"disjunction", "a v b v c.", {"{a}", "{b}", "{c}"}},
        SearchCase{"disjunction_supported", "a v b. c :- a. d :- b, not c.", {"{a, c}", "{b, d}"}},
        SearchCase{"positive_loop", "p :- q. q :- p. p :- not r. r :- not p.", {"{p, q}", "{r}"}},
        SearchCase{"unfounded_loop", "p :- q. q :- p. r :- not p.", {"{r}"}},
        SearchCase{"loop_must_be_true", "p :- q. q :- p. :- not p.", {}},
        SearchCase{"choice_with_constraint", "a v b. c v d. :- a, c. :- b, d.", {"{a, d}", "{b, c}"}},
        SearchCase{"hcf_loop_through_disjunction", "p v q. p :- r. r :- p. s :- r, not q.",
                   {"{p, r, s}", "{q}"}}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST(Search, EveryOptionSettingFindsTheSameAnswerSets) {
    // With a, either c or d follows, and e lacks b. With b, neither c nor d is derived, so e and
    // then f hold. g is blocked each time, by a or by e. All 24 settings must agree on these three
    // sets.
    const char* text = "a v b. c v d :- a. e :- not d, b. f :- e, not c. :- f, a. g :- not a, not e.";
    for (int heuristics : {0, 1})
        for (int negative : {0, 1})
            for (int complementary : {0, 1})
                for (unsigned cache : {0u, 1u, 5u}) {
                    GroundProgram p = readGround("options", text);
                    SolveOptions o;
                    o.heuristics = heuristics;
                    o.negativePT = negative;
                    o.complementaryPT = complementary;
                    o.ptCacheSize = cache;
                    EXPECT_EQ(sorted(solve(p, o)), sorted({"{a, c}", "{a, d}", "{b, e, f}"}))
                        << heuristics << negative << complementary << cache;
                }
}

// A cache of 0 used to drop every candidate, so that "a v b." showed only {b}.
TEST(Search, CacheOfZeroKeepsOneCandidate) {
    GroundProgram p = readGround("cache0", "a v b.");
    SolveOptions o;
    o.ptCacheSize = 0;
    EXPECT_EQ(sorted(solve(p, o)), sorted({"{a}", "{b}"}));
}

TEST(Search, ModelsLimitStopsTheSearch) {
    GroundProgram p = readGround("limit", "a v b v c v d.");
    SolveOptions o;
    o.modelsLimit = 2;
    // Four answer sets exist; which two arrive first is left open, so only their number is
    // compared.
    EXPECT_EQ(solve(p, o).size(), 2u);
}

TEST(Search, WeakConstraintsDeliverEveryOptimalModel) {
    // {a} costs 2 while {b} and {c} cost 1 each, so both of the cheaper models have to be
    // delivered.
    GroundProgram p = readGround("weak", "a v b v c. :~ a. [2:1] :~ b. [1:1] :~ c. [1:1]");
    EXPECT_EQ(sorted(solve(p)), sorted({"{b} <1>", "{c} <1>"}));
}

TEST(Search, HigherLevelsDecideFirst) {
    // {b} costs nothing on level 1 but 1 on level 2, where {a} costs 0. Level 2 is compared first,
    // so {a} wins despite its 5.
    GroundProgram p = readGround("levels", "a v b. :~ a. [5:1] :~ b. [1:2]");
    EXPECT_EQ(solve(p), std::vector<std::string>{"{a} <5,0>"});
}

TEST(Deterministic, PrintsWhatTheStepMakesTrue) {
    // No rule derives b, so a and then c follow without a choice. "d v e" needs one and stays out
    // of the output.
    GroundProgram p = readGround("det", "a :- not b. c :- a. d v e.");
    EXPECT_EQ(deterministic(p), "{det_a, det_c}");
}

TEST(Deterministic, ReportsAnInconsistency) {
    GroundProgram p = readGround("detinc", "a :- not b. :- a.");
    EXPECT_EQ(deterministic(p), "Inconsistency!");
}

}  // namespace

namespace {

// Under "--pospts" the head atoms here leave x3 and x4 must-be-true with no head
// atom to choose; "not x5" must still be tried, or both answer sets are lost.
TEST(Search, PositiveCandidatesFallBackToNegativeLiteralsForMustBeTrueAtoms) {
    // x5 occurs only in the head of a rule that x3 already satisfies, so it stays false. That
    // gives x3, then x4, and the last rule leaves the choice between x1 and x2.
    const char* text = "x1 v x2 :- not x3. x3 :- not x5. x4 :- x3. x3 v x5 :- x3, x4. x1 v x2 :- x4.";
    for (int heuristics : {0, 1}) {
        GroundProgram p = readGround("pospts", text);
        SolveOptions o;
        o.negativePT = 0;
        o.heuristics = heuristics;
        EXPECT_EQ(sorted(solve(p, o)), sorted({"{x1, x3, x4}", "{x2, x3, x4}"})) << heuristics;
    }
}

}  // namespace

namespace {

// Rule counters are 32-bit: a body of 70001 literals is not taken for true while
// its last literal is still open (a 16-bit count would reach 0 after 4465 of them).
TEST(Search, BodyLongerThanSixteenBitsIsCountedExactly) {
    std::string text = "z v w. ", body;
    // The facts satisfy 70000 literals and z is the last one open. Choosing z derives goal, which
    // the constraint forbids, so only the model with w remains.
    for (int i = 0; i < 70000; ++i) {
        text += "x" + std::to_string(i) + ". ";
        body += "x" + std::to_string(i) + ", ";
    }
    text += "goal :- " + body + "z. :- goal.";
    GroundProgram p = readGround("long", text);
    SolveOptions o;
    o.flags = UNFOUNDED_SETS;
    const std::vector<std::string> answerSets = solve(p, o);
    ASSERT_EQ(answerSets.size(), 1u);
    EXPECT_EQ(answerSets[0].substr(0, 8), "{w, x0, ");
    EXPECT_EQ(answerSets[0].find("goal"), std::string::npos);
}

}  // namespace

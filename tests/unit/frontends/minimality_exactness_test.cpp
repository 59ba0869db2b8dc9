/*
 * Runs a table of small theories through singleDropTestIsExact and compares each answer with the
 * one the case expects. The theories are parsed into the shared Rules and Constraints, so a round
 * resets them first, then parses, adds the strong negation constraints and only then asks.
 * Hypotheses come in two styles, propositional atoms and ab(c) atoms, and the cases differ in how
 * the constraints depend on them.
 */
#include <string>
#include <vector>

#include "../input/input_fixture.h"
#include "driver/strong_negation.h"
#include "frontends/diagnosis/minimality_exactness.h"

namespace {

using MinimalityExactnessTest = InputTest;

// A null argument gives an atom without terms: "mx_a" with nullptr is mx_a, while "ab" with "c1"
// is ab(c1).
ATOM atomOf(const char* name, const char* argument) {
    std::vector<TERM> terms;
    if (argument) terms.emplace_back(argument);
    return ATOM(name, terms, PREDICATE_NAMES::IDB_PREDICATE);
}

struct ExactnessCase {
    const char* what;
    const char* theory;
    std::vector<const char*> hypotheses;  // propositional, or arguments of ab when `reiter`
    bool reiter;
    std::vector<NonGroundLiteral> observations;
    bool exact;
};

// Where the test says "exact" the diagnoses are printed as the search finds them,
// so a wrong "exact" prints non-minimal diagnoses; a wrong "not exact" only costs
// the early stop at "-n=".
TEST_F(MinimalityExactnessTest, ConstraintsWhoseLiteralsMoveBothWaysWithTheHypothesesAreNotExact) {
    // The first argument is the negation flag, so these two stand for mx_o and not mx_ok.
    const NonGroundLiteral observedO(false, atomOf("mx_o", nullptr));
    const NonGroundLiteral notOk(true, atomOf("mx_ok", nullptr));
    const std::vector<ExactnessCase> cases{
        {"a and b need each other", "mx_o :- mx_c. :- mx_a, not mx_b. :- mx_b, not mx_a.",
         {"mx_a", "mx_b", "mx_c"}, false, {observedO}, false},
        {"positive constraints", "mx_o :- mx_a. mx_o :- mx_b. :- mx_a, mx_b.", {"mx_a", "mx_b"}, false,
         {observedO}, true},
        {"only negated literals", "mx_o :- mx_a. :- not mx_o, not mx_b.", {"mx_a", "mx_b"}, false, {}, true},
        {"negation over what no hypothesis reaches", "mx_r :- mx_q. :- mx_a, not mx_r.", {"mx_a"}, false, {},
         true},
        {"negation over a hypothesis, a derived atom positive", "mx_p :- mx_a. :- mx_p, not mx_b.",
         {"mx_a", "mx_b"}, false, {}, false},
        {"Reiter: derived atoms and negated abnormalities", "mx_ok :- not ab(c1). :- mx_ok, not ab(c2).",
         {"c1", "c2"}, true, {notOk}, true},
        {"Reiter: abnormalities alone", ":- ab(c1), ab(c2).", {"c1", "c2"}, true, {}, true},
        {"Reiter: c1 needs c2", ":- ab(c1), not ab(c2).", {"c1", "c2"}, true, {}, false},
        {"Reiter: an abnormality with a derived atom", "mx_ok :- not ab(c2). :- ab(c1), mx_ok.", {"c1", "c2"},
         true, {}, false},
        {"Reiter: strong negation of an abnormality", "-ab(c1) :- not ab(c2).", {"c1", "c2"}, true, {}, false},
    };
    for (const ExactnessCase& c : cases) {
        resetParsedProgram();
        std::vector<WEIGHTEDATOM> hypotheses;
        for (const char* hypothesis : c.hypotheses)
            hypotheses.push_back({c.reiter ? atomOf("ab", hypothesis) : atomOf(hypothesis, nullptr), 0});
        // An empty message means the theory parsed; any other ends the whole test, remaining cases
        // included.
        ASSERT_EQ(parse(std::string(c.theory) + "\n"), "") << c.what;
        // The last case writes no constraint itself, only a rule for -ab(c1), so this step must
        // come between the parse and the question.
        addStrongNegationConstraints();
        EXPECT_EQ(singleDropTestIsExact(Rules, Constraints, hypotheses, c.observations), c.exact) << c.what;
    }
}

}  // namespace

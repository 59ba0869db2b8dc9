#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/diagnosis/diagnosis.h"

namespace {

// The definite atoms of a model with the one true atom _sol(argument).
VATOMSET solAtom(const char* argument) {
    VATOMSET atoms;
    const std::vector<TERM> terms{TERM(argument)};
    atoms.add(ATOM("_sol", terms, PREDICATE_NAMES::IDB_PREDICATE));
    return atoms;
}

// Only the translation makes _sol atoms, over the indices of the hypotheses; any
// other argument is an internal error, never a read outside the hypothesis list.
TEST(DiagnosisOutputDeathTest, SolAtomOutsideTheHypothesesIsAnInternalError) {
    Hypotheses.assign(1, WEIGHTEDATOM{ATOM("ab", std::vector<TERM>{TERM("c1")}, PREDICATE_NAMES::IDB_PREDICATE), 0});
    for (const char* argument : {"0", "2", "ab", "1x"}) {
        const VATOMSET atoms = solAtom(argument);
        EXPECT_EXIT(printDiagnosis(nullptr, &atoms, nullptr), ::testing::ExitedWithCode(99),
                    "An internal error occurred \\(printDiagnosis\\)")
            << "_sol(" << argument << ")";
    }
    Hypotheses.clear();
}

}  // namespace

/*
 * Checks how heuristic counter records are combined and compared, on hand-built records and
 * without running a search. Single criteria are reached by their index, and a positive result
 * favours the first record. The criteria list handed to the constructor comes into play where
 * records are ranked or the better or worse of two is picked.
 */
#include <gtest/gtest.h>

#include "generator/heuristic_comparison.h"

namespace {

// The number of levels sizes the cost array, so a test that writes heurCost[1] has to ask for at
// least 2.
HeuristicCounters record(int mbtEliminated, int mbtIntroduced, int rulesSatisfied = 0, unsigned levels = 0) {
    HeuristicCounters c(levels);
    c.mbtEliminated = mbtEliminated;
    c.mbtIntroduced = mbtIntroduced;
    c.rulesSatisfied = rulesSatisfied;
    return c;
}

const std::vector<unsigned> noCriteria;

TEST(HeuristicComparison, ScalarCombinationModes) {
    const GreaterEqualHeuristic h(&noCriteria, &noCriteria);
    // Mode 2 expects the sum plus 1024 times the product for positive input: 2 and 3 give 5 + 6144
    // = 6149. Negative input departs from that: -1 and 3 give 2 + 3072, while -3 and 1 give just
    // their sum, -2. Mode 9 is unknown and yields 0.
    struct Case {
        unsigned mode;
        int a, b, expected;
    } cases[] = {{0, 2, 3, 5},     {1, 2, 3, 6},       {2, 2, 3, 2 + 3 + 1024 * 6}, {2, -1, 3, 2 + 1024 * 3},
                 {2, -3, 1, -2},   {3, 2, 3, 12},      {4, 2, 3, 7},                {5, 4, 4, 4},
                 {6, 1, 2, 2},     {7, 1, 2, 7},       {8, 1, 2, 10},               {9, 5, 5, 0}};
    for (const Case& c : cases) EXPECT_EQ(h.CombineHeuristics(c.mode, c.a, c.b), c.expected) << "mode " << c.mode;
}

TEST(HeuristicComparison, SingleRecordCriteria) {
    const GreaterEqualHeuristic h(&noCriteria, &noCriteria);
    const HeuristicCounters fewSatisfied = record(0, 0, 1), manySatisfied = record(0, 0, 4);
    EXPECT_GT(h.compareByIndex(6, manySatisfied, fewSatisfied), 0);
    EXPECT_LT(h.compareByIndex(1006, manySatisfied, fewSatisfied), 0) << "1000 + k reverses k";
    EXPECT_GT(h.compareByIndex(2006, manySatisfied, fewSatisfied), 0) << "adding 1000 twice restores k";
    EXPECT_EQ(h.compareByIndex(12, fewSatisfied, fewSatisfied), 1) << "criterion 12 never ties";
    EXPECT_EQ(h.compareByIndex(1, record(2, 0), record(0, 0)), 0) << "exactly one record eliminated none";

    HeuristicCounters ratio = record(0, 0);
    // The ratio 3 / 1 is expected as 3000, so it is scaled by 1000 before the records are
    // compared.
    ratio.dSuppRule = 3;
    EXPECT_EQ(h.compareByIndex(37, ratio, record(0, 0)), 3000) << "dTrueAtom 0 divides by 1";
}

TEST(HeuristicComparison, CostsCompareFromTheHighestLevel) {
    const GreaterEqualHeuristic h(&noCriteria, &noCriteria);
    HeuristicCounters cheapAbove = record(0, 0, 0, 2), cheapBelow = record(0, 0, 0, 2);
    // Index 1 is the higher level. There 1 beats 2, which settles the comparison although the
    // lower level has 9 against 1.
    cheapAbove.heurCost[0] = 9;
    cheapAbove.heurCost[1] = 1;
    cheapBelow.heurCost[0] = 1;
    cheapBelow.heurCost[1] = 2;
    EXPECT_GT(h.compareByIndex(7, cheapAbove, cheapBelow), 0);
    EXPECT_EQ(h.compareByIndex(7, cheapAbove, cheapAbove), 0);
    EXPECT_EQ(h.compareByIndex(7, record(0, 0), record(0, 0)), 0) << "no levels, no cost criterion";
}

TEST(HeuristicComparison, InvalidIndexEndsTheRun) {
    // Two equal records tie on criterion 0, so ranking goes on to 17, the invalid one. The exit
    // happens in a child process and the test run survives it.
    const std::vector<unsigned> criteria{0, 17};
    const GreaterEqualHeuristic h(&criteria, &noCriteria);
    EXPECT_EXIT(h.rank(record(0, 0), record(0, 0)), testing::ExitedWithCode(1),
                "17: Invalid heuristic comparison index\\.");
}

TEST(HeuristicComparison, RecordArithmetic) {
    HeuristicCounters a = record(2, 1, 0, 1);
    // The counter 2 gives 4 both when doubled and when squared; the cost 3 tells the operations
    // apart, with 6 and 9.
    a.heurCost[0] = 3;
    const HeuristicCounters doubled = a * 2;
    EXPECT_EQ(doubled.mbtEliminated, 4);
    EXPECT_EQ(doubled.heurCost[0], 6);
    const HeuristicCounters product = a.product(a);
    EXPECT_EQ(product.mbtEliminated, 4);
    EXPECT_EQ(product.heurCost[0], 9);
}

TEST(HeuristicComparison, WorseAndBetterRecordModes) {
    const std::vector<unsigned> criteria{0};
    const GreaterEqualHeuristic h(&criteria, &noCriteria);
    HeuristicItem item{GATOM(0), false, true, record(3, 0), record(1, 0), {}};
    EXPECT_EQ(h.CombineHeuristics(5, item).mbtEliminated, 1) << "mode 5: the worse record";
    EXPECT_EQ(h.CombineHeuristics(6, item).mbtEliminated, 3) << "mode 6: the better record";
    EXPECT_EQ(h.CombineHeuristics(9, item).mbtEliminated, 0) << "unknown mode: all zero";
}

}  // namespace

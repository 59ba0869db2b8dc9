/*
 * Checks costs with several levels, the printing of weights stored in thousandths, and a timer
 * that adds up its runs. The timer tests mostly pass fixed clock readings to startAt and stopAt,
 * so that exact totals can be expected; one test uses the real clock and checks ranges only.
 */
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

#include "core/cost.h"
#include "core/text_forms.h"
#include "core/timer.h"

namespace {

// The values run from the lowest level to the highest, so the last one weighs most.
COST cost(std::initializer_list<CostValue> values) {
    COST c;
    c.values = values;
    return c;
}

TEST(Cost, ConstructionGivesEveryLevelTheValue) {
    EXPECT_EQ(COST(0, 0).levels(), 0u);
    EXPECT_EQ(COST(3, 0).values, (std::vector<CostValue>{0, 0, 0}));
}

TEST(Cost, ComparedFromTheHighestLevelDown) {
    const struct {
        COST a, b;
        int expected;
    } cases[] = {
        {cost({800, 0}), cost({0, 500}), -1},
        {cost({0, 500}), cost({800, 0}), 1},
        {cost({1, 2}), cost({1, 2}), 0},
        {cost({5, COST_MAX}), cost({0, COST_NO_BOUND}), -1},  // "no bound" lies above every real cost
        {cost({3000000000LL}), cost({2000000000LL}), 1},      // beyond 32 bits
        {cost({0, 0, 7}), cost({9, 9}), 1},                   // missing levels count as 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compareCosts(c.a, c.b), c.expected);
        EXPECT_EQ(compareCosts(c.b, c.a), -c.expected);
    }
}

// Adding 1000 to COST_MAX - 5 stops at COST_MAX and never reaches COST_NO_BOUND, which must stay
// distinguishable from a real cost. Levels count from 1 here: add(1, ...) changes values[0].
TEST(Cost, SumsSaturateBelowNoBound) {
    COST c(1, COST_MAX - 5);
    c.add(1, 1000);
    EXPECT_EQ(c.values[0], COST_MAX);
    EXPECT_LT(c, COST(1, COST_NO_BOUND));
    EXPECT_EQ(addCost(COST_NO_BOUND, 1), COST_NO_BOUND);
    EXPECT_EQ(addCost(2500, 500), 3000);
}

// A whole number such as 2000 prints as plain 2; the three decimals appear only when there is a
// fraction.
TEST(Weight, PrintsThousandthsWithExactlyThreeDecimals) {
    const struct {
        CostValue weight;
        const char* text;
    } cases[] = {{2500, "2.500"},  {5, "0.005"}, {2000, "2"}, {0, "0"}, {123456789012LL, "123456789.012"},
                 {-1500, "-1.500"}};
    for (const auto& c : cases) {
        std::ostringstream out;
        printWeight(out, c.weight);
        EXPECT_EQ(out.str(), c.text);
    }
}

std::string text(const TIMER& timer) {
    std::ostringstream out;
    out << timer;
    return out.str();
}

// Each run lasts 0.7 seconds. The second crosses a full second, from 205.6 to 206.3, and the sum
// of 1.4 has to carry into seconds.
TEST(Timer, TwoRunsAccumulateWithCarry) {
    TIMER timer;
    timer.startAt(100, 200000);
    EXPECT_TRUE(timer.running);
    timer.stopAt(100, 900000);
    timer.startAt(205, 600000);
    timer.stopAt(206, 300000);
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(timer.seconds, 1);
    EXPECT_EQ(timer.microseconds, 400000);
    EXPECT_EQ(text(timer), "1.400000");
}

TEST(Timer, PrintsSixDigitMicrosecondsAndLeavesTheFillAtZero) {
    TIMER timer;
    timer.seconds = 3;
    timer.microseconds = 45;
    std::ostringstream out;
    out << timer << " " << std::setw(3) << 7;
    // Printing the timer leaves '0' as the stream's fill character, so the 7 in a field of three
    // becomes 007.
    EXPECT_EQ(out.str(), "3.000045 007");
}

// Starting subtracts the clock reading from the total, which therefore stays negative until the
// stop. The 5 microseconds borrow a second: 1000000 - 5 = 999995.
TEST(Timer, RunningTimerPrintsAnError) {
    TIMER timer;
    timer.startAt(1700000000, 5);
    EXPECT_LT(timer.seconds, 0);
    EXPECT_EQ(timer.microseconds, 999995);
    EXPECT_EQ(text(timer), "TIMING ERROR.");
}

TEST(Timer, RealClockGivesANonNegativeTotal) {
    TIMER timer;
    timer.start();
    timer.stop();
    EXPECT_GE(timer.seconds, 0);
    EXPECT_GE(timer.microseconds, 0);
    EXPECT_LE(timer.microseconds, 999999);
}

}  // namespace

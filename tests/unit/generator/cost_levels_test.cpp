/*
 * Checks that cost levels keep their number and values through copies and moves, and that new ones
 * are zero. filled writes a rising run and expectFilled reads it back, so lost or shifted entries
 * show. Targets start at 100 and sources at 7 or 30, which tells leftovers from arrived values.
 */
#include <gtest/gtest.h>

#include <utility>

#include "generator/heuristic_counters.h"

namespace {

CostLevels filled(unsigned levels, CostValue first) {
    CostLevels c(levels);
    for (unsigned i = 0; i < levels; ++i) c[i] = first + i;
    return c;
}

void expectFilled(const CostLevels& c, unsigned levels, CostValue first) {
    // A wrong size leaves the helper here, before the loop could read past the end.
    ASSERT_EQ(c.levels(), levels);
    for (unsigned i = 0; i < levels; ++i) EXPECT_EQ(c[i], first + CostValue(i)) << "level " << i;
}

// Copies and moves between every pair of sizes, across the inline limit: the
// values arrive, and the source of a copy keeps its own.
TEST(CostLevels, CopiesAndMovesKeepTheirValues) {
    const unsigned sizes[] = {0, 1, 2, 3, 5};
    for (unsigned from : sizes) {
        for (unsigned to : sizes) {
            SCOPED_TRACE(testing::Message() << from << " levels into " << to);
            CostLevels target = filled(to, 100);
            const CostLevels source = filled(from, 7);
            target = source;
            expectFilled(target, from, 7);
            // If the copy shared storage with its source, this write would show up there; with 0
            // levels there is nothing to write.
            if (from > 0) target[0] = -1;
            expectFilled(source, from, 7);

            CostLevels moved = filled(to, 100);
            CostLevels giver = filled(from, 30);
            moved = std::move(giver);
            expectFilled(moved, from, 30);
            CostLevels constructed(std::move(moved));
            expectFilled(constructed, from, 30);
            CostLevels copied(constructed);
            expectFilled(copied, from, 30);
        }
    }
}

TEST(CostLevels, NewLevelsStartAtZero) {
    for (unsigned levels : {1u, 2u, 4u}) expectFilled(filled(levels, 0), levels, 0);
    // Read before any write, unlike the runs from filled.
    CostLevels c(4);
    for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(c[i], 0);
}

}  // namespace

/*
 * Checks the table that gives each distinct list of keys a number, and the sweep memo that
 * discards lists its units no longer refer to. Thousands of generated lists are put in, then read
 * back by number and compared key by key, since numbers may change when lists are dropped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "generator/choice_tracking.h"

namespace {

// The first key is seed * 31, so different seeds give different lists. Seed 17 with width 3 gives
// 527, 524, 521.
std::vector<int> keysOf(int seed, size_t width) {
    std::vector<int> keys(width);
    for (size_t k = 0; k < width; ++k) keys[k] = seed * 31 - int(k) * (seed % 7);
    return keys;
}

// Equal lists share a number, different lists do not, through every growth of
// the table; a reset forgets them all.
TEST(RankKeyLists, EqualListsShareANumber) {
    const size_t width = 5;
    RankKeyLists lists;
    lists.reset(width);
    std::vector<uint32_t> ids;
    for (int seed = 0; seed < 3000; ++seed) ids.push_back(lists.intern(keysOf(seed, width).data()));
    EXPECT_EQ(lists.size(), 3000u);
    for (int seed = 0; seed < 3000; ++seed) {
        // Interning a known list must return its old number and add nothing, which the size check
        // after the loop confirms.
        EXPECT_EQ(lists.intern(keysOf(seed, width).data()), ids[seed]);
        const std::vector<int> keys = keysOf(seed, width);
        EXPECT_TRUE(std::equal(keys.begin(), keys.end(), lists.at(ids[seed])));
    }
    EXPECT_EQ(lists.size(), 3000u);
    lists.reset(width);
    EXPECT_EQ(lists.size(), 0u);
    EXPECT_EQ(lists.intern(keysOf(42, width).data()), 0u);
}

// Lists no kept unit names go; the units' numbers name the same keys after.
TEST(RankKeyLists, UnnamedListsAreDroppedAndNamesFollow) {
    const size_t width = 3;
    SweepMemo memo;
    memo.keyLists.reset(width);
    for (int seed = 0; seed < 5000; ++seed) memo.keyLists.intern(keysOf(seed, width).data());
    for (int seed : {4999, 17, 17, 2500}) {
        SweptUnit unit;
        unit.keys[0] = memo.keyLists.intern(keysOf(seed, width).data());
        memo.units.push_back(unit);
    }
    // List 99 is already in the table, so only a name is added. The units now refer to 4999, 17,
    // 2500 and 99, with 17 named twice: four lists remain out of 5000.
    memo.units[1].keys[1] = memo.keyLists.intern(keysOf(99, width).data());
    memo.dropUnnamedKeys();
    EXPECT_EQ(memo.keyLists.size(), 4u);
    // A -1 stands for a side without a list, which must still be NONE after the renumbering.
    const int expected[][2] = {{4999, -1}, {17, 99}, {17, -1}, {2500, -1}};
    for (size_t u = 0; u < memo.units.size(); ++u) {
        for (int side = 0; side < 2; ++side) {
            if (expected[u][side] < 0) {
                EXPECT_EQ(memo.units[u].keys[side], SweptUnit::NONE);
                continue;
            }
            const std::vector<int> keys = keysOf(expected[u][side], width);
            EXPECT_TRUE(std::equal(keys.begin(), keys.end(), memo.keyLists.at(memo.units[u].keys[side])));
        }
    }
}

}  // namespace

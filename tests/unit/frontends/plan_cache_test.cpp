#include <gtest/gtest.h>

#include "core/option_cells.h"
#include "frontends/planning/plan_cache.h"

namespace {

// Restores the cache size option, which other tests of this binary read.
class PlanCacheTest : public ::testing::Test {
  protected:
    void TearDown() override { planCacheSize = savedSize; }
    const unsigned savedSize = planCacheSize;
};

TEST_F(PlanCacheTest, KeepsTheVerdictOfEachPlan) {
    PlanCache cache;
    cache.record({3, 7}, true);
    cache.record({3}, false);
    EXPECT_EQ(cache.find({3, 7}), true);
    EXPECT_EQ(cache.find({3}), false);
    EXPECT_EQ(cache.find({7}), std::nullopt);
    EXPECT_EQ(cache.find({}), std::nullopt);
}

TEST_F(PlanCacheTest, SizeZeroForgetsEveryVerdictAtOnce) {
    planCacheSize = 0;
    PlanCache cache;
    cache.record({1}, true);
    EXPECT_EQ(cache.find({1}), std::nullopt);
}

// A full cache forgets its oldest tenth and one more in one go: with room for 20
// plans, the 21st forgets the 3 oldest, and the next 2 fit again.
TEST_F(PlanCacheTest, FullCacheForgetsTheOldestInABatch) {
    planCacheSize = 20;
    PlanCache cache;
    for (unsigned plan = 0; plan < 21; ++plan) cache.record({plan}, plan % 2 == 0);
    for (unsigned plan = 0; plan < 3; ++plan) EXPECT_EQ(cache.find({plan}), std::nullopt) << plan;
    for (unsigned plan = 3; plan < 21; ++plan) EXPECT_EQ(cache.find({plan}), plan % 2 == 0) << plan;
    cache.record({21}, true);
    cache.record({22}, true);
    EXPECT_EQ(cache.find({3}), false);
    cache.record({23}, true);
    EXPECT_EQ(cache.find({3}), std::nullopt);
    EXPECT_EQ(cache.find({4}), std::nullopt);
    EXPECT_EQ(cache.find({5}), std::nullopt);
    EXPECT_EQ(cache.find({6}), true);
}

}  // namespace

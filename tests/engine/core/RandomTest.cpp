/*
 * Draws from fixed seeds, so every run sees the same numbers, and checks repeatability, the bounds
 * of ranges and the answers for ranges with nothing to choose from.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

TEST(RandomTest, SameSeedSameSequence) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        // One differing draw is enough, since two seeds may agree on single values.
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, IntRangeLeavesOutTheExcludedValuesAndNeverLoops) {
    Random r(3);
    // Holds a duplicate and two values outside the range; neither may distort the choice among 0,
    // 2 and 4.
    const int exclude[] = {1, 3, 3, 9, -5};
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int v = r.RangeExcluding(0, 5, exclude);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 2, 4}));

    LogCapture capture;
    const int all[] = {0, 1};
    // With everything excluded the lower bound comes back along with an error, instead of an
    // endless search.
    EXPECT_EQ(r.RangeExcluding(0, 2, all), 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no value left"));
    EXPECT_EQ(r.Range(4, 4), 4);
}

TEST(RandomTest, FloatRangeIncludesBothEndsAndBallPointsAreInside) {
    Random r(11);
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        const float v = r.Range(0.0f, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, 0);
    EXPECT_LE(hi, 1);
    // Of 200000 even draws about 20 fall within 1e-4 of each end.
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);
    for (int i = 0; i < 1000; ++i)
        EXPECT_LE(glm::length(r.InsideUnitSphere()), 1.0f + 1e-6f);
    EXPECT_NEAR(glm::length(r.RotationEuler()), 1, 1e-5);
}

}  // namespace

/*
 * Evaluates curves against values worked out by hand: Hermite segments, linear keys, a constant
 * and an empty curve, which yields 0. Times outside the keys take the value of the nearest end
 * key.
 */
#include <gtest/gtest.h>

#include "engine/core/Curve.h"

using namespace engine;

namespace {

TEST(CurveTest, HermiteValuesMatchHandComputedPoints) {
    struct Case {
        Curve curve;
        float time, expected;
    };
    const Curve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});   // flat tangents: smoothstep
    // Over a unit span at t = 0.5 the end value weighs 0.5 and the start tangent 0.125, so the
    // result is 0.5 * 1 + 0.125 * 2 = 0.75.
    const Curve steep({{0, 0, 0, 2}, {1, 1, 0, 0}});  // out tangent 2 at the start
    const Curve linear = Curve::Linear({{0, 0}, {1, 10}, {3, 0}});
    const Case cases[] = {
        {flat, 0.5f, 0.5f},
        {flat, 0.25f, 0.15625f},
        {steep, 0.5f, 0.75f},
        {linear, 0.5f, 5},
        {linear, 2, 5},
        {linear, -1, 0},
        {linear, 99, 0},
        {flat, 1, 1},
        {Curve::Constant(3), 7, 3},
        {Curve(), 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << "t=" << c.time;
    }
}

TEST(CurveTest, KeysAreSortedByTime) {
    const Curve c = Curve::Linear({{1, 10}, {0, 0}});
    EXPECT_NEAR(c.Evaluate(0.5f), 5, 1e-5f);
}

}  // namespace

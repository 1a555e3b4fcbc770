#include <gtest/gtest.h>

#include "engine/animation/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurveTest, HermiteBetweenKeysAndFlatOutsideTheRange) {
    // Flat tangents: a smoothstep from 0 to 2 over [0, 1].
    AnimationCurve c{{0, 0, 0, 0}, {1, 2, 0, 0}};
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.0f);
    EXPECT_NEAR(c.Evaluate(0.25f), 2 * (3 * 0.0625f - 2 * 0.015625f), 1e-6f);
    EXPECT_FLOAT_EQ(c.Evaluate(-3), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(7), 2);
    // Tangents matching the chord make the segment a straight line.
    AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 20);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 12.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(2.9f), 19.5f);
    // The out tangent of the left key shapes the start: a steep start overshoots the line.
    AnimationCurve steep{{0, 0, 0, 10}, {1, 1, 0, 0}};
    EXPECT_GT(steep.Evaluate(0.1f), 0.5f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(AnimationCurveTest, KeysStayOrderedAndValuesCanBeRewritten) {
    AnimationCurve c;
    c.AddKey({1, 5, 0, 0});
    c.AddKey({0, 1, 0, 0});
    EXPECT_EQ(c.AddKey({0.5f, 9, 0, 0}), 1);
    ASSERT_EQ(c.Length(), 3);
    EXPECT_FLOAT_EQ(c.Key(0).time, 0);
    EXPECT_FLOAT_EQ(c.Key(2).time, 1);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 9);

    c.SetKeyValue(1, -4);
    c.SetKeyValue(7, 100);  // out of range: ignored
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), -4);
    EXPECT_FLOAT_EQ(c.Key(1).time, 0.5f);
    // Three keys: each segment interpolates between its own two keys.
    EXPECT_LT(c.Evaluate(0.75f), 5);
    EXPECT_GT(c.Evaluate(0.75f), -4);
    EXPECT_EQ(c.MoveKey(0, {2, 3, 0, 0}), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(5), 3);
}

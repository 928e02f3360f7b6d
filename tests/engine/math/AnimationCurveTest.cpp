/*
 * Checks curve evaluation against values worked out by hand, the order of a curve's keys, and the
 * ranges and spread of the random source. The random tests use fixed seeds, and since a seed fixes
 * the sequence, a statistical check gives the same result on every run of the same code.
 */
#include "engine/math/AnimationCurve.h"

#include "engine/math/RandomSource.h"

#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <vector>

namespace {

using engine::AnimationCurve;
using Key = AnimationCurve::Keyframe;

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsBetweenKeys) {
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::vector<Key> keys;
        float time;
        float expected;
    };
    // A key lists time, value, incoming tangent and outgoing tangent, with tangents flat when left
    // out. Between flat keys at 0 and 1 the curve is 3t² - 2t³, so t = 0.25 gives 0.1875 - 0.03125
    // = 0.15625. An infinite tangent holds the earlier value until the next key.
    const Case cases[] = {
        {"no keys", {}, 0.5f, 0.0f},
        {"one key holds", {{0.3f, 2.0f}}, 0.9f, 2.0f},
        {"flat tangents ease in and out", {{0, 0}, {1, 1}}, 0.5f, 0.5f},
        {"flat tangents at a quarter", {{0, 0}, {1, 1}}, 0.25f, 0.15625f},
        {"unit tangents are a straight line", {{0, 0, 1, 1}, {1, 1, 1, 1}}, 0.25f, 0.25f},
        {"before the first key", {{0.2f, 3.0f}, {1, 1}}, 0.0f, 3.0f},
        {"after the last key", {{0, 0}, {0.8f, 4.0f}}, 1.0f, 4.0f},
        {"rise and fall, at the peak", {{0, 0}, {0.5f, 1}, {1, 0}}, 0.5f, 1.0f},
        {"rise and fall, on the way down", {{0, 0}, {0.5f, 1}, {1, 0}}, 0.75f, 0.5f},
        {"an infinite tangent steps", {{0, 0, 0, infinity}, {1, 1}}, 0.99f, 0.0f},
        {"a segment of any length", {{2, 10, 0, 0}, {4, 20, 0, 0}}, 3.0f, 15.0f},
        {"a slope scaled by the span", {{0, 0, 0, 2}, {2, 4, 2, 0}}, 1.0f, 2.0f},
    };
    for (const Case& item : cases) {
        EXPECT_NEAR(AnimationCurve(item.keys).Evaluate(item.time), item.expected, 1e-5f) << item.what;
    }
}

TEST(AnimationCurveTest, KeysStayInTimeOrderAndReplaceAtTheSameTime) {
    AnimationCurve curve;
    curve.AddKey({1.0f, 1.0f});
    curve.AddKey({0.0f, 0.0f});
    curve.AddKey({0.5f, 7.0f});
    // Replaces the 7 stored at the same time, so three keys remain after four calls.
    curve.AddKey({0.5f, 2.0f});
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_EQ(curve.Keys()[1].value, 2.0f);
    EXPECT_EQ(curve.Keys()[2].time, 1.0f);
}

TEST(RandomSourceTest, ASeedFixesTheSequence) {
    engine::RandomSource first(42);
    engine::RandomSource second(42);
    engine::RandomSource other(43);
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        float value = first.Value();
        EXPECT_EQ(value, second.Value());
        // Single values of two seeds may coincide, so one difference anywhere in the twenty draws
        // is enough. After the first one, || stops drawing from the third source.
        differs = differs || value != other.Value();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomSourceTest, StaysInsideItsRanges) {
    engine::RandomSource random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        float value = random.Value();
        EXPECT_GE(value, 0.0f);
        EXPECT_LT(value, 1.0f);
        float ranged = random.Range(-2.0f, 3.0f);
        EXPECT_GE(ranged, -2.0f);
        EXPECT_LT(ranged, 3.0f);
        // The upper bound is excluded for whole numbers as well, leaving the seven values -3 to 3
        // that the set must have collected by the end.
        int whole = random.Range(-3, 4);
        EXPECT_GE(whole, -3);
        EXPECT_LT(whole, 4);
        seen.insert(whole);
        // The small allowance is for rounding in the length.
        EXPECT_LE(random.InsideUnitCircle().Length(), 1.0f + 1e-6f);
        EXPECT_NEAR(random.OnUnitCircle().Length(), 1.0f, 1e-5f);
    }
    EXPECT_EQ(seen.size(), 7u);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(RandomSourceTest, PointsInsideTheCircleSpreadOverItsArea) {
    engine::RandomSource random(11);
    int inner = 0;
    const int samples = 20000;
    for (int i = 0; i < samples; ++i) {
        // Drawing the radius evenly from 0 to 1 would crowd the centre and count about half the
        // points here instead of a quarter.
        inner += random.InsideUnitCircle().Length() < 0.5f ? 1 : 0;
    }
    // The inner disc of half the radius holds a quarter of the area.
    EXPECT_NEAR(static_cast<double>(inner) / samples, 0.25, 0.02);
}

} // namespace

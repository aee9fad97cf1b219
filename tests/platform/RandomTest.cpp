/*
 * Checks that the random source can be replayed from a seed, keeps to its bounds and spreads its
 * values evenly. The generator is shared state behind static calls, so each test seeds it before
 * drawing. With fixed seeds the statistical checks see the same numbers on each run.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace zd {
namespace {

// Mixes the four kinds of draw, so a replay also has to match where one kind follows another.
std::vector<float> Draws() {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(float(Random::Range(1000)));
        out.push_back(Random::Value());
        out.push_back(Random::Range(-3.0f, 5.0f));
        Vector3 p = Random::InsideUnitSphere();
        out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
}

TEST(RandomTest, SeedReplaysTheSameSequence) {
    Random::Seed(1234);
    auto first = Draws();
    Random::Seed(1234);
    EXPECT_EQ(Draws(), first);
    Random::Seed(1235);
    EXPECT_NE(Draws(), first);
}

TEST(RandomTest, IntegerRangeIsUniformOverZeroToN) {
    Random::Seed(7);
    // An upper bound of zero or less leaves no value to choose from, and the answer is 0.
    EXPECT_EQ(Random::Range(0), 0);
    EXPECT_EQ(Random::Range(-5), 0);
    EXPECT_EQ(Random::Range(INT_MIN), 0);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(1), 0);
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(INT_MAX);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, INT_MAX);
    }
    // 60000 draws over 6 values should give about 10000 each; a tenth of that, 1000, is the
    // allowed deviation.
    const int n = 6, draws = 60000;
    std::vector<int> counts(n);
    for (int i = 0; i < draws; ++i) {
        int v = Random::Range(n);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, n);
        ++counts[size_t(v)];
    }
    for (int count : counts) EXPECT_NEAR(count, draws / n, draws / n / 10);
}

TEST(RandomTest, FloatRangesStayInBounds) {
    Random::Seed(99);
    // Each starts at the opposite end, so the draws have to pull it across.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 100000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        float r = Random::Range(-2.5f, -2.25f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LT(r, -2.25f);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    // Equal bounds give that bound back, although the upper one is otherwise excluded.
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, InsideUnitSphereFillsTheBallEvenly) {
    Random::Seed(5);
    const int draws = 40000;
    int innerHalf = 0, negativeZ = 0;
    Vector3 sum;
    for (int i = 0; i < draws; ++i) {
        Vector3 p = Random::InsideUnitSphere();
        // The small slack allows for float rounding on the surface.
        ASSERT_LE(p.Magnitude(), 1.0f + 1e-6f);
        if (p.Magnitude() < 0.5f) ++innerHalf;
        if (p.z < 0) ++negativeZ;
        sum += p;
    }
    // A ball of half the radius holds an eighth of the volume.
    EXPECT_NEAR(innerHalf / double(draws), 0.125, 0.01);
    EXPECT_NEAR(negativeZ / double(draws), 0.5, 0.02);
    EXPECT_LT((sum / float(draws)).Magnitude(), 0.02f);
}

}  // namespace
}  // namespace zd

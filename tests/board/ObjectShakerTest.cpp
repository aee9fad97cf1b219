/*
 * Checks a shake that moves an object to random offsets around its starting position. Shake asks
 * its condition, applies an offset at once, then wakes after each interval of fixed steps to ask
 * again. When the condition turns false, it puts the object back and calls the end callback. The
 * fixture's flag and counter stand behind those two callbacks.
 */
#include "board/ObjectShaker.h"

#include <gtest/gtest.h>

#include "platform/Random.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {

constexpr float kFixedStep = 0.02f;  // one fixed step per frame

struct ObjectShakerTest : ::testing::Test {
    // Declared first because the initializers of the shaker and the target below use it.
    test::TestRuntime rt;
    ObjectShaker* shaker = rt.CreateGameObject("Shaker")->AddComponent<ObjectShaker>();
    GameObject* target = rt.CreateGameObject("Target");
    Vector3 start{2, -1, 0.5f};
    bool shaking = true;
    int ended = 0;
    void SetUp() override {
        // A fixed seed makes the offsets repeatable, so the checks that two of them differ cannot
        // fail by chance.
        Random::Seed(3);
        target->transform.localPosition = start;
    }
    void Shake(float amount, int interval) {
        shaker->Shake(
            target, [this] { return shaking; }, amount, interval, [this] { ++ended; });
    }
};

TEST_F(ObjectShakerTest, OffsetsStayWithinAmountOfTheStartAndChangeEveryIntervalSteps) {
    Shake(0.5f, 3);
    Vector3 first = target->transform.Position();
    EXPECT_NE(first, start) << "the first offset is applied at once";
    std::vector<Vector3> seen{first};
    for (int step = 1; step <= 12; ++step) {
        rt.Step(kFixedStep);
        Vector3 now = target->transform.Position();
        // The distance is measured from the start, so offsets must not add up; the small margin
        // allows for float rounding.
        EXPECT_LE(Vector3::Distance(now, start), 0.5f + 1e-5f);
        if (step % 3 == 0)
            EXPECT_NE(now, seen.back()) << "new offset at step " << step;
        else
            EXPECT_EQ(now, seen.back()) << "kept offset at step " << step;
        seen.push_back(now);
    }
    shaking = false;
    // The condition is only asked on waking. The last offset came at step 12, so the end comes at
    // step 15.
    rt.StepFrames(3, kFixedStep);
    EXPECT_EQ(target->transform.Position(), start);
    EXPECT_EQ(ended, 1);
}

TEST_F(ObjectShakerTest, FalseFromTheStartLeavesTheObjectAndEndsAtOnce) {
    shaking = false;
    Shake(1, 2);
    EXPECT_EQ(target->transform.Position(), start);
    EXPECT_EQ(ended, 1);
}

TEST_F(ObjectShakerTest, StandsStillWhilePausedAndNeverSpinsWithoutWaiting) {
    Shake(0.2f, 0);  // counts as one step per offset
    Vector3 held = target->transform.Position();
    rt.time.timeScale = 0;
    // At time scale 0 no fixed step runs, so the shake never wakes.
    rt.StepFrames(5, kFixedStep);
    EXPECT_EQ(target->transform.Position(), held);
    rt.time.timeScale = 1;
    rt.Step(kFixedStep);
    EXPECT_NE(target->transform.Position(), held);
}

TEST_F(ObjectShakerTest, TwoShakesEachRestoreTheirOwnStart) {
    bool second = true;
    Shake(0.3f, 1);
    const Vector3 shaken = target->transform.Position();
    shaker->Shake(
        target, [&] { return second; }, 0.3f, 1, nullptr);
    // Both wake in the same fixed step, the first one first.
    second = false;
    // The first shake draws a new offset, then the second ends and overwrites it with its own
    // start.
    rt.Step(kFixedStep);
    EXPECT_EQ(target->transform.Position(), shaken) << "the second began from the first one's offset";
    shaking = false;
    rt.Step(kFixedStep);
    EXPECT_EQ(target->transform.Position(), start);
}

}  // namespace
}  // namespace zd

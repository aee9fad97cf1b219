/*
 * Checks that a Tween moves a RectTransform's anchored y over time, and how it behaves at its end,
 * when started mid-frame, when paused and when replaced. The tests step time by hand, mostly in
 * quarter seconds, which add up exactly in floating point, so a one second tween ends on the
 * fourth step. Expected heights come from the default ease, 1 - (1 - t)^2, between the start and
 * target heights.
 */
#include "platform/ui/Tween.h"

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
using test::TestRuntime;

class TweenTest : public ::testing::Test {
  protected:
    TestRuntime rt;
    RectTransform* text = nullptr;
    void SetUp() override {
        GameObject* root = rt.CreateGameObject("GameUI");
        root->AddComponent<Canvas>();
        text = RectTransform::Of(rt.CreateGameObject("AddScore", root));
        text->anchoredPosition = {90, 180};
    }
};

// Starts the floating-text rise from its Update, as the board does during a frame.
class Riser : public Component {
  public:
    RectTransform* target = nullptr;
    // Without this flag each Update would start a new tween in place of the running one, and the
    // text would never get to the target on time.
    bool started = false;
    void Update() override {
        if (started) return;
        started = true;
        Tween::MoveAnchoredY(*target, 210, 1.0f);
    }
};

TEST_F(TweenTest, TheAnchoredYRisesEasingOutReachesTheTargetAtTheDurationAndStays) {
    int done = 0;
    Tween::MoveAnchoredY(*text, 210, 1.0f)->SetOnComplete([&] { ++done; });
    rt.Step(0.25f);
    EXPECT_NEAR(text->anchoredPosition.y, 180 + 30 * 0.4375f, 1e-3f);  // 1 - (1 - 1/4)^2
    rt.Step(0.25f);
    EXPECT_NEAR(text->anchoredPosition.y, 180 + 30 * 0.75f, 1e-3f);
    // At 0.75 seconds the tween is still running, so the completion callback must not have come
    // yet.
    rt.Step(0.25f);
    EXPECT_EQ(done, 0);
    rt.Step(0.25f);
    EXPECT_FLOAT_EQ(text->anchoredPosition.y, 210);
    EXPECT_EQ(text->anchoredPosition.x, 90);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(text->GetComponent<Tween>()->IsRunning());
    text->anchoredPosition.y = 0;  // moved by someone else afterwards: the tween keeps out
    rt.StepFrames(10);
    EXPECT_EQ(text->anchoredPosition.y, 0);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, StartedDuringAFrameItCountsFromTheNextOne) {
    text->anchoredPosition.y = 180;
    auto* riser = rt.CreateGameObject("Board")->AddComponent<Riser>();
    riser->target = text;
    rt.Step(0.25f);
    // The tween was started within this frame, so the frame's 0.25 seconds are not counted and the
    // text has not moved.
    EXPECT_EQ(text->anchoredPosition.y, 180);
    rt.Step(0.25f);
    EXPECT_NEAR(text->anchoredPosition.y, 180 + 30 * 0.4375f, 1e-3f);
    // With the step before, these make four counted steps, a full second.
    rt.StepFrames(3, 0.25f);
    EXPECT_FLOAT_EQ(text->anchoredPosition.y, 210);
}

TEST_F(TweenTest, ItRunsInGameTimeAndANewTweenReplacesTheRunningOne) {
    Tween::MoveAnchoredY(*text, 280, 1.0f);
    rt.Step(0.25f);
    // The way is 100 long here: 180 + 100 * 0.4375 = 223.75.
    EXPECT_NEAR(text->anchoredPosition.y, 223.75f, 1e-3f);
    rt.time.timeScale = 0;
    rt.StepFrames(100);
    EXPECT_NEAR(text->anchoredPosition.y, 223.75f, 1e-3f);
    rt.time.timeScale = 1;
    rt.Step(0.25f);
    EXPECT_NEAR(text->anchoredPosition.y, 255, 1e-3f);
    // Starts from the current 255, not from 180, and takes over from the tween that was heading
    // for 280.
    Tween* again = Tween::MoveAnchoredY(*text, 0, 0.5f);
    EXPECT_EQ(again, text->GetComponent<Tween>());
    rt.StepFrames(2, 0.25f);
    EXPECT_EQ(text->anchoredPosition.y, 0);
    // Real time carries on through a pause.
    Tween::MoveAnchoredY(*text, 50, 0.2f)->SetUseRealTime(true)->SetEase(Tween::Ease::LINEAR);
    rt.time.timeScale = 0;
    rt.Step(0.1f);
    // Halfway through 0.2 seconds, linear easing gives 25; the default ease would give 37.5.
    EXPECT_NEAR(text->anchoredPosition.y, 25, 1e-3f);
    // The tween ends with its object.
    rt.DestroyImmediate(text->GetGameObject());
    // Nothing is checked after these frames: the test passes if stepping on without the object
    // does no harm. The text pointer must not be used from here on.
    rt.StepFrames(5);
}

}  // namespace
}  // namespace zd

/*
 * Runs small interface components on a bare test runtime, with the few objects each one needs
 * built by hand. The two pagers have fixtures that wire up the objects and step one frame before a
 * test begins. Tests then call the handlers a button or a finger would reach and read back
 * positions, targets or text. Frames last a sixtieth of a second, so frame counts stand for exact
 * times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImmediateLabel.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "screens/DestroyByTime.h"
#include "screens/FPSDisplay.h"
#include "screens/ScrollbarPager.h"
#include "screens/TextSpawner.h"
#include "screens/UIScrollContent.h"
#include "support/ExpectWiringError.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
using test::TestRuntime;

// A sixtieth of a second is 16.67 ms, shown as 16.7. The 200 frames give the smoothed value time
// to settle; before the first one there is no frame time, hence the dash.
TEST(FPSDisplayTest, ShowsTheSmoothedFrameTimeAndKeepsCountingWhilePaused) {
    TestRuntime rt;
    // 2% of 1024 is 20.48, so the font size of 20 expected below shows that the fraction is
    // dropped.
    rt.screenHeight = 1024;
    auto* fps = rt.CreateGameObject("FPS")->AddComponent<FPSDisplay>();
    EXPECT_EQ(fps->Text(), "0.0 ms (- fps)") << "no division by a zero frame time";
    rt.StepFrames(200);
    EXPECT_EQ(fps->Text(), "16.7 ms (60 fps)");
    auto* label = fps->GetComponent<ImmediateLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "16.7 ms (60 fps)");
    EXPECT_FLOAT_EQ(label->fontSize, 20) << "2% of the screen's height, whole pixels";

    // Scaled frame time is now 0. A counter fed by it would sink towards 0 ms over these 200
    // frames, so the real frame time must be used.
    Time::SetTimeScale(0);
    rt.StepFrames(200);
    EXPECT_EQ(fps->Text(), "16.7 ms (60 fps)") << "a paused game still draws its frames";
    Time::SetTimeScale(1);
}

class UIScrollContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* content = rt.CreateGameObject("Content");
        // kLastPage is an index, so the bound is inclusive: pages 0 to 10. The names matter,
        // because Scale looks the pages up by them.
        for (int i = 0; i <= UIScrollContent::kLastPage; ++i)
            rt.CreateGameObject("Image (" + std::to_string(i) + ")", content);
        pager = content->AddComponent<UIScrollContent>();
        rt.StepFrames(1);
    }
    float Y() const { return pager->GetGameObject()->transform.localPosition.y; }
    float Scale(int page) const {
        return pager->GetGameObject()
            ->FindDescendant("Image (" + std::to_string(page) + ")")
            ->transform.localScale.x;
    }
    // Only x differs between press and release. Moving to a smaller x goes to the next page, to a
    // larger x back to the previous one.
    void Swipe(float fromX, float toX) {
        pager->OnPress({fromX, 300});
        pager->OnRelease({toX, 300});
    }
    TestRuntime rt;
    UIScrollContent* pager = nullptr;
};

// Page n rests at y = n * 510, so a sideways swipe moves the content vertically. The current page
// is scaled to 0.8 and a page left behind returns to 0.5.
TEST_F(UIScrollContentTest, SwipesStepOnePageWithinTheElevenPages) {
    EXPECT_FLOAT_EQ(Scale(0), 0.8f);
    Swipe(400, 100);
    EXPECT_FLOAT_EQ(Y(), 510);
    EXPECT_FLOAT_EQ(Scale(0), 0.5f);
    EXPECT_FLOAT_EQ(Scale(1), 0.8f);
    Swipe(100, 100);
    EXPECT_FLOAT_EQ(Y(), 510) << "no swipe without a sideways move";
    Swipe(100, 400);
    EXPECT_FLOAT_EQ(Y(), 0);
    Swipe(100, 400);
    EXPECT_FLOAT_EQ(Y(), 0) << "nothing before the first page";

    // The last page rests at 10 * 510 = 5100, and one step back from it gives 9 * 510 = 4590.
    pager->ButtonClick(10);
    Swipe(400, 100);
    EXPECT_FLOAT_EQ(Y(), 5100) << "nothing after the last page";
    Swipe(100, 400);
    EXPECT_FLOAT_EQ(Y(), 4590);
}

TEST_F(UIScrollContentTest, AContentBetweenPagesSnapsToTheNearestPage) {
    Log::Capture log;
    // 1300 / 510 is about 2.55, so the nearest page is 3. The swipe then steps on from there to
    // page 4, at 2040.
    pager->GetGameObject()->transform.localPosition.y = 1300;  // page 2.55
    Swipe(400, 100);
    EXPECT_FLOAT_EQ(Y(), 4 * 510.0f);
    EXPECT_FLOAT_EQ(Scale(3), 0.5f);
    EXPECT_FLOAT_EQ(Scale(4), 0.8f);
    EXPECT_TRUE(log.Errors().empty());
}

class TopPanelScrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* canvas = rt.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* bar = rt.CreateGameObject("Bar", canvas);
        RectTransform::Of(bar)->sizeDelta = {400, 20};
        scrollbar = bar->AddComponent<Scrollbar>();
        pager = rt.CreateGameObject("Pager")->AddComponent<ScrollbarPager>();
        // The bar sits on another object, so the pager is given it by hand before its first frame.
        pager->m_Scrollbar = scrollbar;
        rt.StepFrames(1);
    }
    TestRuntime rt;
    Scrollbar* scrollbar = nullptr;
    ScrollbarPager* pager = nullptr;
};

// Stops lie 0.25 apart. From 0.6 the neighbours are 0.5 and 0.75; from exactly 0.5 the stop itself
// is skipped, giving 0.25 and 0.75.
TEST_F(TopPanelScrTest, StepsGoToTheNeighbouringStops) {
    struct Case {
        float value, left, right;
    } cases[] = {{0.6f, 0.5f, 0.75f}, {0.5f, 0.25f, 0.75f}, {0.0f, -1, 0.25f}, {1.0f, 0.75f, -1}};
    for (const Case& c : cases) {
        scrollbar->SetValue(c.value);
        // No stop has the value -1, so finding it afterwards means that the step left the target
        // alone, as at either end of the bar.
        pager->mTargetValue = -1;
        pager->OnButtonleft();
        EXPECT_FLOAT_EQ(pager->mTargetValue, c.left) << "left from " << c.value;
        pager->mTargetValue = -1;
        pager->OnButtonRight();
        EXPECT_FLOAT_EQ(pager->mTargetValue, c.right) << "right from " << c.value;
        EXPECT_TRUE(pager->mNeedMove);
    }
}

// ButtonClick counts from 0 and OnButtonClick from 1: its 4 is the fourth stop, 0.75, and its 0 is
// already out of range. A bad number is logged and keeps the old target.
TEST_F(TopPanelScrTest, NumberedStopsAndBadNumbers) {
    pager->ButtonClick(0);
    EXPECT_FLOAT_EQ(pager->mTargetValue, 0);
    pager->OnButtonClick(4);
    EXPECT_FLOAT_EQ(pager->mTargetValue, 0.75f);
    // Cleared so that the check below can show a bad number setting it, not an earlier click.
    pager->mNeedMove = false;
    for (int bad : {-1, 6}) {
        test::ExpectWiringError wiring;
        Log::Capture log;
        pager->ButtonClick(bad);
        EXPECT_TRUE(log.Contains("!!!!!"));
        EXPECT_FLOAT_EQ(pager->mTargetValue, 0.75f);
        EXPECT_TRUE(pager->mNeedMove) << "a move starts all the same";
    }
    test::ExpectWiringError wiring;
    Log::Capture log;
    pager->OnButtonClick(0);
    EXPECT_TRUE(log.Contains("!!!!!"));
}

TEST_F(TopPanelScrTest, TheBarGlidesToItsStopAndSettles) {
    pager->Press(0);
    pager->Release(-50);
    EXPECT_FALSE(pager->mNeedMove) << "70 world units make a swipe";
    pager->Press(0);
    // A move of 100 passes the threshold of 70 that 50 did not reach; going down leads to the next
    // stop, 0.25.
    pager->Release(-100);
    ASSERT_TRUE(pager->mNeedMove);
    EXPECT_FLOAT_EQ(pager->mTargetValue, 0.25f);
    rt.StepFrames(6);
    // Six frames make 0.1 s, so about 0.08 of the way. The tolerance of 0.01 is less than one
    // frame's step of 0.013.
    EXPECT_NEAR(scrollbar->Value(), 0.8f * 6 / 60, 0.01f) << "0.8 per second";
    // The whole way takes 0.25 / 0.8, about 0.31 s or 19 frames, so 60 is ample. The last step
    // would overshoot, yet the bar must end exactly on its stop.
    EXPECT_TRUE(rt.StepUntil([&] { return !pager->mNeedMove; }, 60));
    EXPECT_FLOAT_EQ(scrollbar->Value(), 0.25f);
}

TEST(DestroyByTimeTest, RemovesItsObjectAfterItsLifeTime) {
    TestRuntime rt;
    GameObject* o = rt.CreateGameObject("Spark");
    o->AddComponent<DestroyByTime>()->lifeTime = 0.5f;
    // 25 frames are about 0.42 s, short of the life time; ten more make 0.58 s. The object is
    // looked up by name, since its pointer must not be used once it is destroyed.
    rt.StepFrames(25);
    EXPECT_NE(rt.Find("Spark"), nullptr);
    rt.StepFrames(10);
    EXPECT_EQ(rt.Find("Spark"), nullptr);
}

// The spawner is never handed the menu, so the parent check shows that it finds the menu itself.
TEST(MyButtonEventTest, SpawnsTheTextUnderTheMainMenu) {
    TestRuntime rt;
    GameObject* menu = rt.CreateGameObject("MainMenu");
    menu->AddComponent<Canvas>();
    auto* spawner = rt.CreateGameObject("Spawner")->AddComponent<TextSpawner>();
    spawner->myText = MakeTemplate("Text", [](GameObject& root) { root.AddComponent<Label>(); });
    spawner->CreateText("Hello");
    ASSERT_NE(spawner->tempText, nullptr);
    EXPECT_EQ(spawner->tempText->text, "Hello");
    EXPECT_EQ(spawner->tempText->GetGameObject()->Parent(), menu);

    test::ExpectWiringError wiring;
    Log::Capture log;
    // Without a template there is nothing to spawn, and the call must log an error.
    spawner->myText = nullptr;
    spawner->CreateText("again");
    EXPECT_FALSE(log.Errors().empty());
}

}  // namespace
}  // namespace zd

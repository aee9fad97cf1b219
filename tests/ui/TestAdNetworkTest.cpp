/*
 * Runs the test ad network through banner and interstitial loads, shows and closes, and checks
 * what it reports and what is on screen. Each ad is created with handlers that append a line to
 * one shared list, so a test can check which callbacks came and in what order. Answers come only
 * as frames are stepped, so a test loads, lets time pass, then looks at the list.
 */
#include "platform/TestAdNetwork.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "support/UiFixture.h"

namespace zd {
namespace {

struct TestAdNetworkTest : test::UiFixture {
    std::vector<std::string> heard;
    AdHandlers Handlers(const std::string& who) {
        AdHandlers h;
        // The name is captured by value because the handlers outlive this call. They also hold the
        // fixture, which outlives the ad networks local to the test bodies.
        h.loaded = [this, who] { heard.push_back(who + " loaded"); };
        h.failedToLoad = [this, who](const std::string& m) { heard.push_back(who + " failed: " + m); };
        h.opened = [this, who] { heard.push_back(who + " opened"); };
        h.closed = [this, who] { heard.push_back(who + " closed"); };
        return h;
    }
    // Counts 60 frames to a second. The cast drops any fraction, and the extra frame carries the
    // run past the moment waited for: 1.1 seconds is 67 frames.
    void Seconds(float s) { rt.StepFrames(static_cast<int>(s * 60) + 1); }
    Vector2 CentreOf(const std::string& path) {
        GameObject* o = rt.Find(path);
        // A fatal ASSERT cannot be used in a function that returns a value, so a missing object is
        // reported here and a default Rect stands in for it below.
        EXPECT_NE(o, nullptr) << path;
        const Rect r = o ? RectTransform::Of(o)->CanvasRect() : Rect{};
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

TEST_F(TestAdNetworkTest, LoadsAnswerOnALaterFrameAndTheBannerShowsAtTheBottomOnlyWhenAskedTo) {
    TestAdNetwork ads;
    ads.Initialize("");
    ads.CreateBanner("unit", Handlers("banner"));
    ads.LoadBanner();
    ads.ShowBanner();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(ads.BannerVisible()) << "nothing to show before it has loaded";
    Seconds(TestAdNetwork::kLoadSeconds);
    EXPECT_THAT(heard, ::testing::ElementsAre("banner loaded"));
    rt.StepFrames(1);
    // ShowBanner was called once, before the load had finished, so the request must have been
    // remembered.
    EXPECT_TRUE(ads.BannerVisible());
    const Rect r = RectTransform::Of(rt.Find("TestAdNetwork/Banner"))->CanvasRect();
    // Canvas y runs up, so 0 is the bottom edge; 576 is the full canvas width.
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, 576);
    EXPECT_EQ(r.height, TestAdNetwork::kBannerHeight);
    EXPECT_NE(rt.Find("TestAdNetwork/Banner/Face/TagText")->GetComponent<Label>()->text.find("TEST"),
              std::string::npos);
    ads.HideBanner();
    EXPECT_FALSE(ads.BannerVisible());
}

TEST_F(TestAdNetworkTest, TheInterstitialCoversTheScreenUntilItsCloseButtonIsPressed) {
    TestAdNetwork ads;
    ads.CreateInterstitial("unit", Handlers("interstitial"));
    ads.ShowInterstitial();  // not loaded: nothing
    EXPECT_FALSE(ads.InterstitialVisible());
    ads.LoadInterstitial();
    Seconds(TestAdNetwork::kLoadSeconds);
    ASSERT_TRUE(ads.IsInterstitialLoaded());
    ads.ShowInterstitial();
    EXPECT_TRUE(ads.InterstitialVisible());
    EXPECT_FALSE(ads.IsInterstitialLoaded()) << "used up";
    rt.StepFrames(1);
    EXPECT_THAT(heard, ::testing::ElementsAre("interstitial loaded", "interstitial opened"));

    // It takes every touch: the game's button under it is out of reach.
    int clicks = 0;
    // Centred on the 576 x 1024 canvas, so the click at (288, 512) would land on it if the
    // interstitial let it through.
    MakeButton("Under", nullptr, {188, 462, 200, 100})->Bind([&] { ++clicks; });
    Click({288, 512});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ads.InterstitialVisible());
    Click(CentreOf("TestAdNetwork/Interstitial/Corner/CloseBtn"));
    EXPECT_FALSE(ads.InterstitialVisible());
    EXPECT_EQ(heard.back(), "interstitial closed");

    // Again, closed with the phone's back key this time.
    ads.LoadInterstitial();
    // Showing the ad used up the first load, so a second is needed. Its "loaded" and "opened"
    // lines also push the old "closed" off the end of the list, so the last check can't pass on
    // the earlier close.
    Seconds(TestAdNetwork::kLoadSeconds);
    ads.ShowInterstitial();
    input.next.backPressed = true;
    Frame();
    EXPECT_FALSE(ads.InterstitialVisible());
    EXPECT_EQ(heard.back(), "interstitial closed");
}

TEST_F(TestAdNetworkTest, AFailingNetworkAnswersEveryLoadWithAFailure) {
    TestAdNetwork failing(TestAdNetwork::Fill::FAIL);
    failing.CreateInterstitial("unit", Handlers("failing"));
    failing.LoadInterstitial();
    Seconds(TestAdNetwork::kLoadSeconds);
    EXPECT_THAT(heard, ::testing::ElementsAre("failing failed: No fill from the test ad network."));
    EXPECT_FALSE(failing.IsInterstitialLoaded());
}

TEST_F(TestAdNetworkTest, ASlowNetworkAnswersOnlyAfterItsLongWaitAndANewLoadStartsItAgain) {
    TestAdNetwork slow(TestAdNetwork::Fill::SLOW);
    slow.CreateInterstitial("unit", Handlers("slow"));
    slow.LoadInterstitial();
    Seconds(TestAdNetwork::kSlowLoadSeconds - 1);
    // Asked again one second before the answer is due. The wait starts over, so another wait of
    // the same length still brings nothing.
    slow.LoadInterstitial();
    Seconds(TestAdNetwork::kSlowLoadSeconds - 1);
    EXPECT_TRUE(heard.empty());
    // This takes the second load just past its full wait. The single entry shows that the first
    // load gets no answer of its own.
    Seconds(1.1f);
    EXPECT_THAT(heard, ::testing::ElementsAre("slow loaded"));
}

}  // namespace
}  // namespace zd

/*
 * Checks how the ad manager answers a network that does nothing by itself. The recording network
 * logs each request in order, and the tests play its replies by firing load, failure and close
 * events. The manager loads one interstitial at the start, shows it at the end of a game when it
 * is ready and game time is running, and loads the next at the close. Time scale is the shared
 * state to watch: the manager sets it to 0 while an interstitial is up and must give it back
 * afterwards.
 */
#include "shell/AdsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/headless/RecordingAds.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
using ::testing::ElementsAre;

struct AdsManagerTest : ::testing::Test {
    test::TestRuntime rt;
    std::shared_ptr<RecordingAds> network = std::make_shared<RecordingAds>();
    AdsManager* ads = nullptr;

    // The network is registered before the component is added, because adding the component
    // already looks it up and sends the first requests. The test of the start order relies on the
    // same sequence.
    void Start() {
        rt.SetService<IAds>(network);
        ads = rt.CreateGameObject("Ads")->AddComponent<AdsManager>();
        rt.StepFrames(1);
    }
    // The interstitial has loaded and the game is asked for one at its end.
    void ShowReady() {
        // Success has to be reported first. Asked the other way round, the manager would find
        // nothing loaded and start another load instead.
        network->InterstitialLoadSucceeds();
        ads->ShowAdMob();
    }
};

TEST_F(AdsManagerTest, StartsTheNetworkWithItsUnitsAndShowsTheBannerOnceLoaded) {
    rt.SetService<IAds>(network);
    GameObject* o = rt.CreateGameObject("Ads");
    ads = o->AddComponent<AdsManager>();
    // No frame has run yet, so the whole sequence happens inside AddComponent. ElementsAre also
    // fixes the order: initialise first, and create each ad before loading it.
    EXPECT_THAT(network->calls, ElementsAre("Initialize", "CreateBanner", "LoadBanner", "CreateInterstitial",
                                            "LoadInterstitial"));
    EXPECT_EQ(network->appId, "");
    EXPECT_EQ(network->bannerUnit, AdsManager::TEST_BANNER_UNIT);
    EXPECT_EQ(network->interstitialUnit, AdsManager::TEST_INTERSTITIAL_UNIT);
    EXPECT_FALSE(network->bannerShown);
    Log::Capture log;
    network->BannerLoadSucceeds();
    EXPECT_TRUE(network->bannerShown);
    EXPECT_TRUE(log.Contains("HandleAdLoaded event received"));
}

TEST_F(AdsManagerTest, GamesEndingBeforeTheInterstitialLoadedEachStartANewLoadAndShowNothing) {
    Start();
    ads->ShowAdMob();
    ads->ShowInterstitial();
    // One load from the start plus one for each of the two requests gives 3. A request made while
    // a load is still unanswered is not swallowed.
    EXPECT_EQ(network->interstitialLoads, 3);
    EXPECT_EQ(network->interstitialsShown, 0);
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(AdsManagerTest, AShownInterstitialStopsGameTimeUntilClosedAndTheNextOneLoadsAtTheClose) {
    Start();
    ShowReady();
    EXPECT_EQ(network->interstitialsShown, 1);
    EXPECT_TRUE(ads->IsInterstitialShowing());
    EXPECT_EQ(Time::TimeScale(), 0);
    const double before = Time::GameTime();
    rt.StepFrames(30);
    EXPECT_EQ(Time::GameTime(), before);
    ads->ShowAdMob();  // one at a time
    // The last recorded call is still the first show, so the second request neither shows another
    // ad nor starts a load.
    EXPECT_EQ(network->calls.back(), "ShowInterstitial");
    EXPECT_EQ(network->interstitialsShown, 1);

    Log::Capture log;
    network->CloseInterstitial();
    EXPECT_TRUE(log.Contains("HandleAdClosed event received"));
    EXPECT_FALSE(ads->IsInterstitialShowing());
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(network->calls.back(), "LoadInterstitial");
    EXPECT_EQ(network->interstitialLoads, 2);
    rt.StepFrames(1);
    EXPECT_GT(Time::GameTime(), before);
}

TEST_F(AdsManagerTest, AReadyInterstitialWaitsWhileTheGameIsPausedAndShowsWhenItRuns) {
    Start();
    // The scale is already 0 before the ad is asked for, so the manager has to keep the request
    // waiting and not show it over the pause.
    Time::SetTimeScale(0);  // the pause overlay is up
    ShowReady();
    rt.StepFrames(10);
    EXPECT_EQ(network->interstitialsShown, 0);
    EXPECT_TRUE(ads->IsInterstitialWaiting());
    Time::SetTimeScale(1);
    // The waiting request is looked at again as frames run, so a single frame after the scale
    // returns to 1 is enough.
    rt.StepFrames(1);
    EXPECT_EQ(network->interstitialsShown, 1);
    EXPECT_EQ(Time::TimeScale(), 0);
    network->CloseInterstitial();
    EXPECT_EQ(Time::TimeScale(), 1) << "the game runs again as it did before the ad";
}

// A failed load counts as an ordinary event, not an error. The manager stays at one load until the
// next end of game raises the count to 2.
TEST_F(AdsManagerTest, AFailedLoadIsOnlyLoggedAndTheNextEndOfGameLoadsAgain) {
    Start();
    Log::Capture log;
    network->InterstitialLoadFails("No fill");
    EXPECT_TRUE(log.Contains("HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_EQ(network->interstitialLoads, 1) << "no retry of its own";
    ads->ShowAdMob();
    EXPECT_EQ(network->interstitialLoads, 2);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AdsManagerTest, EachAdEventWritesItsLogLine) {
    Start();
    ShowReady();
    Log::Capture log;
    // The events are fired straight from the recorded ad objects. Both ads log the same closed
    // line, so the log cannot tell them apart, and the showing flag is checked below to prove that
    // the banner's close left the interstitial alone.
    network->interstitial.opened();
    network->interstitial.leftApplication();
    network->banner.closed();
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) lines.push_back(line.text);
    EXPECT_THAT(lines, ElementsAre("HandleAdOpened event received", "HandleAdLeftApplication event received",
                                   "HandleAdClosed event received"));
    EXPECT_TRUE(ads->IsInterstitialShowing()) << "a banner's close is not the interstitial's";
}

// No network service is registered here, so the manager must cope with its absence at the start,
// at a request and during frames.
TEST_F(AdsManagerTest, WithoutANetworkNothingIsShownAndNothingFails) {
    Log::Capture log;
    ads = rt.CreateGameObject("Ads")->AddComponent<AdsManager>();
    ads->ShowAdMob();
    rt.StepFrames(2);
    EXPECT_FALSE(ads->IsInterstitialShowing());
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AdsManagerTest, GoingAwayWhileAnInterstitialIsUpGivesGameTimeBack) {
    Start();
    ShowReady();
    // Destroying the manager is the only other way out of a shown ad. Without the time scale being
    // restored there, the game would stay frozen with nobody left to handle the close.
    rt.DestroyImmediate(ads->GetGameObject());
    EXPECT_EQ(Time::TimeScale(), 1);
    network->CloseInterstitial();  // the handlers were dropped: nothing to call back
    // Still the one load from the start: a close that reaches a destroyed manager must not ask for
    // another ad.
    EXPECT_EQ(network->interstitialLoads, 1);
}

}  // namespace
}  // namespace zd

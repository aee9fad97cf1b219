// Interstitials at the end of real puzzle games, with the recording ad network.
#include <gtest/gtest.h>

#include <memory>

#include "board/Bubble.h"
#include "board/PuzzleBoard.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/TestAdNetwork.h"
#include "platform/Time.h"
#include "platform/headless/RecordingAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "screens/GameUI.h"
#include "screens/GameWinUILevel.h"
#include "screens/PauseUI.h"
#include "shell/AdsManager.h"
#include "support/PuzzleSceneHarness.h"

namespace zd {
namespace {
using test::PuzzleSceneHarness;

constexpr int R = 0;

struct AdsInPlayTest : ::testing::Test {
    // Declared before the harness because members are initialised in order and the harness's setup
    // callback registers this pointer. The test keeps its own share to play the network's side and
    // read its counters.
    std::shared_ptr<RecordingAds> network = std::make_shared<RecordingAds>();
    PuzzleSceneHarness s{576, 1024, 1, nullptr, [this](Runtime& r) { r.SetService<IAds>(network); }};
    GameWinUILevel* win = nullptr;

    // Two reds and a red shot beside them: one shot clears the board.
    void WinWithOneShot() {
        ASSERT_TRUE(s.WaitUntilReady());
        // The two reds fill columns 0 and 1 of row 0, and the shot is aimed at column 2, making a
        // row of three.
        s.Play(s.Grid({"RR"}));
        s.LoadShot(R);
        ASSERT_TRUE(s.FireAt(s.board->GetBubblePosition(0, 2)));
        win = s.rt.FindObjectOfType<GameWinUILevel>(true);
        ASSERT_NE(win, nullptr);
    }
    bool WinShown() const { return win->ui->ActiveInHierarchy(); }
};

TEST_F(AdsInPlayTest, AWonGameShowsTheLoadedInterstitialOverTheWinOverlayWithGameTimeStopped) {
    ASSERT_EQ(network->interstitialLoads, 1) << "loaded ahead at start";
    // The recording network leaves a load pending until the test answers it, so the ad is ready
    // only from here on.
    network->InterstitialLoadSucceeds();
    WinWithOneShot();
    ASSERT_TRUE(s.rt.StepUntil([&] { return WinShown(); }, 120));
    EXPECT_EQ(network->interstitialsShown, 1);
    EXPECT_FALSE(s.board->PlayerBubble()->IsMoving) << "never during a shot";
    EXPECT_EQ(Time::TimeScale(), 0);
    // Game time is compared exactly: 60 frames under the ad must not add even a fraction to it,
    // and two frames after the close must move it on.
    const double gameTime = Time::GameTime();
    s.StepFrames(60);
    EXPECT_EQ(Time::GameTime(), gameTime);

    network->CloseInterstitial();
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(network->interstitialLoads, 2) << "the next one loads at the close";
    s.StepFrames(2);
    EXPECT_GT(Time::GameTime(), gameTime);
}

TEST_F(AdsInPlayTest, AGamePausedAsItEndsGetsItsInterstitialOnlyOnceItRunsAgain) {
    // The ad is ready before the shot, so the zero count further down is due to the pause and not
    // to a missing ad.
    network->InterstitialLoadSucceeds();
    WinWithOneShot();
    auto* hud = s.rt.FindObjectOfType<GameUI>();
    ASSERT_NE(hud, nullptr);
    // Paused straight after the shot, before the test has waited for the win overlay.
    hud->PauseBtn_OnClick();
    s.StepFrames(120);
    EXPECT_EQ(network->interstitialsShown, 0);
    // No ad has been shown yet, so here it is the pause that holds the time scale at 0.
    EXPECT_EQ(Time::TimeScale(), 0);

    s.rt.FindObjectOfType<PauseUI>(true)->ResumeBtn_OnClick();
    ASSERT_TRUE(s.rt.StepUntil([&] { return network->interstitialsShown == 1; }, 240));
    EXPECT_TRUE(WinShown());
    EXPECT_FALSE(s.board->IsGamePaused()) << "not over the pause overlay";
}

TEST_F(AdsInPlayTest, ANetworkThatNeverAnswersLeavesTheGamePlayable) {
    // InterstitialLoadSucceeds is not called in this test, so the load from the start stays
    // unanswered. The win must then appear without an ad, with time still running, and the count
    // goes from 1 to 2.
    WinWithOneShot();
    ASSERT_TRUE(s.rt.StepUntil([&] { return WinShown(); }, 120));
    EXPECT_EQ(network->interstitialsShown, 0);
    EXPECT_EQ(network->interstitialLoads, 2) << "the end of the game started a new load";
    EXPECT_EQ(Time::TimeScale(), 1);
    s.StepFrames(60);
    win->restartBtn->Click();
    s.StepFrames(2);
    // The restart loads the scene anew, so the harness's board pointer has to be looked up again
    // before WaitUntilReady uses it.
    s.board = s.rt.FindObjectOfType<PuzzleBoard>();
    ASSERT_NE(s.board, nullptr);
    EXPECT_TRUE(s.WaitUntilReady());
}

// The game's own test network end to end: the player closes the interstitial with its button,
// and the banner stays up across the scene's reload.
TEST(AdsInPlayWithTheTestNetworkTest, ThePlayerClosesTheInterstitialAndTheBannerStaysOverTheNextScene) {
    auto network = std::make_shared<TestAdNetwork>();
    PuzzleSceneHarness s{576, 1024, 1, nullptr, [&](Runtime& r) { r.SetService<IAds>(network); }};
    ASSERT_TRUE(s.WaitUntilReady());
    // This network completes its loads by itself as frames are stepped. Winning before that would
    // leave no interstitial to show.
    ASSERT_TRUE(s.rt.StepUntil([&] { return network->IsInterstitialLoaded(); }, 120));
    EXPECT_TRUE(network->BannerVisible());
    s.Play(s.Grid({"RR"}));
    s.LoadShot(R);
    ASSERT_TRUE(s.FireAt(s.board->GetBubblePosition(0, 2)));
    ASSERT_TRUE(s.rt.StepUntil([&] { return network->InterstitialVisible(); }, 120));
    EXPECT_EQ(Time::TimeScale(), 0);

    GameObject* close = s.rt.Find("TestAdNetwork/Interstitial/Corner/CloseBtn");
    ASSERT_NE(close, nullptr);
    // Taps the middle of the button through the input, as a player would, instead of calling its
    // click handler: a button at x 500 and 40 wide is tapped at x 520.
    const Rect r = RectTransform::Of(close)->CanvasRect();
    s.input.Tap({r.x + r.width / 2, r.y + r.height / 2});
    s.StepFrames(2);
    EXPECT_FALSE(network->InterstitialVisible());
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(network->IsInterstitialLoaded()) << "the next one is loading";
    // The load that began at the close must also finish, which shows that the network can serve
    // more than one interstitial.
    ASSERT_TRUE(s.rt.StepUntil([&] { return network->IsInterstitialLoaded(); }, 120));

    auto* win = s.rt.FindObjectOfType<GameWinUILevel>(true);
    s.StepFrames(60);
    win->restartBtn->Click();
    s.StepFrames(2);
    s.board = s.rt.FindObjectOfType<PuzzleBoard>();
    ASSERT_TRUE(s.WaitUntilReady());
    EXPECT_TRUE(network->BannerVisible());
    // The reload must not leave a second manager beside the first, as two would both react to the
    // end of a game.
    EXPECT_EQ(s.rt.FindObjectsOfType<AdsManager>().size(), 1u);
}

}  // namespace
}  // namespace zd

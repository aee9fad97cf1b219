// Pictures of the survival scene in play, drawn by the offscreen SDL backend: the start, a
// burst with its rising gain, the pause overlay and the game-over overlay. They are written to
// $ZD_SCREENSHOT_DIR (default: "screenshots" in the working folder) to be looked at, and chosen
// pixels are checked here.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/SurvivalBoard.h"
#include "content/art/ProceduralArt.h"
#include "support/OffscreenWindow.h"
#include "support/SurvivalSceneHarness.h"

namespace zd {
namespace {
using test::CountNear;
using test::SurvivalSceneHarness;

constexpr int R = 0, Y = 1, G = 2;

struct Shooter : test::OffscreenScene<SurvivalSceneHarness> {
    Shooter()
        : OffscreenScene(576, 1024,
                         [](IBackend* drawer) { return std::make_unique<SurvivalSceneHarness>(5, drawer); }) {
    }
};

TEST(SurvivalScreenshotsTest, StartGainPauseAndGameOver) {
    Shooter s;
    ASSERT_TRUE(s.opened);
    SurvivalSceneHarness& p = *s.scene;
    p.Load("Survival");
    ASSERT_TRUE(p.WaitUntilReady());
    p.StepFrames(20);
    s.Take("survival-start");

    p.Play(p.Grid({"Y...RR..G", ".....BB.G"}));
    p.LoadShot(R);
    ASSERT_TRUE(p.FireAlong(0));
    ASSERT_TRUE(p.rt.StepUntil([&] { return p.board->tempAddScoreText != nullptr; }, 120));
    p.StepFrames(20);
    const Image gain = s.Take("survival-gain");
    // The gold "+80" above the cell the shot landed in.
    const Vector2 landed = p.board->GetBubblePosition(1, 4);
    EXPECT_GT(
        CountNear(gain, s.scene->layout, {landed.x, landed.y + 0.2f}, 0.4f, Color32{255, 226, 92, 255}, 60),
        30);

    p.TapButton("GameUI/TopBar/PauseBtn");
    p.StepFrames(40);
    const Image pause = s.Take("survival-pause");
    EXPECT_GT(CountNear(pause, s.scene->layout, {0, 0}, 0.3f, Color32{255, 248, 236, 255}, 40), 100);
    p.TapButton("GameUI/PauseUI/UI/Window/ResumeBtn");
    ASSERT_TRUE(p.WaitUntilReady());

    // The board cleared, with nothing left to hang on.
    p.Play(p.Grid({"....RR..."}));
    p.LoadShot(R);
    ASSERT_TRUE(p.FireAlong(0));
    p.StepFrames(90);
    const Image win = s.Take("survival-win");
    EXPECT_GT(CountNear(win, s.scene->layout, {0, 0}, 0.3f, Color32{255, 248, 236, 255}, 40), 100);
    p.Load("Survival");
    ASSERT_TRUE(p.WaitUntilReady());

    for (int shot = 0; shot < 40 && !p.board->IsGameOver(); ++shot) {
        ASSERT_TRUE(p.WaitUntilReady());
        p.LoadShot(shot % 2 ? G : Y);
        ASSERT_TRUE(p.FireAlong(-20));
    }
    ASSERT_TRUE(p.board->IsGameOver());
    p.StepFrames(60);
    const Image over = s.Take("survival-game-over");
    EXPECT_GT(CountNear(over, s.scene->layout, {0, 0}, 0.3f, Color32{255, 248, 236, 255}, 40), 100);
}

}  // namespace
}  // namespace zd

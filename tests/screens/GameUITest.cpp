/*
 * Checks the in-game display on the full puzzle scene: its labels follow the level and the board's
 * score, and its overlays appear only once they have been handed over. The harness builds the
 * scene and gives access to the display, the board and the runtime.
 */
#include "screens/GameUI.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/PuzzleBoard.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Label.h"
#include "screens/GameOverUILevel.h"
#include "screens/GameWinUILevel.h"
#include "screens/PauseUI.h"
#include "support/ExpectWiringError.h"
#include "support/PuzzleSceneHarness.h"

namespace zd {
namespace {
using test::PuzzleSceneHarness;

TEST(GameUITest, ShowsTheLevelBeingPlayedAndTheScore) {
    // Two levels, so that a label with a fixed text cannot pass.
    for (int level : {2, 4}) {
        PuzzleSceneHarness s;
        s.StartLevel(level);
        ASSERT_NE(s.hud.levelLabel, nullptr);
        EXPECT_EQ(s.rt.Find("level"), s.hud.levelLabel->GetGameObject())
            << "the display's label is the one found";
        EXPECT_EQ(s.hud.levelLabel->text, std::to_string(level));
        EXPECT_EQ(s.rt.Find("Score/Value"), s.hud.scoreLabel->GetGameObject());
        EXPECT_EQ(s.hud.scoreLabel->text, "0");
        s.board->SetScore(1250);
        EXPECT_EQ(s.hud.scoreLabel->text, "1250");
    }
}

TEST(GameUITest, ShowsOnlyAStoredOverlay) {
    PuzzleSceneHarness s;
    // Nothing has been stored yet, so both calls must leave the overlays hidden.
    s.hud.gameUI->ShowGameWinUI();
    s.hud.gameUI->ShowGameOverUI();
    EXPECT_FALSE(s.hud.gameWinUI->ui->ActiveSelf());
    EXPECT_FALSE(s.hud.gameOverUI->ui->ActiveSelf());

    // The overlay is handed over through the board and must reach the display; the win overlay is
    // still not stored and stays hidden.
    s.board->SetGameOverUI(s.hud.gameOverUI);
    s.hud.gameUI->ShowGameWinUI();
    s.hud.gameUI->ShowGameOverUI();
    EXPECT_FALSE(s.hud.gameWinUI->ui->ActiveSelf());
    EXPECT_TRUE(s.hud.gameOverUI->ui->ActiveSelf());
}

TEST(GameUITest, WithoutAPauseOverlayThePauseButtonDoesNotPause) {
    PuzzleSceneHarness s;
    ASSERT_TRUE(s.WaitUntilReady());
    s.hud.gameUI->pauseUI = nullptr;
    test::ExpectWiringError wiring;
    Log::Capture log;
    s.Tap("TopBar/PauseBtn");
    // Pausing anyway would stop game time with no overlay from which to resume.
    EXPECT_EQ(s.rt.time.timeScale, 1);
    EXPECT_FALSE(s.board->IsGamePaused());
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace zd

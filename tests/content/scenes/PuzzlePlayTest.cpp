// The shipped puzzle levels played through, end to end: the real scene loaded by name on a
// headless runtime, the shipped catalogue, preferences in memory, fingers on the window.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "board/Bubble.h"
#include "board/PuzzleBoard.h"
#include "bot/ShotPlanner.h"
#include "input/AimController.h"
#include "input/PlayerController.h"
#include "levels/LevelLoader.h"
#include "persistence/Prefs.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"
#include "screens/GameOverUILevel.h"
#include "screens/GameWinUILevel.h"
#include "screens/PauseUI.h"
#include "support/PuzzleSceneHarness.h"

namespace zd {
namespace {
using test::PuzzleSceneHarness;

constexpr float kPi = 3.14159265f;

// Picks up the scene's objects again after a scene load.
void Refind(PuzzleSceneHarness& s) {
    s.board = s.rt.FindObjectOfType<PuzzleBoard>();
    s.cannon = s.rt.Find("Player");
    s.controller = s.rt.FindObjectOfType<PlayerController>();
    s.aim = s.rt.FindObjectOfType<AimController>();
}

// A finger tap on a button of the display (one window pixel per canvas unit at 576 x 1024).
void TapButton(PuzzleSceneHarness& s, GameObject* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->ActiveInHierarchy());
    const Rect r = RectTransform::Of(button)->CanvasRect();
    s.input.Tap({r.x + r.width / 2, r.y + r.height / 2});
    s.StepFrames(2);
}

// Aims along `degrees` with a finger three units out from the cannon and lifts it; steps until
// the shot has been placed. False when no shot flew.
bool FireAlong(PuzzleSceneHarness& s, float degrees) {
    const float rad = (degrees + 90) * kPi / 180;
    const Vector2 from = s.cannon->transform.Position().XY();
    return s.FireAt(from + Vector2{std::cos(rad), std::sin(rad)} * 3.0f);
}

TEST(PuzzlePlayTest, TheFirstLevelIsWonByAimedShotsAndTheNextLevelFollows) {
    PuzzleSceneHarness s;
    ASSERT_NE(s.board, nullptr);
    LevelLoader* loader = LevelLoader::Instance();
    ASSERT_NE(loader, nullptr);
    ASSERT_EQ(loader->TotalLevels(), 100);
    ASSERT_TRUE(s.WaitUntilReady());
    EXPECT_EQ(loader->levelToStart, 1);
    const std::optional<LevelGrid> first = loader->LoadLevel(1, false);
    ASSERT_TRUE(first);
    ASSERT_EQ(s.board->GetBubbleTypes(), *first);
    ASSERT_FALSE(Prefs::Instance()->IsLevelUnlocked(2));

    auto won = [&] { return !s.journal.empty() && s.journal.back() == "BubblesFinished"; };
    ShotPlanner planner;
    int shots = 0;
    for (; shots < 60 && !won(); ++shots) {
        ASSERT_TRUE(s.rt.StepUntil([&] { return won() || s.board->CanShootBubble(); }, 600));
        if (won()) break;
        // The bot's choice, from the board's own flight and landing.
        const ShotPlanner::Shot aim = planner.Plan(*s.board, s.controller->maxPlayerRotation);
        ASSERT_TRUE(aim.found && aim.lands) << "no way to shoot, shot " << shots;
        ASSERT_TRUE(FireAlong(s, aim.angle)) << "shot " << shots;
        ASSERT_FALSE(s.board->IsGameOver()) << "shot " << shots;
    }
    ASSERT_TRUE(s.rt.StepUntil(won, 600)) << shots << " shots, board left:\n"
                                          << testing::PrintToString(s.Picture());
    EXPECT_TRUE(Prefs::Instance()->IsLevelUnlocked(2));
    EXPECT_FALSE(Prefs::Instance()->IsLevelUnlocked(3));

    auto* win = s.rt.FindObjectOfType<GameWinUILevel>(true);
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(s.rt.StepUntil([&] { return win->ui->ActiveInHierarchy(); }, 600));
    s.StepFrames(60);  // the window slides in
    TapButton(s, win->ui->Find("Window/NextLevelBtn"));
    s.StepFrames(2);

    Refind(s);
    ASSERT_NE(s.board, nullptr);
    ASSERT_TRUE(s.WaitUntilReady());
    EXPECT_EQ(LevelLoader::Instance()->levelToStart, 2);
    const std::optional<LevelGrid> second = LevelLoader::Instance()->LoadLevel(2, false);
    ASSERT_TRUE(second);
    EXPECT_EQ(s.board->GetBubbleTypes(), *second);
    EXPECT_NE(*second, *first);
    EXPECT_FALSE(s.rt.FindObjectOfType<GameWinUILevel>(true)->ui->ActiveInHierarchy());
}

TEST(PuzzlePlayTest, ALostLevelIsRetriedFromItsStart) {
    PuzzleSceneHarness s;
    ASSERT_TRUE(s.WaitUntilReady());
    const LevelGrid start = s.board->GetBubbleTypes();

    // Straight up, in two colours the level has not got, so nothing bursts and the column grows
    // (with the rows lowered every few misses) until it reaches the last row.
    constexpr int Y = 1, G = 2;
    int shots = 0;
    for (; shots < 12 && !s.board->IsGameOver(); ++shots) {
        ASSERT_TRUE(s.WaitUntilReady()) << "shot " << shots;
        s.LoadShot(shots % 2 ? G : Y);
        ASSERT_TRUE(FireAlong(s, 0)) << "shot " << shots;
    }
    ASSERT_TRUE(s.board->IsGameOver()) << shots << " shots";
    EXPECT_EQ(s.journal.back(), "GameOver");

    auto* over = s.rt.FindObjectOfType<GameOverUILevel>(true);
    ASSERT_NE(over, nullptr);
    ASSERT_TRUE(s.rt.StepUntil([&] { return over->ui->ActiveInHierarchy(); }, 600));
    s.StepFrames(60);
    TapButton(s, over->ui->Find("Window/RetryBtn"));
    s.StepFrames(2);

    Refind(s);
    ASSERT_NE(s.board, nullptr);
    ASSERT_TRUE(s.WaitUntilReady());
    EXPECT_FALSE(s.board->IsGameOver());
    EXPECT_EQ(LevelLoader::Instance()->levelToStart, 1);
    EXPECT_EQ(s.board->GetBubbleTypes(), start);
    EXPECT_FALSE(s.rt.FindObjectOfType<GameOverUILevel>(true)->ui->ActiveInHierarchy());
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST(PuzzlePlayTest, PauseStopsGameTimeUntilTheResumedOverlayHasGone) {
    PuzzleSceneHarness s;
    ASSERT_TRUE(s.WaitUntilReady());
    auto* pause = s.rt.FindObjectOfType<PauseUI>(true);
    ASSERT_NE(pause, nullptr);

    TapButton(s, s.rt.Find("GameUI/TopBar/PauseBtn"));
    EXPECT_TRUE(pause->ui->ActiveInHierarchy());
    EXPECT_TRUE(s.board->IsGamePaused());
    EXPECT_EQ(Time::TimeScale(), 0);
    const double paused = Time::GameTime(), real = Time::RealTime();
    s.StepFrames(180);
    EXPECT_EQ(Time::GameTime(), paused);
    EXPECT_NEAR(Time::RealTime() - real, 3.0, 0.05);
    EXPECT_EQ(Time::TimeScale(), 0);

    // A finger on the board under the overlay does not turn the cannon.
    const float angle = s.cannon->transform.Rotation();
    s.Press({-2, 0});
    s.Release({-2, 0});
    EXPECT_EQ(s.cannon->transform.Rotation(), angle);
    EXPECT_FALSE(s.board->PlayerBubble()->IsMoving);

    TapButton(s, pause->ui->Find("Window/ResumeBtn"));
    // Still paused while the window slides out.
    EXPECT_TRUE(pause->ui->ActiveInHierarchy());
    EXPECT_EQ(Time::GameTime(), paused);
    ASSERT_TRUE(s.rt.StepUntil([&] { return !pause->ui->ActiveInHierarchy(); }, 300));
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(s.board->IsGamePaused());
    const double resumed = Time::GameTime();
    s.StepFrames(60);
    EXPECT_NEAR(Time::GameTime() - resumed, 1.0, 0.05);
    ASSERT_TRUE(s.WaitUntilReady(10));
}

}  // namespace
}  // namespace zd

/*
 * Plays the level-based rules in a full puzzle scene: loading the chosen level, counting moves
 * until the board is lowered, and what winning, losing and pausing lead to. The fixture builds the
 * scene with the options given, and the tests then fire shots or raise the board's MoveMade event
 * by hand. Results are read from the board, the rules' counter, the overlays, the played sounds
 * and the active scene. WinTheLevel and LoseTheLevel bring a scene to its end and need a board
 * still in play.
 */
#include "modes/LevelManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Bubble.h"
#include "levels/LevelLoader.h"
#include "persistence/Prefs.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "screens/GameOverUILevel.h"
#include "screens/GameUI.h"
#include "screens/GameWinUILevel.h"
#include "screens/PauseUI.h"
#include "support/PuzzleSceneFixture.h"

namespace zd {
namespace {
using test::BoardFixture;
using test::PuzzleSceneFixture;
using test::PuzzleSceneOptions;
using ::testing::Contains;
using ::testing::ElementsAre;
using MoveType = BubbleShooterBase::MoveType;

constexpr const char* kNextLevelBtn = "GameWinUI/UI/Window/NextLevelBtn";
constexpr const char* kRetryBtn = "GameOverUI/UI/Window/RetryBtn";

// Bursts the level "0 0" (the shot completes the group) and steps until the win overlay is up.
void WinTheLevel(PuzzleSceneFixture& s) {
    ASSERT_TRUE(s.f.Load({"0 0"}));
    // The new 0 lands beside those at (0, 0) and (0, 1) and makes three; once they burst, the
    // board is empty and the level won.
    s.f.ShootFrom(s.f.Centre(0, 2), 0);
    ASSERT_TRUE(
        s.f.rt.StepUntil([&] { return s.hud.gameWinUI->ui->ActiveSelf(); }, 120, BoardFixture::kFixedStep));
    s.StepSeconds(1);  // slid in
}

// A column down to row 10 and a shot that lands below it, in the last row in play.
void LoseTheLevel(PuzzleSceneFixture& s) {
    // Eleven rows fill 0 to 10, which leaves row 11 as the last of twelve. The shot has type 1, so
    // it cannot burst the column of 0 and has to stay there.
    ASSERT_TRUE(s.f.Load({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    s.f.ShootFrom(s.f.Centre(11, 0), 1);
    s.f.rt.Step(BoardFixture::kFixedStep);
    ASSERT_TRUE(s.f.board->IsGameOver());
}

TEST(LevelManagerTest, SceneStartReadsTheSettingAndLoadsTheChosenLevel) {
    struct Case {
        int levelToStart;
        bool loaded;
        std::string topRow;
    };
    const Case cases[] = {
        {2, true, "1 1 0 . . . . . ."},
        {4, true, "2 2 3 . . . . . ."},
        {5, false, ""},  // past the last level
        {0, false, ""},  // none chosen
    };
    for (const Case& c : cases) {
        // The level is loaded while the fixture is being constructed, so the capture has to exist
        // before it.
        Log::Capture log;
        PuzzleSceneFixture s({.shiftBubblesAfter = 4, .levelToStart = c.levelToStart});
        EXPECT_EQ(log.Contains("there is no level " + std::to_string(c.levelToStart) +
                               "; the catalogue has levels 1 to 4"),
                  !c.loaded)
            << "level " << c.levelToStart;
        EXPECT_EQ(s.rules->shiftBubblesDownAfterMoves, 4);
        EXPECT_EQ(s.rules->movesCounter, 0);
        EXPECT_EQ(s.f.board->CanShootBubble(), c.loaded) << "level " << c.levelToStart;
        if (c.loaded) {
            EXPECT_EQ(s.f.Picture()[0], c.topRow) << "level " << c.levelToStart;
        }
    }
}

TEST(LevelManagerTest, AnEmptyCatalogueIsLoggedAndLeavesTheBoardEmpty) {
    Log::Capture log;
    PuzzleSceneFixture s({.levelToStart = 1, .levels = {}});
    EXPECT_FALSE(s.f.board->CanShootBubble());
    EXPECT_TRUE(log.Contains("the level catalogue is missing or has no levels"));
}

TEST(LevelManagerTest, CountsEveryMoveAndLowersOnlyOnAMissOnceTheCountIsReached) {
    struct Case {
        int shiftBubblesAfter;
        std::string moves;           // S successful, U unsuccessful
        std::vector<int> loweredAt;  // 1-based move numbers
        int counterAfter;
    };
    // Trace of {3, "UUSUUU"}: the count goes 1, 2, 3, but move 3 is a success and does not lower.
    // Move 4 makes it 4, a miss at or above 3, so the board is lowered and the count starts again
    // at 0; moves 5 and 6 leave 2. With a limit of 0 a miss always lowers, a success still does
    // not.
    const Case cases[] = {
        {5, "UUUUU", {5}, 0},  {5, "SSSSSU", {6}, 0},    {5, "SSSSSUU", {6}, 1},
        {5, "SSSSSSS", {}, 7},  // a successful move never lowers, however high the count
        {3, "UUSUUU", {4}, 2}, {1, "UUU", {1, 2, 3}, 0}, {0, "SU", {2}, 0},
    };
    for (const Case& c : cases) {
        PuzzleSceneFixture s({.shiftBubblesAfter = c.shiftBubblesAfter});
        std::vector<int> loweredAt;
        for (size_t k = 0; k < c.moves.size(); ++k) {
            // Lowering the board takes one row out of play, so a drop by exactly one identifies
            // the move that caused it.
            const int rowsBefore = s.f.board->numberOfRows;
            s.f.board->MoveMade.Raise(c.moves[k] == 'S' ? MoveType::SUCCESSFUL : MoveType::UNSUCCESSFUL);
            if (s.f.board->numberOfRows == rowsBefore - 1) loweredAt.push_back(static_cast<int>(k) + 1);
        }
        EXPECT_EQ(loweredAt, c.loweredAt) << c.shiftBubblesAfter << " " << c.moves;
        EXPECT_EQ(s.rules->movesCounter, c.counterAfter) << c.shiftBubblesAfter << " " << c.moves;
        EXPECT_FALSE(s.f.board->IsGameOver());
    }
}

TEST(LevelManagerTest, RealShotsCountButAShotThatEndsTheGameDoesNot) {
    {
        PuzzleSceneFixture s({.shiftBubblesAfter = 1});
        ASSERT_TRUE(s.f.Load({"0 . . 1"}));
        s.f.ShootFrom(s.f.Centre(0, 1), 2);  // beside (0, 0): a miss
        ASSERT_THAT(s.f.journal, ElementsAre("MoveMade(UNSUCCESSFUL)"));
        EXPECT_EQ(s.f.board->numberOfRows, 11) << "lowered inside the snap";
        EXPECT_EQ(s.rules->movesCounter, 0);
    }
    {
        PuzzleSceneFixture s({.shiftBubblesAfter = 1});
        LoseTheLevel(s);
        // The losing shot raises GameOver and no MoveMade. With a limit of 1 it would otherwise
        // count as a miss and lower a board that is already lost.
        EXPECT_THAT(s.f.journal, ElementsAre("GameOver"));
        EXPECT_EQ(s.rules->movesCounter, 0);
        EXPECT_EQ(s.f.board->numberOfRows, 12);
    }
}

TEST(LevelManagerTest, WinningUnlocksTheNextLevelAndTheButtonLeadsOn) {
    struct Case {
        int levelToStart;
        bool unlocksNext;
        std::string scene;
        int levelAfter;
    };
    // The catalogue has four levels. After level 3 the button goes on to 4; after level 4 there is
    // nothing to unlock, and the chosen level stays 4.
    const Case cases[] = {
        {3, true, "LevelBased", 4}, {4, false, "LevelSelection", 4},  // the last level
    };
    for (const Case& c : cases) {
        PuzzleSceneFixture s({.levelToStart = c.levelToStart});
        WinTheLevel(s);
        EXPECT_EQ(Prefs::Instance()->IsLevelUnlocked(c.levelToStart + 1), c.unlocksNext) << c.levelToStart;
        EXPECT_EQ(s.hud.gameUI->gameWinUI, s.hud.gameWinUI);
        EXPECT_THAT(s.TakePlayed(), Contains("win"));

        // Starts after the win, so the check below covers just the tap and the scene change.
        Log::Capture log;
        s.Tap(kNextLevelBtn);
        EXPECT_THAT(s.TakePlayed(), ElementsAre("button"));
        EXPECT_EQ(s.SceneAfterAFrame(), c.scene) << c.levelToStart;
        EXPECT_TRUE(log.Errors().empty()) << c.levelToStart;
        EXPECT_EQ(LevelLoader::Instance()->levelToStart, c.levelAfter);
    }
}

TEST(LevelManagerTest, LosingShowsTheGameOverOverlayWhoseRetryPlaysTheSameLevelAgain) {
    PuzzleSceneFixture s;
    LoseTheLevel(s);
    EXPECT_EQ(s.hud.gameUI->gameOverUI, s.hud.gameOverUI);
    // The losing step itself does not show the overlay; it appears within the next 0.1 s.
    EXPECT_FALSE(s.hud.gameOverUI->ui->ActiveSelf());
    s.StepSeconds(0.1f);
    EXPECT_TRUE(s.hud.gameOverUI->ui->ActiveSelf());
    s.StepSeconds(1);  // the overlay has slid in

    // Empties the list of played sounds, so that the next one holds nothing but the sound of the
    // tap.
    s.TakePlayed();
    s.Tap(kRetryBtn);
    EXPECT_THAT(s.TakePlayed(), ElementsAre("button"));
    EXPECT_EQ(s.SceneAfterAFrame(), "LevelBased");
    EXPECT_EQ(LevelLoader::Instance()->levelToStart, 3);
}

TEST(LevelManagerTest, OnlyAPauseBindsThePauseOverlaysRestart) {
    PuzzleSceneFixture s;
    Button* restart = s.hud.pauseUI->restartBtn;
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(restart->onClick.ListenerCount(), 0u);
    // The first pause binds the button and the second must replace that binding. If bindings added
    // up, one tap would ask for the restart twice.
    s.f.board->PauseGame(false);
    s.f.board->ResumeGame(false);
    s.f.board->PauseGame(false);
    EXPECT_EQ(restart->onClick.ListenerCount(), 1u) << "each pause replaces the binding";
    s.f.board->ResumeGame(false);
    EXPECT_EQ(restart->onClick.ListenerCount(), 1u);
    restart->onClick.Invoke();
    EXPECT_EQ(s.SceneAfterAFrame(), "LevelBased");
}

TEST(LevelManagerTest, FollowsTheBoardOnlyWhileEnabled) {
    PuzzleSceneFixture s({.shiftBubblesAfter = 2});
    s.rules->SetEnabled(false);
    // Four misses are twice the limit of 2, so a rules object that still listened would have
    // lowered the board.
    for (int k = 0; k < 4; ++k) s.f.board->MoveMade.Raise(MoveType::UNSUCCESSFUL);
    EXPECT_EQ(s.rules->movesCounter, 0);
    EXPECT_EQ(s.f.board->numberOfRows, 12);

    // Switching on twice must leave one subscription. With two, the single miss below would count
    // as 2 and lower the board at once.
    s.rules->SetEnabled(true);
    s.rules->SetEnabled(false);
    s.rules->SetEnabled(true);
    s.f.board->MoveMade.Raise(MoveType::UNSUCCESSFUL);
    EXPECT_EQ(s.rules->movesCounter, 1) << "attached once";
    s.f.board->MoveMade.Raise(MoveType::UNSUCCESSFUL);
    EXPECT_EQ(s.f.board->numberOfRows, 11);
}

}  // namespace
}  // namespace zd

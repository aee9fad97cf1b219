/*
 * Drives the level rules through a whole puzzle scene, built anew by the harness for each case.
 * The tests either play real shots on a small grid or raise the board's MoveMade event directly,
 * then read the effect from the move counter, the board's row count, the overlays and the scene
 * that follows. The chosen level travels through the shared LevelLoader instance: StartLevel takes
 * it as input, and the overlay buttons leave the next choice in levelToStart. WinTheLevel and
 * LoseTheLevel bring the scene to its two endings, and the tests of the overlays start from there.
 */
#include "modes/LevelManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/Bubble.h"
#include "content/data/GameSettings.h"
#include "levels/LevelLoader.h"
#include "persistence/Prefs.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "screens/GameOverUILevel.h"
#include "screens/GameUI.h"
#include "screens/GameWinUILevel.h"
#include "screens/PauseUI.h"
#include "support/PuzzleSceneHarness.h"
#include "support/ScratchFolder.h"

namespace zd {
namespace {
using test::PuzzleSceneHarness;
using test::RowsOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using MoveType = PuzzleBoard::MoveType;

constexpr const char* kNextLevelBtn = "GameWinUI/UI/Window/NextLevelBtn";
constexpr const char* kRetryBtn = "GameOverUI/UI/Window/RetryBtn";

// Bursts the level "RR" (the shot completes the group) and steps until the win overlay is up.
void WinTheLevel(PuzzleSceneHarness& s) {
    // A failed ASSERT here returns from this helper and not from the test that called it, so the
    // caller runs on with the failure recorded.
    ASSERT_TRUE(s.Play(s.Grid({"RR"})));
    // The pair lies in columns 0 and 1, so (0, 2) is the free cell beside it. Colour 0 matches "R"
    // and makes the group three.
    s.ShootFrom(s.Centre(0, 2), 0);
    ASSERT_TRUE(s.rt.StepUntil([&] { return s.hud.gameWinUI->ui->ActiveSelf(); }, 150));
    // The overlay becomes active before it has finished moving, so a tap on one of its buttons has
    // to wait.
    s.StepSeconds(1);  // slid in
}

// A column down to row 10 and a shot that lands below it, in the last row in play.
void LoseTheLevel(PuzzleSceneHarness& s) {
    // Eleven strings fill rows 0 to 10, which leaves row 11 as the last of the 12 rows. The shot
    // has colour 1, so it does not burst the red column and stays where it lands.
    ASSERT_TRUE(s.Play(s.Grid({"R", "R", "R", "R", "R", "R", "R", "R", "R", "R", "R"})));
    s.ShootFrom(s.Centre(11, 0), 1);
    s.rt.Step(test::TestRuntime::kFrame);
    ASSERT_TRUE(s.board->IsGameOver());
}

TEST(LevelManagerTest, SceneStartReadsTheSettingAndLoadsTheChosenLevel) {
    struct Case {
        int levelToStart;
        int levelPlayed;  // 0: none, the board stays empty
    };
    constexpr int kLast = -1, kPastLast = -2;  // of the game's catalogue
    const Case cases[] = {
        {2, 2}, {kLast, kLast}, {kPastLast, 0}, {0, 1},  // none chosen: a direct start plays level 1
    };
    for (Case c : cases) {
        PuzzleSceneHarness s;
        const int last = LevelLoader::Instance()->TotalLevels();
        // Keeps the case of level 2 apart from the last level.
        ASSERT_GT(last, 2);
        if (c.levelToStart == kLast) c.levelToStart = c.levelPlayed = last;
        if (c.levelToStart == kPastLast) c.levelToStart = last + 1;
        Log::Capture log;
        s.StartLevel(c.levelToStart);
        // Compared as a pair of booleans, so the message must appear for the level past the end
        // and must be absent for the others. Level 0 is absent too: it falls back to level 1
        // without a complaint.
        EXPECT_EQ(log.Contains("there is no level " + std::to_string(c.levelToStart) +
                               "; the catalogue has levels 1 to " + std::to_string(last)),
                  c.levelPlayed == 0)
            << "level " << c.levelToStart;
        EXPECT_EQ(s.rules->shiftBubblesDownAfterMoves, GameSettings()->shiftBubblesAfter);
        EXPECT_EQ(s.rules->movesCounter, 0);
        // A board without a level does not become ready, so false is the expected answer for the
        // level past the end.
        EXPECT_EQ(s.WaitUntilReady(), c.levelPlayed != 0) << "level " << c.levelToStart;
        if (c.levelPlayed != 0) {
            EXPECT_EQ(s.Picture(), RowsOf(*LevelLoader::Instance()->LoadLevel(c.levelPlayed, false)))
                << "level " << c.levelToStart;
        }
    }
}

TEST(LevelManagerTest, AnEmptyCatalogueIsLoggedAndLeavesTheBoardEmpty) {
    test::ScratchFolder empty;
    // The capture has to exist before the harness, since the scene already starts while the
    // harness is being constructed.
    Log::Capture log;
    // The callback replaces the Resources service with one that looks in an empty folder, so the
    // loader finds no catalogue.
    PuzzleSceneHarness s(576, 1024, 1, nullptr, [&](Runtime& r) {
        r.SetService<Resources>(std::make_shared<Resources>(empty.Path()));
    });
    EXPECT_FALSE(s.WaitUntilReady());
    EXPECT_TRUE(log.Contains("the level catalogue is missing or has no levels"));
}

TEST(LevelManagerTest, CountsEveryMoveAndLowersOnlyOnAMissOnceTheCountIsReached) {
    struct Case {
        int shiftBubblesAfter;
        std::string moves;           // S successful, U unsuccessful
        std::vector<int> loweredAt;  // 1-based move numbers
        int counterAfter;
    };
    // The move itself is counted before the comparison. With 3 and "UUSUUU" the third move brings
    // the count to 3 but is successful; the fourth makes it 4 and misses, so the board is lowered
    // and the count returns to 0. The last two misses leave it at 2.
    const Case cases[] = {
        {5, "UUUUU", {5}, 0},  {5, "SSSSSU", {6}, 0},    {5, "SSSSSUU", {6}, 1},
        {5, "SSSSSSS", {}, 7},  // a successful move never lowers, however high the count
        {3, "UUSUUU", {4}, 2}, {1, "UUU", {1, 2, 3}, 0}, {0, "SU", {2}, 0},
    };
    for (const Case& c : cases) {
        PuzzleSceneHarness s;
        s.rules->shiftBubblesDownAfterMoves = c.shiftBubblesAfter;
        std::vector<int> loweredAt;
        for (size_t k = 0; k < c.moves.size(); ++k) {
            const int rowsBefore = s.board->numberOfRows;
            // Raising the event stands in for a shot, so the sequence of hits and misses does not
            // depend on what lies on the board.
            s.board->MoveMade.Raise(c.moves[k] == 'S' ? MoveType::SUCCESSFUL : MoveType::UNSUCCESSFUL);
            // Lowering takes one row out of play, so it shows as numberOfRows falling by exactly
            // one within the event.
            if (s.board->numberOfRows == rowsBefore - 1) loweredAt.push_back(static_cast<int>(k) + 1);
        }
        EXPECT_EQ(loweredAt, c.loweredAt) << c.shiftBubblesAfter << " " << c.moves;
        EXPECT_EQ(s.rules->movesCounter, c.counterAfter) << c.shiftBubblesAfter << " " << c.moves;
        EXPECT_FALSE(s.board->IsGameOver());
    }
}

TEST(LevelManagerTest, RealShotsCountButAShotThatEndsTheGameDoesNot) {
    {
        PuzzleSceneHarness s;
        // With a setting of 1 the first counted miss lowers the board at once, which makes
        // counting visible in the row count.
        s.rules->shiftBubblesDownAfterMoves = 1;
        ASSERT_TRUE(s.Play(s.Grid({"R..Y"})));
        s.ShootFrom(s.Centre(0, 1), 2);  // beside (0, 0): a miss
        ASSERT_THAT(s.journal, ElementsAre("MoveMade(UNSUCCESSFUL)"));
        EXPECT_EQ(s.board->numberOfRows, 11) << "lowered inside the snap";
        EXPECT_EQ(s.rules->movesCounter, 0);
    }
    {
        PuzzleSceneHarness s;
        s.rules->shiftBubblesDownAfterMoves = 1;
        LoseTheLevel(s);
        EXPECT_THAT(s.journal, ElementsAre("GameOver"));
        EXPECT_EQ(s.rules->movesCounter, 0);
        // The row count is what decides this case. A counter of 0 would also follow from a counted
        // miss, because lowering resets it, but then only 11 rows would remain.
        EXPECT_EQ(s.board->numberOfRows, 12);
    }
}

TEST(LevelManagerTest, WinningUnlocksTheNextLevelAndTheButtonLeadsOn) {
    struct Case {
        int levelToStart;
        bool unlocksNext;
        std::string scene;
        int levelAfter;
    };
    // From level 3 the button chooses level 4 and reloads the level scene. After the last level
    // there is nothing to unlock, so the button opens the selection and the chosen level stays as
    // it was.
    const Case cases[] = {
        {3, true, "LevelBased", 4}, {0, false, "LevelSelection", 0},  // 0: the last level
    };
    for (Case c : cases) {
        PuzzleSceneHarness s;
        if (c.levelToStart == 0) c.levelToStart = c.levelAfter = LevelLoader::Instance()->TotalLevels();
        s.StartLevel(c.levelToStart);
        s.WaitForMusic();
        WinTheLevel(s);
        EXPECT_EQ(Prefs::Instance()->IsLevelUnlocked(c.levelToStart + 1), c.unlocksNext) << c.levelToStart;
        EXPECT_EQ(s.hud.gameUI->gameWinUI, s.hud.gameWinUI);
        // Taking the played sounds also empties the list, so the check after the tap sees the
        // button's sound alone.
        EXPECT_THAT(s.TakePlayed(), Contains("Win"));

        Log::Capture log;
        s.Tap(kNextLevelBtn);
        EXPECT_THAT(s.TakePlayed(), ElementsAre("Button"));
        EXPECT_EQ(s.SceneAfterAFrame(), c.scene) << c.levelToStart;
        EXPECT_TRUE(log.Errors().empty()) << c.levelToStart;
        EXPECT_EQ(LevelLoader::Instance()->levelToStart, c.levelAfter);
    }
}

TEST(LevelManagerTest, LosingShowsTheGameOverOverlayWhoseRetryPlaysTheSameLevelAgain) {
    PuzzleSceneHarness s;
    s.StartLevel(3);
    s.WaitForMusic();
    LoseTheLevel(s);
    EXPECT_EQ(s.hud.gameUI->gameOverUI, s.hud.gameOverUI);
    // The overlay does not appear in the frame that ends the game. It follows within the next
    // tenth of a second.
    EXPECT_FALSE(s.hud.gameOverUI->ui->ActiveSelf());
    s.StepSeconds(0.1f);
    EXPECT_TRUE(s.hud.gameOverUI->ui->ActiveSelf());
    s.StepSeconds(1);  // the overlay has slid in

    // Drops the sounds of the lost game before the tap.
    s.TakePlayed();
    s.Tap(kRetryBtn);
    EXPECT_THAT(s.TakePlayed(), ElementsAre("Button"));
    EXPECT_EQ(s.SceneAfterAFrame(), "LevelBased");
    EXPECT_EQ(LevelLoader::Instance()->levelToStart, 3);
}

TEST(LevelManagerTest, OnlyAPauseBindsThePauseOverlaysRestart) {
    PuzzleSceneHarness s;
    ASSERT_TRUE(s.WaitUntilReady());
    Button* restart = s.hud.pauseUI->restartBtn;
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(restart->onClick.ListenerCount(), 1u) << "the intro holds the game with a pause";
    // Starts from an empty list, so a listener added by a move or by a resume would show up below.
    restart->onClick.RemoveAllListeners();
    s.board->MoveMade.Raise(MoveType::UNSUCCESSFUL);
    s.board->ResumeGame(false);
    EXPECT_EQ(restart->onClick.ListenerCount(), 0u);
    // Two pauses in a row must still leave one listener. If bindings piled up, one click would
    // restart the level more than once.
    s.board->PauseGame(false);
    s.board->ResumeGame(false);
    s.board->PauseGame(false);
    EXPECT_EQ(restart->onClick.ListenerCount(), 1u) << "each pause replaces the binding";
    s.board->ResumeGame(false);
    EXPECT_EQ(restart->onClick.ListenerCount(), 1u);
    restart->onClick.Invoke();
    EXPECT_EQ(s.SceneAfterAFrame(), "LevelBased");
}

TEST(LevelManagerTest, FollowsTheBoardOnlyWhileEnabled) {
    PuzzleSceneHarness s;
    s.rules->shiftBubblesDownAfterMoves = 2;
    s.rules->SetEnabled(false);
    // Four misses at a setting of 2 would lower the board twice if the rules were still listening.
    for (int k = 0; k < 4; ++k) s.board->MoveMade.Raise(MoveType::UNSUCCESSFUL);
    EXPECT_EQ(s.rules->movesCounter, 0);
    EXPECT_EQ(s.board->numberOfRows, 12);

    // Switching on, off and on again must not leave two subscriptions. With two, the single miss
    // below would count as 2, lower the board and reset the counter to 0 instead of leaving 1.
    s.rules->SetEnabled(true);
    s.rules->SetEnabled(false);
    s.rules->SetEnabled(true);
    s.board->MoveMade.Raise(MoveType::UNSUCCESSFUL);
    EXPECT_EQ(s.rules->movesCounter, 1) << "attached once";
    s.board->MoveMade.Raise(MoveType::UNSUCCESSFUL);
    EXPECT_EQ(s.board->numberOfRows, 11);
}

}  // namespace
}  // namespace zd

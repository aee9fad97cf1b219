// Level set-up, moving down and growing, pause, edit mode and the events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/Bubble.h"
#include "board/PuzzleBoard.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "platform/headless/RecordingAds.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "platform/ui/Label.h"
#include "screens/GameOverUI.h"
#include "screens/GameUI.h"
#include "screens/GameWinUI.h"
#include "shell/AdsManager.h"
#include "shell/AudioManager.h"
#include "support/BoardFixture.h"

namespace zd {
namespace {
using test::BoardFixture;
using test::BoardOptions;
using ::testing::Contains;
using ::testing::ElementsAre;

// Frames are stepped by the fixed step, so the frame counts below can be read as counts of fixed
// steps.
constexpr float kStep = BoardFixture::kFixedStep;

// CreateLevel puts the row count back to 12 before it refuses a grid of the wrong shape, and the
// refusal comes before anything else changes. Each case first lowers the board once: with 11 rows,
// and the first row and the ceiling 0.875 lower, both the restored count and any other reset would
// show.
TEST(BubbleShooterBaseLifecycleTest, ALevelOfTheWrongShapeIsRefusedAndChangesNothingButTheRowCount) {
    struct Case {
        const char* what;
        int rows;
        std::vector<int> rowLengths;  // by row index; others 9
    };
    const Case cases[] = {
        {"one row too few", 11, {}},
        {"one row too many", 13, {}},
        {"no rows", 0, {}},
        {"first row one short", 12, {8}},
        {"first row one long", 12, {10}},
        {"a later row one short", 12, {9, 9, 9, 9, 9, 8}},
        {"the last row empty", 12, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0}},
        {"a later row one long", 12, {9, 10}},
    };
    for (const Case& c : cases) {
        BoardFixture f;
        ASSERT_TRUE(f.Load({"RY", "G"}));
        f.board->ShiftBubblesDown();
        ASSERT_EQ(f.board->numberOfRows, 11);
        const auto picture = f.Picture();
        const float firstY = f.board->firstBubblePosition.y, ceilingY = f.ceiling->transform.Position().y;
        const int shot = f.Shot()->BubbleType(), next = f.board->NextBubble()->BubbleType();

        // Filled with type 3, which the loaded board does not have, so a cell written before the
        // refusal would show in the picture.
        LevelGrid grid(static_cast<size_t>(c.rows), std::vector<int>(9, 3));
        for (size_t i = 0; i < c.rowLengths.size() && i < grid.size(); ++i)
            grid[i].resize(c.rowLengths[i], 3);
        Log::Capture log;
        EXPECT_FALSE(f.board->CreateLevel(grid)) << c.what;
        EXPECT_THAT(log.Errors(), ElementsAre("INVALID LEVEL DATA PROVIDED.")) << c.what;
        EXPECT_EQ(f.board->numberOfRows, 12) << c.what;
        // Back to the count the picture was taken at, so that both pictures are made under the
        // same number of rows in play.
        f.board->numberOfRows = 11;
        EXPECT_EQ(f.Picture(), picture) << c.what;
        EXPECT_EQ(f.board->firstBubblePosition.y, firstY) << c.what;
        EXPECT_EQ(f.ceiling->transform.Position().y, ceilingY) << c.what;
        EXPECT_EQ(f.Shot()->BubbleType(), shot) << c.what;
        EXPECT_EQ(f.board->NextBubble()->BubbleType(), next) << c.what;
    }
}

// A null grid is turned away before the row count is restored, unlike a grid of the wrong shape:
// the count stays 11 and nothing is logged.
TEST(BubbleShooterBaseLifecycleTest, NoGridIsRefusedSilentlyAndLeavesEvenTheRowCount) {
    BoardFixture f;
    ASSERT_TRUE(f.Load({"R"}));
    f.board->ShiftBubblesDown();
    Log::Capture log;
    EXPECT_FALSE(f.board->CreateLevel(nullptr));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(f.board->numberOfRows, 11);
}

TEST(BubbleShooterBaseLifecycleTest, ANewLevelRestoresRowsHeightsCeilingOffsetCountersAndTheGame) {
    BoardFixture f;
    ASSERT_TRUE(f.Load({"R", "Y"}));
    // Leaves something to undo in several places: one move counted, two rows out of play (12 - 2 =
    // 10), and the row offset flipped by the new top row.
    f.ShootFrom(f.Centre(0, 4), 2);
    f.board->ShiftBubblesDown();
    f.board->ShiftBubblesDown();
    f.board->AddBubblesAtTop();
    ASSERT_EQ(f.board->numberOfRows, 10);
    ASSERT_EQ(f.board->TotalMovesCount(), 1);

    ASSERT_TRUE(f.Load({"B", "", "", "", "", "", "", "", "", "", "", "B"}));
    EXPECT_EQ(f.board->numberOfRows, 12);
    EXPECT_EQ(f.board->firstBubblePosition.y, 5);
    EXPECT_EQ(f.ceiling->transform.Position(), Vector3(0.25f, 6));
    EXPECT_EQ(f.board->GetBubblePosition(0, 0), Vector2(-4, 5)) << "row offset 0";
    EXPECT_EQ(f.board->GetBubbleAt(11, 0)->GetTransform().Position(), Vector3(f.Centre(11, 0)));
    EXPECT_EQ(f.board->TotalMovesCount(), 0);
    EXPECT_EQ(f.board->UnsuccessfulMovesCount(), 0);
    EXPECT_TRUE(f.board->CanShootBubble());
    EXPECT_FALSE(f.board->IsGameOver()) << "a bubble in the last row is not tested by set-up";
}

TEST(BubbleShooterBaseLifecycleTest, ANewLevelEndsWhatThePreviousLevelStillHadInMotion) {
    // As when the level editor ends a test play: edit mode, then the snapshot is built again.
    struct Case {
        const char* what;
        int framesAfterShot;
    };
    // framesAfterShot also picks how the shot is made. 10 fires it from the cannon. 0 and 12 land
    // a red beside the two reds, so that they burst and the green below falls. 200 is only a
    // marker: a yellow shot is landed, which makes no group of three, and a single frame is
    // stepped.
    const Case cases[] = {{"during the flight", 10},
                          {"during the bursts", 0},
                          {"during the falls", 12},
                          {"during the reload", 200}};
    for (const Case& c : cases) {
        BoardFixture f;
        const std::initializer_list<std::string_view> snapshot = {"RR.Y", "G", "", "", "", "", "B"};
        ASSERT_TRUE(f.Load(snapshot));
        if (c.framesAfterShot == 10) {
            f.LoadShot(0);
            f.cannon->transform.localRotation = 5;
            f.board->ShootBubble();
        } else {
            f.ShootFrom(f.Centre(0, 2), c.framesAfterShot == 200 ? 1 : 0);
        }
        f.rt.StepFrames(c.framesAfterShot == 200 ? 1 : c.framesAfterShot, kStep);
        // Events up to here belong to the old level. If the count grows afterwards, a left-over
        // step of that level has reported into the new one.
        const size_t events = f.journal.size();

        f.board->SetEditMode(true);
        ASSERT_TRUE(f.board->CreateLevel(f.Grid(snapshot)));
        // Three seconds give left-over steps time to show: elsewhere in these tests 0.5 seconds is
        // enough for falls to end, and 0.32 for the reload.
        f.StepSeconds(3, kStep);
        const LevelGrid expected = f.Grid(snapshot);
        EXPECT_EQ(f.board->GetBubbleTypes(), expected) << c.what;
        EXPECT_EQ(f.journal.size(), events) << c.what;
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 9; ++j) {
                // The right type alone is not enough: a bubble still falling, in another sorting
                // layer or out of place could have it too, so the flag, the layer and the place
                // are checked for all 108 cells.
                const Bubble* b = f.board->GetBubbleAt(i, j);
                EXPECT_FALSE(b->IsDropping()) << c.what;
                EXPECT_EQ(b->GetBubbleRenderer()->sortingLayerName, "Bubbles") << c.what;
                EXPECT_EQ(b->GetTransform().Position(), Vector3(f.Centre(i, j))) << c.what;
            }
        EXPECT_FALSE(f.Shot()->GetGameObject()->ActiveSelf()) << c.what << ": no shot in edit mode";
        EXPECT_FALSE(f.board->NextBubble()->GetGameObject()->ActiveSelf()) << c.what;

        f.board->SetEditMode(false);
        EXPECT_EQ(f.Shot()->GetTransform().Position(), f.playerSpawn->transform.Position()) << c.what;
        EXPECT_EQ(f.Shot()->GetTransform().Rotation(), 0) << c.what;
        f.board->ShootBubble();
        EXPECT_TRUE(f.Shot()->IsMoving) << c.what << ": the cannon fires again";
    }
}

// The end of the game is known at once, but its overlay comes a moment later. A level created in
// that gap must call off the overlay and the interstitial.
TEST(BubbleShooterBaseLifecycleTest, ANewLevelInTheMomentBeforeTheEndOverlayShowsNoOverlay) {
    for (const bool won : {false, true}) {
        BoardFixture f;
        if (won) {
            ASSERT_TRUE(f.Load({"RR"}));
            f.ShootFrom(f.Centre(0, 2), 0);
            ASSERT_TRUE(f.rt.StepUntil([&] { return f.journal.size() == 2; }, 40, kStep));
            ASSERT_EQ(f.journal.back(), "BubblesFinished");
        } else {
            ASSERT_TRUE(f.Load({"R", "R", "R", "R", "R", "R", "R", "R", "R", "R", "R"}));
            // Row 11 is the last row in play, so a yellow shot that stays there, below the reds of
            // column 0, loses the game.
            f.ShootFrom(f.Centre(11, 0), 1);
            f.rt.Step(kStep);
            ASSERT_TRUE(f.board->IsGameOver());
        }
        f.rt.Step(kStep);
        ASSERT_TRUE(f.board->CreateLevel(f.Grid({"YG"})));
        f.StepSeconds(1, kStep);
        EXPECT_FALSE(f.gameOverUI->ui->ActiveSelf()) << won;
        EXPECT_FALSE(f.gameWinUI->ui->ActiveSelf()) << won;
        EXPECT_EQ(f.adNetwork->interstitialLoads, 1) << "no interstitial was asked for: " << won;
    }
}

TEST(BubbleShooterBaseLifecycleTest, ALostShotThatEndsTheGameIsPutAwayHidden) {
    BoardFixture f;
    // Column 4 full down to row 10: a shot up it has no cell; the miss lowers the board.
    ASSERT_TRUE(f.Load({"....Y", "....Y", "....Y", "....Y", "....Y", "....Y", "....Y", "....Y", "....Y",
                        "....Y", "....Y", "....Y"}));
    // Lowers the board from inside the move. Row 10 becomes the last row in play, and the yellow
    // of column 4 is in it, so GameOver is raised while SnapBubble is still running.
    f.board->MoveMade.Subscribe([&](BubbleShooterBoard::MoveType t) {
        if (t == BubbleShooterBoard::MoveType::UNSUCCESSFUL) f.board->ShiftBubblesDown();
    });
    f.LoadShot(0);
    f.Shot()->GetTransform().SetPosition(f.Centre(2, 4));
    f.board->SnapBubble(f.Shot());
    EXPECT_THAT(f.journal, ElementsAre("MoveMade(UNSUCCESSFUL)", "GameOver"));
    EXPECT_EQ(f.Shot()->BubbleType(), -1);
    EXPECT_FALSE(f.Shot()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(f.Shot()->GetTransform().Position(), f.playerSpawn->transform.Position());
}

TEST(BubbleShooterBaseLifecycleTest, MovingDownKeepsTheBottomLineAndLosesWhenTheLastRowFills) {
    BoardFixture f;
    ASSERT_TRUE(f.Load({"RR", "Y", "", "", "", "", "", "", "", "G"}));  // (9, 0): third row from the bottom
    Bubble* low = f.board->GetBubbleAt(9, 0);
    const float lowY = low->GetTransform().Position().y;
    // A shift lowers the first row by 0.875 and takes one row off the bottom, so the lowest line
    // stands still: row 11 is at 5 - 11 x 0.875 = -4.625 before, and row 10 at 4.125 - 10 x 0.875
    // = -4.625 after.
    const float bottomLine = f.Centre(11, 0).y;
    f.audioDevice->Clear();

    f.board->ShiftBubblesDown();
    EXPECT_EQ(f.board->numberOfRows, 11);
    EXPECT_FLOAT_EQ(f.Centre(10, 0).y, bottomLine);
    EXPECT_FLOAT_EQ(low->GetTransform().Position().y, lowY - 0.875f);
    EXPECT_FLOAT_EQ(f.ceiling->transform.Position().y, 6 - 0.875f);
    EXPECT_THAT(f.audioDevice->Played(), ElementsAre("RowShift"));
    EXPECT_FALSE(f.board->IsGameOver());
    EXPECT_TRUE(f.journal.empty());

    f.board->ShiftBubblesDown();  // row 9 is now the last row in play
    EXPECT_TRUE(f.board->IsGameOver());
    EXPECT_THAT(f.journal, ElementsAre("GameOver"));
    EXPECT_FALSE(f.audio->musicSource->IsPlaying());
}

TEST(BubbleShooterBaseLifecycleTest, LoweringAnEmptyBoardToNoRowsNeverReadsOutsideTheGrid) {
    BoardFixture f({.rows = 3});
    ASSERT_TRUE(f.Load({}));
    // Five shifts on three rows: the count has to stop at 0 and not go on to -2. With no rows, a
    // last row worked out as rows - 1 would already lie outside the grid.
    for (int k = 0; k < 5; ++k) f.board->ShiftBubblesDown();
    EXPECT_EQ(f.board->numberOfRows, 0);
    EXPECT_FALSE(f.board->CheckForGameOver());
    EXPECT_TRUE(f.board->GetBubbleTypes().empty());
    f.LoadShot(1);
    f.board->SnapBubble(f.Shot());  // nowhere to land: the shot is lost
    EXPECT_THAT(f.journal, ElementsAre("MoveMade(UNSUCCESSFUL)"));
    f.board->AddBubblesAtTop();
    EXPECT_FALSE(f.board->IsGameOver());
}

TEST(BubbleShooterBaseLifecycleTest, ANewTopRowPushesEveryBubbleDownInPlaceWithColoursFromTheBoard) {
    BoardFixture f({.seed = 11});
    ASSERT_TRUE(f.Load({"Y.B", ".B"}));
    const Vector3 before = f.board->GetBubbleAt(1, 1)->GetTransform().Position();
    f.audioDevice->Clear();
    f.board->AddBubblesAtTop();
    EXPECT_EQ(f.Picture()[1], "Y.B......");
    EXPECT_EQ(f.Picture()[2], ".B.......");
    // The new row also flips the row offset, which is what keeps x the same: (1, 1) was at -4 + 1
    // + 0.5 = -2.5, and as (2, 1) it is again in a shifted row, at -2.5, while y goes from 4.125
    // to 3.25.
    const Vector3 after = f.board->GetBubbleAt(2, 1)->GetTransform().Position();
    EXPECT_FLOAT_EQ(after.x, before.x) << "same horizontal place";
    EXPECT_FLOAT_EQ(after.y, before.y - 0.875f);
    // Only yellow (1) and blue (3) are on the board, so the new row may hold no other type.
    for (int j = 0; j < 9; ++j) EXPECT_TRUE(f.Type(0, j) == 1 || f.Type(0, j) == 3) << j;
    EXPECT_THAT(f.audioDevice->Played(), ElementsAre("RowShift"));
    EXPECT_FALSE(f.board->IsGameOver());

    // The red in row 10 is pushed into row 11, the last one. Unlike set-up, a new top row does
    // test for the end of the game.
    ASSERT_TRUE(f.Load({"", "", "", "", "", "", "", "", "", "", "..R"}));
    f.board->AddBubblesAtTop();
    EXPECT_TRUE(f.board->IsGameOver());
    EXPECT_THAT(f.journal, ElementsAre("GameOver"));
}

// A new row takes its colours from those on the board; with none there, the row comes in empty.
TEST(BubbleShooterBaseLifecycleTest, ANewTopRowOnAnEmptyBoardStaysEmpty) {
    BoardFixture f;
    ASSERT_TRUE(f.Load({}));
    f.board->AddBubblesAtTop();
    EXPECT_EQ(f.Picture()[0], ".........");
}

TEST(BubbleShooterBaseLifecycleTest,
     PauseStopsFlightsBurstsFallsAndDelayedStepsAndOnlyTouchesMusicWhenAsked) {
    BoardFixture f;
    ASSERT_TRUE(f.Load({"RR.Y", "G"}));
    f.ShootFrom(f.Centre(0, 2), 0);
    // The argument tells whether the music is paused too. With false the game stops and the music
    // plays on.
    f.board->PauseGame(false);
    EXPECT_TRUE(f.board->IsGamePaused());
    EXPECT_THAT(f.journal, ElementsAre("MoveMade(SUCCESSFUL)", "GamePaused(true)"));
    f.rt.StepFrames(100, kStep);
    EXPECT_EQ(f.Picture()[0], "RRRY.....") << "no burst while paused";
    EXPECT_TRUE(f.audio->musicSource->IsPlaying());
    f.board->ResumeGame(false);
    EXPECT_FALSE(f.board->IsGamePaused());
    f.rt.StepFrames(12, kStep);
    EXPECT_EQ(f.Picture()[0], "...Y.....");
    // The green at (1, 0) hung from the reds at (0, 0) and (0, 1); once they have burst, nothing
    // holds it.
    Bubble* falling = f.board->GetBubbleAt(1, 0);
    ASSERT_TRUE(falling->IsDropping());

    f.board->PauseGame(true);
    const Vector3 held = falling->GetTransform().Position();
    f.rt.StepFrames(50, kStep);
    EXPECT_EQ(falling->GetTransform().Position(), held) << "no fall while paused";
    f.board->ResumeGame(true);
    ASSERT_TRUE(f.rt.StepUntil([&] { return !falling->IsDropping(); }, 30, kStep));

    // The reload waits on game time too, and so does a flight.
    f.rt.Step(kStep);
    f.board->PauseGame(false);
    f.rt.StepFrames(50, kStep);
    EXPECT_FALSE(f.board->CanShootBubble());
    f.board->ResumeGame(false);
    // Paused frames do not count towards the reload, so it still needs its time after the resume.
    f.StepSeconds(0.32f, kStep);
    ASSERT_TRUE(f.board->CanShootBubble());
    f.board->ShootBubble();
    f.rt.Step(kStep);
    f.board->PauseGame(false);
    const Vector3 flying = f.Shot()->GetTransform().Position();
    f.rt.StepFrames(20, kStep);
    EXPECT_EQ(f.Shot()->GetTransform().Position(), flying);
    EXPECT_TRUE(f.Shot()->IsMoving);

    // Of the four pauses and three resumes above, only one of each asked for the music, so the
    // device must have been told to pause once and to resume once.
    std::vector<std::string> music;
    for (const auto& e : f.audioDevice->Events())
        if (e.clip == "music" && (e.what == "pause" || e.what == "resume")) music.push_back(e.what);
    EXPECT_THAT(music, ElementsAre("pause", "resume"));
    EXPECT_THAT(f.journal, ElementsAre("MoveMade(SUCCESSFUL)", "GamePaused(true)", "GamePaused(false)",
                                       "GamePaused(true)", "GamePaused(false)", "GamePaused(true)",
                                       "GamePaused(false)", "GamePaused(true)"));
}

TEST(BubbleShooterBaseLifecycleTest, EditModeHidesTheCannonAndQueueAndLeavingItLoadsAFreshShot) {
    BoardFixture f;
    ASSERT_TRUE(f.Load({"R"}));
    f.board->SetEditMode(true);
    EXPECT_FALSE(f.cannon->ActiveSelf());
    EXPECT_FALSE(f.Shot()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(f.board->NextBubble()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(f.CountdownShown(), 3) << "only the first countdown bubble is hidden";

    // A level loaded in edit mode loads no shot: the hidden one keeps type 0 from the first board,
    // though no red is left. Leaving edit mode then draws from the new board, hence 1 or 2.
    ASSERT_TRUE(f.Load({"YY", "G"}));
    EXPECT_EQ(f.Picture()[0], "YY.......");
    EXPECT_FALSE(f.Shot()->GetGameObject()->ActiveSelf()) << "no shot is loaded in edit mode";
    EXPECT_EQ(f.Shot()->BubbleType(), 0);

    f.board->SetEditMode(false);
    EXPECT_TRUE(f.cannon->ActiveSelf());
    EXPECT_TRUE(f.Shot()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(f.Shot()->BubbleType() == 1 || f.Shot()->BubbleType() == 2);
    EXPECT_TRUE(f.board->NextBubble()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(f.CountdownShown(), 4);
}

TEST(BubbleShooterBaseLifecycleTest, EventHandlersRunInsideTheMoveAndAGameTheyEndLoadsNoShot) {
    BoardFixture f;
    ASSERT_TRUE(f.Load({"R", "", "", "", "", "", "", "", "", "", "Y"}));  // (10, 0)
    // The shift leaves 11 rows and makes row 10, with the yellow in it, the last one. The game is
    // thus over before the move that raised the event has finished, and the move must notice this
    // and load no further shot.
    f.board->MoveMade.Subscribe([&](BubbleShooterBoard::MoveType t) {
        if (t == BubbleShooterBoard::MoveType::UNSUCCESSFUL) f.board->ShiftBubblesDown();
    });
    f.ShootFrom(f.Centre(0, 5), 2);
    EXPECT_THAT(f.journal, ElementsAre("MoveMade(UNSUCCESSFUL)", "GameOver"));
    EXPECT_EQ(f.Shot()->BubbleType(), -1);
    EXPECT_EQ(f.Shot()->GetTransform().Position(), f.playerSpawn->transform.Position());
    f.StepSeconds(1);
    EXPECT_FALSE(f.board->CanShootBubble());
}

// Both calls make the bubbles fall; KillAllBubbles also gives them the game-over sprite. The cells
// become empty when the falls end, and no BubblesFinished is raised although the board is then
// clear.
TEST(BubbleShooterBaseLifecycleTest, ClearingByFallsDropsEveryBubbleWithoutAnEvent) {
    for (bool kill : {false, true}) {
        BoardFixture f;
        ASSERT_TRUE(f.Load({"RY", ".G"}));
        if (kill)
            f.board->KillAllBubbles();
        else
            f.board->DropAllBubbles();
        for (auto [i, j] : {std::pair{0, 0}, {0, 1}, {1, 1}}) {
            const Bubble* b = f.board->GetBubbleAt(i, j);
            EXPECT_TRUE(b->IsDropping());
            EXPECT_EQ(b->GetBubbleRenderer()->sprite == f.gameOverSprite, kill);
        }
        EXPECT_EQ(f.Type(0, 1), 1) << "the type stays until the fall ends";
        f.StepSeconds(0.5f);
        EXPECT_EQ(f.board->GetNumberOfBubblesOfType(-1), 12 * 9);
        EXPECT_TRUE(f.journal.empty());
    }
}

TEST(BubbleShooterBaseLifecycleTest, ShakingTheGridMovesItsHolderUntilToldToStop) {
    BoardFixture f;
    GameObject* holder = f.rt.Find("BubblesHolder");
    const Vector3 home = holder->transform.Position();
    bool shaking = true;
    // The condition is asked again while the shaking goes on, so it captures the flag by
    // reference, and the flag has to outlive the shake.
    f.board->ShakeBubblesUntil([&] { return shaking; });
    int moves = 0;
    Vector3 last = holder->transform.Position();
    for (int k = 0; k < 10; ++k) {
        f.rt.Step(kStep);
        const Vector3 now = holder->transform.Position();
        // Measured from home and not from the last place, so a shake that drifts away step by step
        // would fail. The 1e-6 allows for float rounding.
        EXPECT_LE(Vector3::Distance(now, home), 0.03f + 1e-6f);
        moves += now == last ? 0 : 1;
        last = now;
    }
    EXPECT_EQ(moves, 5) << "a new offset every second fixed step";
    shaking = false;
    // Two frames, since the shake acts only every second step; after them the holder must be
    // exactly home, not just near it.
    f.rt.StepFrames(2, kStep);
    EXPECT_EQ(holder->transform.Position(), home);
}

TEST(BubbleShooterBaseLifecycleTest, TheLevelNumberAndTheScoreAreShown) {
    BoardFixture f;  // the catalogue starts level 3
    EXPECT_EQ(f.levelLabel->text, "3");
    f.board->SetScore(120);
    EXPECT_EQ(f.board->Score(), 120);
    EXPECT_EQ(f.gameUI->scoreTxt->text, "120");
}

}  // namespace
}  // namespace zd

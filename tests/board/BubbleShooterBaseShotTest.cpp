// The shot's flight, the snap into the grid and the outcome of a move.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/Bubble.h"
#include "board/PuzzleBoard.h"
#include "platform/AudioSource.h"
#include "platform/headless/RecordingAds.h"
#include "screens/GameOverUI.h"
#include "shell/AudioManager.h"
#include "support/BoardFixture.h"

namespace zd {
namespace {
using test::BoardFixture;
using test::BoardOptions;
using ::testing::ElementsAre;

// 60 units per second in frames of one step of the flight (1/240 s): exactly a quarter unit
// per frame.
constexpr float kExactFrame = kShotStepSeconds;
constexpr BoardOptions kExact{.moveSpeed = 60};

TEST(BubbleShooterBaseShotTest, StraightUpIntoAnEmptyColumnStopsUnderTheCeiling) {
    BoardFixture f;
    ASSERT_TRUE(f.Load({"G"}));
    f.LoadShot(1);
    f.Fire(0);
    EXPECT_EQ(f.Type(0, 4), 1) << "x = 0 is column 4 of an unshifted row";
    EXPECT_EQ(f.board->TotalMovesCount(), 1);
    EXPECT_THAT(f.journal, ElementsAre("MoveMade(UNSUCCESSFUL)"));
}

TEST(BubbleShooterBaseShotTest, AShotExactlyOneWidthFromABubbleSnapsInThatFrame) {
    BoardFixture f(kExact);
    ASSERT_TRUE(f.Load({"....G"}));  // (0, 4) at (0, 5)
    f.rt.Step(kExactFrame);
    f.LoadShot(2);
    f.board->ShootBubble();  // the first quarter unit: y = -6.75
    // y = 4, one width below (0, 4), after 43 more frames.
    f.rt.StepFrames(42, kExactFrame);
    ASSERT_TRUE(f.Shot()->IsMoving);
    EXPECT_EQ(f.Shot()->GetTransform().Position(), Vector3(0, 3.75f));
    f.rt.Step(kExactFrame);
    EXPECT_FALSE(f.Shot()->IsMoving);
    EXPECT_EQ(f.Type(1, 4), 2) << "y = 4 is row 1 (shifted), x = 0 a tie between columns 3 and 4";
}

TEST(BubbleShooterBaseShotTest, AWallMirrorsTheAngleAndHoldsTheShotAgainstItsInnerEdge) {
    struct Case {
        float angle;
        float wallX;  // where the shot's centre rests against the wall
    };
    // A positive angle leans left. The walls' inner edges are at x = -4.5 and 5, so a shot of
    // radius 0.5 rests at -4 or 4.5.
    for (const Case c : {Case{30, -4.0f}, Case{-30, 4.5f}}) {
        BoardFixture f(kExact);
        ASSERT_TRUE(f.Load({}));
        f.rt.Step(kExactFrame);
        f.LoadShot(0);
        f.cannon->transform.localRotation = c.angle;
        f.board->ShootBubble();
        Transform& t = f.Shot()->GetTransform();
        // The rotation changes in the very frame of the rebound, so the stepping ends while the
        // shot still rests against the wall and its x can be checked.
        ASSERT_TRUE(f.rt.StepUntil([&] { return t.Rotation() != c.angle; }, 200, kExactFrame));
        EXPECT_FLOAT_EQ(t.Rotation(), -c.angle);
        EXPECT_FLOAT_EQ(t.Position().x, c.wallX);
        f.rt.Step(kExactFrame);
        EXPECT_EQ(c.angle > 0, t.Position().x > c.wallX) << "it leaves the wall the other way";
    }
}

TEST(BubbleShooterBaseShotTest, AShotTouchingBothWallsInOneFrameIsPutAgainstTheLeftOne) {
    BoardFixture f(kExact);
    ASSERT_TRUE(f.Load({}));
    f.rt.Step(kExactFrame);
    // The right wall's inner edge moved to x = -4, half a bubble from the left one's (-4.5).
    f.rightWall->transform.SetPosition(f.rightWall->transform.Position() - Vector3{9, 0, 0});
    f.LoadShot(0);
    // Centred here the shot spans x = -4.75 to -3.75 and overlaps both inner edges.
    f.Shot()->GetTransform().SetPosition({-4.25f, -7});
    f.cannon->transform.localRotation = 30;
    f.board->ShootBubble();
    EXPECT_FLOAT_EQ(f.Shot()->GetTransform().Position().x, -4.0f);
    // The angle is mirrored once, from 30 to -30. Handling both walls in the same frame would
    // mirror it twice and give 30 again.
    EXPECT_FLOAT_EQ(f.Shot()->GetTransform().Rotation(), -30);
}

TEST(BubbleShooterBaseShotTest, AShotThatPassesTheCeilingInOneFrameIsHeldUnderItAndLandsInRowZero) {
    // Long frames carry the shot past the ceiling's edge by more than half a row.
    for (const float frame : {0.06f, 0.058f, 0.055f}) {
        BoardFixture f;
        ASSERT_TRUE(f.Load({"........G"}));
        f.rt.Step(frame);
        f.LoadShot(1);
        f.board->ShootBubble();
        ASSERT_TRUE(f.rt.StepUntil([&] { return !f.Shot()->IsMoving; }, 100, frame));
        EXPECT_EQ(f.Type(0, 4), 1) << frame;
        EXPECT_EQ(f.board->GetNumberOfBubblesOfType(1), 1) << frame;
    }
}

TEST(BubbleShooterBaseShotTest, ABankShotLandsInTheCellNearestToWhereItStopped) {
    BoardFixture f(kExact);
    ASSERT_TRUE(f.Load({"YYYYYYYYY", "YYYYYYYYY"}));
    f.rt.Step(kExactFrame);
    f.LoadShot(3);
    // Off the left wall at y = -0.07, then up and right until it touches row 1 from below
    // near (-2.1, 3.2): cell (2, 2).
    f.Fire(30);
    EXPECT_EQ(f.Type(2, 2), 3);
    EXPECT_EQ(f.board->GetNumberOfBubblesOfType(3), 1);
}

// The traced path and the real flight are the same steps: across the cannon's whole sweep,
// with rebounds, and for both row offsets, a real shot lands where the trace said.
TEST(BubbleShooterBaseShotTest, RealShotsLandInTheCellTheirTracedPathPredicts) {
    for (int rowOffset = 0; rowOffset < 2; ++rowOffset) {
        BoardFixture f;
        int shots = 0;
        for (float angle = -80; angle <= 80; angle += 2.5f) {
            ASSERT_TRUE(f.Load({"RYGBRYGBR", "Y..G..B.Y", "....Y", ".G"}));
            if (rowOffset == 1) f.board->AddBubblesAtTop();
            f.rt.Step(test::TestRuntime::kFrame);  // the first move uses the frame time before the shot
            f.LoadShot(3);
            const ShotPath path = f.board->TraceShot(angle);
            ASSERT_NE(path.stoppedBy, ShotStop::FLYING) << angle;
            const LevelGrid before = f.board->GetBubbleTypes();
            f.Fire(angle);
            const LevelGrid after = f.board->GetBubbleTypes();
            std::vector<Index2D> placed;
            for (int i = 0; i < f.board->numberOfRows; ++i)
                for (int j = 0; j < f.board->numberOfColumns; ++j)
                    if (before[i][j] != after[i][j]) placed.push_back({i, j});
            ASSERT_EQ(placed.size(), path.lands ? 1u : 0u) << angle << " offset " << rowOffset;
            if (path.lands) {
                EXPECT_EQ(placed[0], path.cell) << angle << " offset " << rowOffset;
            }
            shots += path.reboundCount > 0;
        }
        EXPECT_GT(shots, 10) << "many of the shots rebound";
    }
}

TEST(BubbleShooterBaseShotTest, ShootingAgainDuringAFlightDoesNothing) {
    BoardFixture f(kExact);
    ASSERT_TRUE(f.Load({"R"}));
    f.rt.Step(kExactFrame);
    f.board->ShootBubble();
    f.rt.StepFrames(3, kExactFrame);
    const float y = f.Shot()->GetTransform().Position().y;
    f.board->ShootBubble();
    f.rt.Step(kExactFrame);
    EXPECT_FLOAT_EQ(f.Shot()->GetTransform().Position().y, y + 0.25f);
    EXPECT_FALSE(f.board->CanShootBubble());
}

TEST(BubbleShooterBaseShotTest, LandingCellIsClampedThenTheColumnIsWalkedDown) {
    BoardFixture f;
    struct Case {
        const char* what;
        Vector2 stop;
        int i, j;
    };
    const Case cases[] = {
        {"left of column 0", {-6.2f, 5}, 0, 0},
        {"right of the last column", {7.4f, 5}, 0, 8},
        {"a row above row 0 maps to row 1", {0, 5.9f}, 1, 4},
        {"a taken cell: down the same column index", {-2, 5}, 3, 2},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(f.Load({"..Y", "..Y", "..Y"}));
        f.LoadShot(0);
        f.Shot()->GetTransform().SetPosition(c.stop);
        f.board->SnapBubble(f.Shot());
        EXPECT_EQ(f.Type(c.i, c.j), 0) << c.what;
        EXPECT_EQ(f.board->GetNumberOfBubblesOfType(0), 1) << c.what;
    }
}

// One row per kind of move: what was placed, the two counters, the events, and when the next
// shot is loaded.
TEST(BubbleShooterBaseShotTest, OutcomeOfAMove) {
    struct Case {
        const char* what;
        std::initializer_list<std::string_view> level;
        int i, j;  // where the shot stops
        int placedI, placedJ;
        int totalMoves, unsuccessfulMoves;
        std::vector<std::string> events;
        bool reloadedAtOnce;
        int countdownShown;
    };
    const Case cases[] = {
        {"no empty cell below the landing cell",
         {"....Y", "....Y", "....Y", "....Y", "....Y", "....Y", "....Y", "....Y", "....Y", "....Y", "....Y",
          "....Y"},
         2,
         4,
         -1,
         -1,
         0,
         1,
         {"MoveMade(UNSUCCESSFUL)"},
         true,
         4},
        {"placed in the last row in play, completing a group",
         {".Y", ".Y", ".Y", ".Y", ".Y", ".Y", ".Y", ".Y", ".Y", ".Y", ".RR"},
         11,
         1,
         11,
         1,
         1,
         0,
         {"GameOver"},
         false,
         4},
        {"a group of two and the shot", {"RR.Y"}, 0, 2, 0, 2, 1, 0, {"MoveMade(SUCCESSFUL)"}, false, 4},
        {"one and the shot", {"R..Y"}, 0, 1, 0, 1, 1, 1, {"MoveMade(UNSUCCESSFUL)"}, true, 3},
        {"the shot alone", {"...Y"}, 0, 0, 0, 0, 1, 1, {"MoveMade(UNSUCCESSFUL)"}, true, 3},
    };
    for (const Case& c : cases) {
        BoardFixture f;
        ASSERT_TRUE(f.Load(c.level));
        const int nextType = f.board->NextBubble()->BubbleType();
        f.LoadShot(0);
        f.Shot()->GetTransform().SetPosition(f.Centre(c.i, c.j));
        f.board->SnapBubble(f.Shot());
        if (c.placedI >= 0) {
            EXPECT_EQ(f.Type(c.placedI, c.placedJ), 0) << c.what;
        }
        EXPECT_EQ(f.board->TotalMovesCount(), c.totalMoves) << c.what;
        EXPECT_EQ(f.board->UnsuccessfulMovesCount(), c.unsuccessfulMoves) << c.what;
        EXPECT_EQ(f.journal, c.events) << c.what;
        const bool reloaded = f.Shot()->GetTransform().Position() == f.nextSpawn->transform.Position();
        EXPECT_EQ(reloaded, c.reloadedAtOnce) << c.what;
        if (reloaded) {
            EXPECT_EQ(f.Shot()->BubbleType(), nextType) << c.what;
        } else {
            EXPECT_EQ(f.Shot()->BubbleType(), -1) << c.what << ": hidden";
            EXPECT_EQ(f.Shot()->GetTransform().Position(), f.playerSpawn->transform.Position()) << c.what;
        }
        EXPECT_EQ(f.CountdownShown(), c.countdownShown) << c.what;
    }
}

TEST(BubbleShooterBaseShotTest, GameOverStopsTheMusicThenShowsTheOverlayAndAsksForAnAd) {
    BoardFixture f;
    ASSERT_TRUE(f.Load({"R", "R", "R", "R", "R", "R", "R", "R", "R", "R", "R"}));  // rows 0..10
    ASSERT_TRUE(f.audio->musicSource->IsPlaying());
    f.ShootFrom(f.Centre(11, 0), 1);
    f.rt.Step(BoardFixture::kFixedStep);  // a little way up, it touches (10, 0)
    EXPECT_TRUE(f.board->IsGameOver());
    EXPECT_THAT(f.journal, ElementsAre("GameOver"));
    EXPECT_EQ(f.Picture()[11], "Y........");
    EXPECT_FALSE(f.audio->musicSource->IsPlaying());
    f.StepSeconds(0.08f, BoardFixture::kFixedStep);
    EXPECT_FALSE(f.gameOverUI->ui->ActiveSelf());
    f.rt.Step(BoardFixture::kFixedStep);  // 0.1 s after the test fired
    EXPECT_TRUE(f.gameOverUI->ui->ActiveSelf());
    // An interstitial was asked for: none had loaded, so a new load started.
    EXPECT_EQ(f.adNetwork->interstitialLoads, 2);
    f.StepSeconds(1);
    EXPECT_EQ(f.Picture()[11], "Y........") << "the board is left as it was";
    EXPECT_FALSE(f.board->CanShootBubble());
    EXPECT_EQ(f.Shot()->BubbleType(), -1);
    EXPECT_THAT(f.journal, ElementsAre("GameOver"));
}

}  // namespace
}  // namespace zd

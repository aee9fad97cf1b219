// The aim guide on the game's puzzle and survival scenes: where it says a shot lands, a real
// shot lands, and it is there only when the player wants it and a shot can be fired.
#include <gtest/gtest.h>

#include <vector>

#include "board/Bubble.h"
#include "board/PuzzleBoard.h"
#include "board/SurvivalBoard.h"
#include "input/AimGuide.h"
#include "persistence/Prefs.h"
#include "platform/GameObject.h"
#include "support/PuzzleSceneHarness.h"
#include "support/SurvivalSceneHarness.h"

namespace zd {
namespace {
using test::PuzzleSceneHarness;

struct AimGuideTest : ::testing::Test {
    PuzzleSceneHarness s;
    AimGuide* guide = nullptr;
    AimGuideTest() {
        guide = s.rt.FindObjectOfType<AimGuide>();
        Prefs::Instance()->SetIsAimGuideOn(true);
    }
};

TEST_F(AimGuideTest, EveryShotLandsInTheCellTheGuideRinged) {
    ASSERT_NE(guide, nullptr);
    // A ragged board, so shots meet bubbles from below and from the side, straight and after
    // one or more rebounds; the shot's colour is on no bubble, so nothing bursts.
    const LevelGrid grid = s.Grid({"RRYYGGBBP", "YGG.BPP.R", "R..B..YG.", "..G....Y.", "...P"});
    int rebounds = 0;
    for (float angle = -74; angle <= 74; angle += 2.5f) {
        s.Play(grid);
        s.LoadShot(5);
        s.cannon->transform.SetRotation(angle);
        s.StepFrames(1);
        Index2D cell;
        ASSERT_TRUE(guide->LandingCell(cell)) << angle;
        ASSERT_EQ(s.Type(cell.i, cell.j), -1) << angle;
        EXPECT_GT(guide->DotsShown(), 3) << angle;
        rebounds += guide->Path().reboundCount > 0;
        s.input.TapKey(Key::SPACE);
        s.StepFrames(1);
        ASSERT_TRUE(s.board->PlayerBubble()->IsMoving) << angle;
        EXPECT_FALSE(guide->Shown()) << "no guide for a shot in flight";
        s.rt.StepUntil([&] { return !s.board->PlayerBubble()->IsMoving; });
        EXPECT_EQ(s.Type(cell.i, cell.j), 5)
            << "at " << angle << " degrees the guide showed (" << cell.i << ", " << cell.j << ")";
    }
    EXPECT_GT(rebounds, 20) << "the sweep should try the walls";
}

// A phone's frames are seldom even: long ones, short ones, a hitch. The flight's path is the
// same at any frame times, so the ringed cell is still where the shot lands.
TEST_F(AimGuideTest, ShotsFlownInUnevenFramesStillLandInTheRingedCell) {
    ASSERT_NE(guide, nullptr);
    const LevelGrid grid = s.Grid({"RRYYGGBBP", "YGG.BPP.R", "R..B..YG.", "..G....Y.", "...P"});
    struct Pattern {
        const char* what;
        std::vector<float> frames;  // repeated through the flight
    };
    const Pattern patterns[] = {
        {"uneven", {1.0f / 30, 1.0f / 144, 1.0f / 90, 0.021f, 1.0f / 61, 0.05f, 1.0f / 47}},
        {"30 Hz", {1.0f / 30}},
        {"144 Hz", {1.0f / 144}},
    };
    for (const Pattern& p : patterns) {
        for (float angle = -74; angle <= 74; angle += 3.5f) {
            s.Play(grid);
            s.StepFrames(30);  // the queue's clips of the last shot have played
            s.LoadShot(5);
            s.cannon->transform.SetRotation(angle);
            s.StepFrames(1);
            Index2D cell;
            ASSERT_TRUE(guide->LandingCell(cell)) << angle;
            s.input.TapKey(Key::SPACE);
            for (size_t k = 0; k == 0 || (s.board->PlayerBubble()->IsMoving && k < 2000); ++k)
                s.rt.Step(p.frames[k % p.frames.size()]);
            ASSERT_FALSE(s.board->PlayerBubble()->IsMoving) << p.what << " " << angle;
            EXPECT_EQ(s.Type(cell.i, cell.j), 5)
                << p.what << " frames: at " << angle << " degrees the guide showed (" << cell.i << ", "
                << cell.j << ")";
        }
    }
}

// A restart (or the editor's test play) can start a level while the next bubble is still
// moving into the cannon; the cannon takes a shot at once, so the bubble must be in the cannon,
// where the guide's path starts, and stay there.
TEST_F(AimGuideTest, ALevelStartedDuringAReloadHoldsTheShotWhereTheGuideStarts) {
    ASSERT_NE(guide, nullptr);
    const LevelGrid grid = s.Grid({"RRYYGGBBP", "YGG.BPP.R"});
    s.Play(grid);
    s.LoadShot(5);
    s.board->ShootBubble();  // straight up; nothing bursts, so the queue reloads
    ASSERT_TRUE(s.rt.StepUntil([&] { return !s.board->PlayerBubble()->IsMoving; }));
    s.StepFrames(1);
    s.Play(grid);
    ASSERT_TRUE(s.board->CanShootBubble());
    for (int frame = 0; frame < 20; ++frame) {
        s.StepFrames(1);
        ASSERT_TRUE(guide->Shown());
        const Vector3 at = s.board->PlayerBubble()->GetTransform().Position();
        ASSERT_EQ(Vector2(at.x, at.y), Vector2(guide->Path().start.x, guide->Path().start.y)) << frame;
    }
}

TEST_F(AimGuideTest, ShownOnlyWhenSwitchedOnAndAShotCanBeFired) {
    s.WaitUntilReady();
    s.StepFrames(1);
    EXPECT_TRUE(guide->Shown());
    Prefs::Instance()->SetIsAimGuideOn(false);
    s.StepFrames(1);
    EXPECT_FALSE(guide->Shown());
    EXPECT_EQ(guide->DotsShown(), 0);
    Prefs::Instance()->SetIsAimGuideOn(true);
    s.board->PauseGame(false);
    s.StepFrames(1);
    EXPECT_FALSE(guide->Shown()) << "paused";
    s.board->ResumeGame(false);
    s.StepFrames(1);
    EXPECT_TRUE(guide->Shown());
}

TEST(AimGuideSettingTest, OffByDefaultAndOnTheSurvivalBoardToo) {
    test::SurvivalSceneHarness s;
    s.Load("Survival");
    ASSERT_TRUE(s.WaitUntilReady());
    auto* guide = s.rt.FindObjectOfType<AimGuide>();
    ASSERT_NE(guide, nullptr);
    s.StepFrames(1);
    EXPECT_FALSE(Prefs::Instance()->IsAimGuideOn());
    EXPECT_FALSE(guide->Shown());
    Prefs::Instance()->SetIsAimGuideOn(true);
    s.StepFrames(1);
    Index2D cell;
    EXPECT_TRUE(guide->LandingCell(cell));
}

}  // namespace
}  // namespace zd

// Cluster search, floating detection, the burst rhythm, falls and the win sequence.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "board/Bubble.h"
#include "board/ObjectPooler.h"
#include "board/PuzzleBoard.h"
#include "platform/AudioSource.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/headless/RecordingAds.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "screens/GameWinUI.h"
#include "shell/AudioManager.h"
#include "support/BoardFixture.h"

namespace zd {
namespace {
using test::BoardFixture;
using test::BoardOptions;
using ::testing::ElementsAre;
using Cell = std::pair<int, int>;

// Loads small levels written as text, lets a shot land in a chosen cell, then advances the clock
// by hand and compares cell types, recorded events and object state with exact values. In a level
// each string is a row, R, Y, G and B stand for types 0 to 3, and a dot leaves its cell empty. The
// step counts rest on one timeline: the landing reports the move, a group of three bursts at steps
// 2, 7 and 12, unsupported bubbles start to fall with the last burst, and the next shot or the win
// comes after the falls.
std::vector<Cell> Cells(const std::vector<Bubble*>& bubbles) {
    std::vector<Cell> out;
    for (const Bubble* b : bubbles) out.emplace_back(b->IndexI, b->IndexJ);
    return out;
}

// Steps one fixed step per frame and notes, for every cell that becomes empty, the step in
// which it did (counted from the call).
std::map<Cell, int> StepsUntilEmpty(BoardFixture& f, int steps) {
    std::map<Cell, int> emptied;
    for (int step = 1; step <= steps; ++step) {
        // A copy taken before the step, so the loop below compares the old types with the new
        // ones. A cell that is emptied twice within the call keeps the later step.
        std::vector<std::vector<int>> before = f.board->GetBubbleTypes();
        f.rt.Step(BoardFixture::kFixedStep);
        for (int i = 0; i < f.board->numberOfRows; ++i)
            for (int j = 0; j < f.board->numberOfColumns; ++j)
                if (before[i][j] >= 0 && f.Type(i, j) == -1) emptied[{i, j}] = step;
    }
    return emptied;
}

TEST(BubbleShooterBaseMatchingTest, ClusterSearchFollowsTheLastPushedBranch) {
    BoardFixture f;
    ASSERT_TRUE(f.Load({"", "", "..RRR...."}));
    // ElementsAre fixes the order as well as the members: the start cell, then its left neighbour,
    // then its right one. The burst order in the next test shows the same sequence.
    EXPECT_THAT(Cells(f.board->FindCluster(2, 3, true, true, false)),
                ElementsAre(Cell{2, 3}, Cell{2, 2}, Cell{2, 4}));

    // The second row is shifted half a bubble, so (1, 1) touches (0, 1) and (0, 2). The level has
    // nine bubbles, but the 2 at (1, 4) has no occupied neighbour, which is why the search through
    // all colours finds eight.
    ASSERT_TRUE(f.Load({"YYRR", "RYY.G", "R"}));
    // Same colour only; the search starts with the given cell and skips empty ones.
    EXPECT_THAT(Cells(f.board->FindCluster(0, 1, true, true, false)),
                ElementsAre(Cell{0, 1}, Cell{0, 0}, Cell{1, 1}, Cell{1, 2}));
    // Any colour connects.
    EXPECT_EQ(f.board->FindCluster(2, 0, false, true, false).size(), 8u);
    EXPECT_TRUE(f.board->FindCluster(1, 3, true, true, false).empty()) << "an empty cell";
    EXPECT_TRUE(f.board->FindCluster(12, 0, true, true, false).empty()) << "a cell out of play";
}

TEST(BubbleShooterBaseMatchingTest, GroupBurstsOneBubbleEveryFiveFixedStepsTheFirstAfterTwo) {
    BoardFixture f;
    // The shot at (0, 3) joins the 0s on both sides into a group of three. The 1 at (0, 6) touches
    // none of them and keeps the board from being cleared.
    ASSERT_TRUE(f.Load({"..R.R.Y"}));
    f.ShootFrom(f.Centre(0, 3), 0);
    // The move is judged on landing: its event and the counters are set before a single bubble has
    // burst.
    EXPECT_THAT(f.journal, ElementsAre("MoveMade(SUCCESSFUL)"));
    EXPECT_EQ(f.board->TotalMovesCount(), 1);
    EXPECT_EQ(f.board->UnsuccessfulMovesCount(), 0);
    EXPECT_FALSE(f.board->CanShootBubble());

    // Two steps more than the last burst needs, so that a further cell emptied right after it
    // would show up in the map.
    const std::map<Cell, int> emptied = StepsUntilEmpty(f, 14);
    // The shot's own cell goes first at step 2, then one cell each five steps: 2 + 5 = 7 and 7 + 5
    // = 12.
    EXPECT_EQ(emptied, (std::map<Cell, int>{{{0, 3}, 2}, {{0, 2}, 7}, {{0, 4}, 12}}));
    EXPECT_THAT(f.journal, ElementsAre("MoveMade(SUCCESSFUL)")) << "bubbles are left: no further event";
}

TEST(BubbleShooterBaseMatchingTest, EachBurstShowsAPooledEffectWithItsColourForTwoSeconds) {
    BoardFixture f;
    ASSERT_TRUE(f.Load({"GG.Y"}));
    f.ShootFrom(f.Centre(0, 2), 2);
    // Two steps bring just the first burst, that of the shot's cell, so the first pooled object is
    // the one lent for it.
    StepsUntilEmpty(f, 2);
    GameObject* fx = f.burstPool->pooledObjects[0];
    ASSERT_TRUE(fx->ActiveSelf());
    EXPECT_EQ(fx->transform.Position(), Vector3(f.Centre(0, 2)));
    auto* particles = fx->GetComponent<ParticleSystem>();
    EXPECT_EQ(particles->mainTexture, f.burstTextures[2]);
    EXPECT_TRUE(particles->IsPlaying());
    // 2 s of game time (100 fixed steps) after it was lent.
    f.rt.StepFrames(99, BoardFixture::kFixedStep);
    EXPECT_TRUE(fx->ActiveSelf());
    f.rt.Step(BoardFixture::kFixedStep);
    EXPECT_FALSE(fx->ActiveSelf());
}

TEST(BubbleShooterBaseMatchingTest, ExhaustedPoolSkipsOneEffectAndLaterBurstsUseTheNewCopy) {
    struct Case {
        bool grow;
        std::vector<bool> withEffect;  // per burst bubble, in burst order
        size_t poolAfter;
    };
    // Four bubbles burst but the pool holds two copies. The third burst finds both in use and
    // shows nothing. If the pool may grow, that failed request leaves a third copy for the fourth
    // burst; otherwise the fourth goes without as well. No copy comes back in time, as an effect
    // lasts 100 steps and the bursts are over by step 17.
    const Case cases[] = {{true, {true, true, false, true}, 3}, {false, {true, true, false, false}, 2}};
    for (const Case& c : cases) {
        BoardFixture f({.poolSize = 2, .poolShouldGrow = c.grow});
        ASSERT_TRUE(f.Load({"BBB.Y"}));
        f.ShootFrom(f.Centre(0, 3), 3);
        std::vector<bool> withEffect;
        for (int burst = 0; burst < 4; ++burst) {
            size_t activeBefore = 0;
            for (GameObject* o : f.burstPool->pooledObjects) activeBefore += o->ActiveSelf();
            // Each window holds exactly one burst, at steps 2, 7, 12 and 17, so a rise in the
            // number of active copies belongs to that burst.
            f.rt.StepFrames(burst == 0 ? 2 : 5, BoardFixture::kFixedStep);
            size_t activeAfter = 0;
            for (GameObject* o : f.burstPool->pooledObjects) activeAfter += o->ActiveSelf();
            withEffect.push_back(activeAfter > activeBefore);
        }
        EXPECT_EQ(withEffect, c.withEffect) << "grow " << c.grow;
        EXPECT_EQ(f.burstPool->pooledObjects.size(), c.poolAfter);
        EXPECT_EQ(f.Picture()[0], "....Y....");
    }
}

TEST(BubbleShooterBaseMatchingTest, BubblesHangingOnlyFromTheGroupFallTheRestStays) {
    BoardFixture f;
    // Row 1 is shifted: (1, 2) hangs from (0, 2) and (0, 3) only; (2, 2) hangs from it;
    // (1, 4) touches the group but reaches (0, 6) through (1, 5).
    ASSERT_TRUE(f.Load({"..RR..Y", "..G.GY", "..B"}));
    f.ShootFrom(f.Centre(0, 4), 0);
    StepsUntilEmpty(f, 12);  // the three bursts; the falls start with the last one
    Bubble* falling = f.board->GetBubbleAt(1, 2);
    EXPECT_TRUE(falling->IsDropping());
    EXPECT_TRUE(f.board->GetBubbleAt(2, 2)->IsDropping());
    EXPECT_FALSE(f.board->GetBubbleAt(1, 4)->IsDropping());
    EXPECT_EQ(f.Type(1, 2), 2) << "a falling bubble keeps its cell until it lands";
    EXPECT_EQ(falling->GetBubbleRenderer()->sortingLayerName, "Foreground");
    // The bubble is already below its cell here, so the first movement happens in the same step as
    // the last burst.
    EXPECT_LT(falling->GetTransform().Position().y, f.Centre(1, 2).y);
    EXPECT_EQ(f.Shot()->GetTransform().Position(), Vector3(0, -7)) << "no reload before the falls end";

    // 0.4 units at 3 units per second.
    ASSERT_TRUE(f.rt.StepUntil([&] { return !falling->IsDropping(); }, 20, BoardFixture::kFixedStep));
    // The removal notices the end of the fall one frame later; until then the cells are not
    // cleared and the reload has not begun.
    f.rt.Step(BoardFixture::kFixedStep);
    EXPECT_EQ(f.Picture()[0], "......Y..");
    EXPECT_EQ(f.Picture()[1], "....GY...");
    EXPECT_EQ(f.Picture()[2], ".........");
    EXPECT_EQ(falling->GetTransform().Position(), Vector3(f.Centre(1, 2))) << "back in its cell, hidden";
    EXPECT_EQ(falling->GetBubbleRenderer()->sortingLayerName, "Bubbles");
    EXPECT_EQ(f.Shot()->GetTransform().Position(), f.nextSpawn->transform.Position()) << "reloading";
    EXPECT_THAT(f.journal, ElementsAre("MoveMade(SUCCESSFUL)"));
}

TEST(BubbleShooterBaseMatchingTest, WithNothingFloatingTheNextShotLoadsInTheStepOfTheLastBurst) {
    BoardFixture f;
    ASSERT_TRUE(f.Load({"YY.R"}));
    f.ShootFrom(f.Centre(0, 2), 1);
    // Read before the reload, which moves this colour into the shot and empties the next bubble.
    const int nextType = f.board->NextBubble()->BubbleType();
    // One step short of the third burst at step 12: the shot must still be empty here and loaded
    // one step later.
    f.rt.StepFrames(11, BoardFixture::kFixedStep);
    EXPECT_EQ(f.Shot()->BubbleType(), -1);
    f.rt.Step(BoardFixture::kFixedStep);  // the last burst
    EXPECT_EQ(f.Picture()[0], "...R.....");
    EXPECT_EQ(f.Shot()->BubbleType(), nextType);
    EXPECT_EQ(f.Shot()->GetTransform().Position(), f.nextSpawn->transform.Position());
}

TEST(BubbleShooterBaseMatchingTest, LastBubblesFallingWinOnceAfterTheFallsAndShowTheOverlayLater) {
    BoardFixture f;
    // (1, 0) hangs from the group only.
    ASSERT_TRUE(f.Load({"RR", "Y"}));
    f.ShootFrom(f.Centre(0, 2), 0);
    f.rt.StepFrames(12, BoardFixture::kFixedStep);  // the bursts
    Bubble* last = f.board->GetBubbleAt(1, 0);
    ASSERT_TRUE(last->IsDropping());
    // Row 0 is empty by now, but the falling bubble still counts, so the win is not yet reported.
    EXPECT_THAT(f.journal, ElementsAre("MoveMade(SUCCESSFUL)"));

    ASSERT_TRUE(f.rt.StepUntil([&] { return !last->IsDropping(); }, 20, BoardFixture::kFixedStep));
    EXPECT_THAT(f.journal, ElementsAre("MoveMade(SUCCESSFUL)"))
        << "the removal sees the fall end a frame later";
    f.rt.Step(BoardFixture::kFixedStep);
    EXPECT_THAT(f.journal, ElementsAre("MoveMade(SUCCESSFUL)", "BubblesFinished"));
    EXPECT_TRUE(f.audio->musicSource->IsPlaying());

    // The overlay is due 0.1 s after the win, which is five steps of 0.02 s: still hidden after
    // four, shown by the fifth.
    f.rt.StepFrames(4, BoardFixture::kFixedStep);
    EXPECT_FALSE(f.gameWinUI->ui->ActiveSelf());
    f.rt.Step(BoardFixture::kFixedStep);  // 0.1 s
    EXPECT_TRUE(f.gameWinUI->ui->ActiveSelf());
    EXPECT_FALSE(f.audio->musicSource->IsPlaying());
    EXPECT_THAT(f.audioDevice->Played(), ::testing::Contains("win"));
    // An interstitial was asked for: none had loaded, so a new load started.
    EXPECT_EQ(f.adNetwork->interstitialLoads, 2);

    // A further second gives a repeated win event or a late reload the time to appear.
    f.StepSeconds(1);
    EXPECT_THAT(f.journal, ElementsAre("MoveMade(SUCCESSFUL)", "BubblesFinished"));
    EXPECT_EQ(f.Shot()->BubbleType(), -1) << "nothing left to load";
    EXPECT_EQ(f.Shot()->GetTransform().Position(), Vector3(0, -7));
    EXPECT_FALSE(f.board->CanShootBubble());
}

TEST(BubbleShooterBaseMatchingTest, AFallStopsATenthOfAUnitShortOfHalfAUnitBelowItsCell) {
    // 2 units a second in frames of 1/64 s: 1/32 unit a frame.
    BoardFixture f({.dropSpeed = 2});
    ASSERT_TRUE(f.Load({"RR", "Y"}));
    f.ShootFrom(f.Centre(0, 2), 0);
    Bubble* falling = f.board->GetBubbleAt(1, 0);
    const float cellY = f.Centre(1, 0).y;
    // The bursts run on fixed steps although the frames are 1/64 s long: 12 steps are 0.24 s,
    // about 16 frames, well within the limit of 100.
    ASSERT_TRUE(f.rt.StepUntil([&] { return falling->IsDropping(); }, 100, 1.0f / 64));
    float lowest = cellY;
    int frames = 0;
    while (falling->IsDropping() && frames < 100) {
        // Sampled before the step, because the step that ends the fall also puts the bubble back
        // in its cell and the lowest point would be lost.
        lowest = std::min(lowest, falling->GetTransform().Position().y);
        f.rt.Step(1.0f / 64);
        ++frames;
    }
    // It stops at the first step within 0.1 of half a unit down: 0.4 down or less than a
    // step further.
    EXPECT_LE(lowest, cellY - 0.4f + 1e-5f);
    // With 1/32 unit a frame, 12 frames give 0.375 and 13 give 0.40625, the first value past 0.4.
    // The bound allows less than one frame's travel beyond 0.4.
    EXPECT_GT(lowest, cellY - 0.4f - 1.0f / 32);
    EXPECT_EQ(falling->GetTransform().Position(), Vector3(f.Centre(1, 0))) << "back in its cell";
    EXPECT_EQ(falling->BubbleType(), -1);
}

TEST(BubbleShooterBaseMatchingTest, RemainingColoursInOrderOfFirstAppearance) {
    BoardFixture f({.colors = 3});
    struct Case {
        std::initializer_list<std::string_view> level;
        std::vector<int> expected;
    };
    // The board is read row by row from the top, left to right. In the second case the 2 at (0, 1)
    // comes before the 0 at (1, 1), giving {2, 0}. The third puts its one bubble in row 11, so a
    // scan that ended too early would return nothing.
    const Case cases[] = {
        {{}, {}},
        {{".GG", "GR"}, {2, 0}},
        {{"", "", "", "", "", "", "", "", "", "", "", "Y"}, {1}},
        {{"YRGRYG"}, {1, 0, 2}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(f.Load(c.level));
        EXPECT_EQ(f.board->GetRemainingColors(), c.expected);
    }
}

}  // namespace
}  // namespace zd

// The shooter queue: filling, the delayed reload, the countdown bubbles and the swap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/PuzzleBoard.h"
#include "platform/Animation.h"
#include "platform/SpriteRenderer.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "support/BoardFixture.h"

namespace zd {
namespace {
using test::BoardFixture;
using test::BoardOptions;
using ::testing::ElementsAre;

// Follows the two bubbles of the shooter queue, the shot and the next one, through filling,
// reloading and swapping, together with the four countdown bubbles. When a move is over, the next
// colour passes to the shot and the next bubble is left at type -1. Halfway through the load clip
// a new next colour is drawn from those on the board, and at the clip's end shooting is allowed
// again. With the fixture's 0.3 s clip, a wait of 0.16 s therefore means a new next colour and a
// wait of 0.4 s means a finished reload.
constexpr float kStep = BoardFixture::kFixedStep;

// An unsuccessful move: the loaded shot into an empty top-row cell with no neighbour.
void LoneShot(BoardFixture& f, int j) {
    // The shot is fired in the colour it already has, so the move adds no colour that the queue
    // did not supply.
    f.ShootFrom(f.Centre(0, j), f.Shot()->BubbleType());
    // The landing is complete when ShootFrom returns. A failed assertion here leaves this helper
    // but not the calling test.
    ASSERT_FALSE(f.Shot()->IsMoving);
}

TEST(BubbleShooterBaseQueueTest, FillingAfreshColoursBothFromTheBoardAndShowsTheCountdown) {
    BoardFixture f;
    std::set<int> seen;
    // The colours are drawn at random, so the level is loaded again and again. Two draws a round
    // make 80, enough to make missing either colour practically impossible if both have a fair
    // chance.
    for (int round = 0; round < 40; ++round) {
        ASSERT_TRUE(f.Load({"", "", ".B.YY"}));
        EXPECT_TRUE(f.board->CanShootBubble());
        EXPECT_EQ(f.CountdownShown(), 4);
        EXPECT_EQ(f.Shot()->GetTransform().Position(), f.playerSpawn->transform.Position());
        for (const Bubble* b : {f.Shot(), f.board->NextBubble()}) {
            EXPECT_TRUE(b->BubbleType() == 1 || b->BubbleType() == 3) << b->BubbleType();
            EXPECT_EQ(b->GetBubbleRenderer()->sprite, f.sprites[b->BubbleType()]);
            seen.insert(b->BubbleType());
        }
        EXPECT_EQ(f.board->PlayerBubbleSprite(), f.sprites[f.Shot()->BubbleType()]);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 3})) << "each colour on the board is drawn, however few its bubbles";
    // The countdown bubbles take no part in the draw: they hold type 1 and their own sprite
    // whatever colours the queue received.
    for (int k = 0; k < 4; ++k) {
        const Bubble* c = f.board->CountdownBubble(k);
        EXPECT_EQ(c->BubbleType(), 1);
        EXPECT_EQ(c->GetBubbleRenderer()->sprite, f.countdownSprite) << "the template's own look";
        EXPECT_EQ(c->GetTransform().localScale, Vector3(0.6f, 0.6f, 0.6f));
    }
    EXPECT_EQ(f.board->NextBubble()->GetTransform().localScale, Vector3(0.6f, 0.6f, 0.6f));
}

TEST(BubbleShooterBaseQueueTest, ReloadFollowsTheLengthsOfTheTwoClips) {
    BoardFixture f;  // load clip 0.3 s, appear clip 0.2 s
    ASSERT_TRUE(f.Load({"", "", "", "", "....G"}));
    // Read before the shot, since the reload hands this colour over and leaves -1 behind.
    const int next = f.board->NextBubble()->BubbleType();
    LoneShot(f, 0);
    Animation* shotAnim = f.Shot()->GetComponent<Animation>();
    Animation* nextAnim = f.board->NextBubble()->GetComponent<Animation>();
    EXPECT_EQ(f.Shot()->BubbleType(), next);
    EXPECT_EQ(f.Shot()->GetTransform().Position(), f.nextSpawn->transform.Position());
    EXPECT_EQ(f.Shot()->GetTransform().Rotation(), 0);
    EXPECT_EQ(f.board->NextBubble()->BubbleType(), -1);
    EXPECT_EQ(shotAnim->Current(), f.board->bubbleLoadAnim);
    EXPECT_FALSE(f.board->CanShootBubble());

    // Half of the 0.3 s load clip is 0.15 s, which lies between steps 7 and 8. The checks on
    // either side of it pin the draw to the eighth step.
    f.rt.StepFrames(7, kStep);  // 0.14 s
    EXPECT_EQ(f.board->NextBubble()->BubbleType(), -1);
    f.rt.Step(kStep);  // 0.16 s: past half the load clip
    EXPECT_EQ(f.board->NextBubble()->BubbleType(), 2) << "drawn from the colours the move left";
    EXPECT_EQ(nextAnim->Current(), f.board->nextBubbleAppearAnim);
    f.rt.StepFrames(6, kStep);  // 0.28 s
    EXPECT_FALSE(f.board->CanShootBubble());
    // Step 15 reaches the full 0.3 s. The 0.2 s appear clip started at about 0.15 s and would run
    // to about 0.35 s, so the shot does not wait for it.
    f.rt.Step(kStep);  // 0.30 s
    EXPECT_TRUE(f.board->CanShootBubble());
    EXPECT_EQ(f.Shot()->GetTransform().Position(), f.playerSpawn->transform.Position());
}

TEST(BubbleShooterBaseQueueTest, ZeroLengthClipsStillReloadOnALaterFrame) {
    BoardFixture f({.loadLength = 0, .appearLength = 0});
    ASSERT_TRUE(f.Load({"", "", "", "", "....G"}));
    LoneShot(f, 0);
    // Even with nothing to wait for, the reload is not finished inside the landing itself; the
    // single step below completes both halves.
    EXPECT_FALSE(f.board->CanShootBubble());
    EXPECT_EQ(f.board->NextBubble()->BubbleType(), -1);
    f.rt.Step(kStep);
    EXPECT_TRUE(f.board->CanShootBubble());
    EXPECT_EQ(f.board->NextBubble()->BubbleType(), 2);
}

TEST(BubbleShooterBaseQueueTest, TheRotationOfAFiredShotIsUndoneByTheReload) {
    BoardFixture f;
    ASSERT_TRUE(f.Load({"", "", "", "", "....G"}));
    f.Fire(12);
    // The board holds just 2s, so the fired shot is a 2 and the count rises from one to two. That
    // shows it has landed and burst nothing before the rotation is checked.
    ASSERT_EQ(f.board->GetNumberOfBubblesOfType(2), f.Shot()->BubbleType() == 2 ? 2 : 1);
    EXPECT_EQ(f.Shot()->GetTransform().Rotation(), 0);
}

TEST(BubbleShooterBaseQueueTest, ANextColourThatLeftTheBoardIsStillShotAndTheOneAfterComesFromWhatIsLeft) {
    BoardFixture f;
    ASSERT_TRUE(f.Load({"RR.YYY"}));
    // The next colour is set by hand to one that the coming move wipes out; the three 1s stay and
    // are the sole source for later draws.
    f.board->SetBubbleType(f.board->NextBubble(), 0);
    f.ShootFrom(f.Centre(0, 2), 0);  // clears the last 0s
    // The three bursts end at step 12, and the reload begins in that same step.
    f.rt.StepFrames(12, kStep);
    ASSERT_EQ(f.board->GetNumberOfBubblesOfType(0), 0);
    EXPECT_EQ(f.Shot()->BubbleType(), 0);
    f.StepSeconds(0.16f, kStep);
    EXPECT_EQ(f.board->NextBubble()->BubbleType(), 1);
}

TEST(BubbleShooterBaseQueueTest, ABoardOfOneColourGivesThatColourToEveryDrawnBubble) {
    BoardFixture f;
    ASSERT_TRUE(f.Load({"", "", "", "", "", ".G.....G"}));
    // Every second column leaves a gap between the landed shots, so these 2s do not join into a
    // group and burst.
    for (int j : {0, 2, 4, 6, 8}) {
        EXPECT_EQ(f.Shot()->BubbleType(), 2);
        EXPECT_EQ(f.board->NextBubble()->BubbleType(), 2);
        LoneShot(f, j);
        f.StepSeconds(0.4f, kStep);
    }
}

TEST(BubbleShooterBaseQueueTest, CountdownHidesOnePerUnsuccessfulMoveThenShowsAllFour) {
    struct Case {
        const char* what;
        std::vector<char> moves;  // U unsuccessful, S successful, Q unsuccessful at once after the move
                                  // before, while the next colour is hidden
        std::vector<int> shown;
    };
    // A successful move leaves the countdown as it is, so the second case stays at 3 before
    // falling to 2. The fifth unsuccessful move brings back all four if the next colour is
    // visible, but leaves 0 shown when it comes during the first half of a reload.
    const Case cases[] = {
        {"five unsuccessful", {'U', 'U', 'U', 'U', 'U'}, {3, 2, 1, 0, 4}},
        {"a successful one between", {'U', 'S', 'U'}, {3, 3, 2}},
        {"the fifth while the next colour is still hidden", {'U', 'U', 'U', 'U', 'Q'}, {3, 2, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        BoardFixture f;
        // Two 1s for the successful move at (0, 0); the others land side by side in row 0,
        // alternating colours so that none makes a group.
        ASSERT_TRUE(f.Load({"", "Y", "Y"}));
        std::vector<int> shown;
        int j = 2;
        for (char move : c.moves) {
            // Q skips this wait and so lands while the next bubble still has type -1.
            if (move != 'Q') f.StepSeconds(0.4f, kStep);  // the reload has ended
            if (move == 'S') {
                f.ShootFrom(f.Centre(0, 0), 1);
                // The shot and the two 1s below it burst at steps 2, 7 and 12, so 13 steps take in
                // the whole group.
                f.rt.StepFrames(13, kStep);
            } else {
                // Column 2 gets type 2, column 3 type 3, column 4 type 2 again. The parity of the
                // column keeps equal colours apart.
                f.ShootFrom(f.Centre(0, j), 2 + j % 2);
                ++j;
            }
            shown.push_back(f.CountdownShown());
        }
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

TEST(BubbleShooterBaseQueueTest, CountdownBubblesHideFromTheFarthestAndComeBackTogether) {
    BoardFixture f;
    ASSERT_TRUE(f.Load({"", "", "", "", "....G"}));
    // One character per countdown bubble in index order, so the string shows which one is hidden
    // and not just how many.
    const auto shown = [&] {
        std::string out;
        for (int k = 0; k < 4; ++k)
            out += f.board->CountdownBubble(k)->GetGameObject()->ActiveSelf() ? 'o' : '.';
        return out;
    };
    std::vector<std::string> seen;
    for (int j = 0; j < 5; ++j) {
        f.StepSeconds(0.4f, kStep);
        // The even columns 0 to 8 keep the five 0s apart, which makes each of these moves
        // unsuccessful.
        f.ShootFrom(f.Centre(0, 2 * j), 0);
        seen.push_back(shown());
    }
    EXPECT_THAT(seen, ElementsAre("ooo.", "oo..", "o...", "....", "oooo"));
}

TEST(BubbleShooterBaseQueueTest, SwapExchangesColoursAndSpritesAndTwoSwapsRestore) {
    BoardFixture f;
    ASSERT_TRUE(f.Load({"RYGB"}));
    // Both colours are set by hand to differ, as a random draw could give two equal ones and hide
    // the exchange.
    f.LoadShot(0);
    f.board->SetBubbleType(f.board->NextBubble(), 3);
    f.audioDevice->Clear();
    f.board->AExchange();
    EXPECT_EQ(f.Shot()->BubbleType(), 3);
    EXPECT_EQ(f.Shot()->GetBubbleRenderer()->sprite, f.sprites[3]);
    EXPECT_EQ(f.board->NextBubble()->BubbleType(), 0);
    EXPECT_EQ(f.board->NextBubble()->GetBubbleRenderer()->sprite, f.sprites[0]);
    EXPECT_THAT(f.audioDevice->Played(), ElementsAre("button"));
    f.board->AExchange();
    EXPECT_EQ(f.Shot()->BubbleType(), 0);
    EXPECT_EQ(f.board->NextBubble()->BubbleType(), 3);
}

TEST(BubbleShooterBaseQueueTest, SwapInTheFirstHalfOfAReloadIsRefusedAndTheLoadedColourIsShot) {
    BoardFixture f;
    ASSERT_TRUE(f.Load({"", "", "", "", "....G"}));
    LoneShot(f, 0);
    const int loaded = f.Shot()->BubbleType();
    ASSERT_GE(loaded, 0);
    f.audioDevice->Clear();
    // The next bubble is still at -1, so an exchange would empty the loaded shot. The button sound
    // plays even though the swap is refused.
    f.board->AExchange();
    EXPECT_THAT(f.audioDevice->Played(), ElementsAre("button"));
    EXPECT_EQ(f.Shot()->BubbleType(), loaded);
    EXPECT_TRUE(f.Shot()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(f.board->NextBubble()->BubbleType(), -1);
    f.StepSeconds(0.16f, kStep);
    EXPECT_EQ(f.board->NextBubble()->BubbleType(), 2);
    // Together with the 0.16 s above this makes 0.36 s, past the end of the 0.3 s load clip.
    f.StepSeconds(0.2f, kStep);
    ASSERT_TRUE(f.board->CanShootBubble());
    // The shot that was loaded before the refused swap is the one that lands.
    const int before = f.board->GetNumberOfBubblesOfType(loaded);
    f.Fire(0);
    EXPECT_EQ(f.board->GetNumberOfBubblesOfType(loaded), before + 1);
    // The lone shot and this one; the refused swap does not count as a move.
    EXPECT_EQ(f.board->TotalMovesCount(), 2);
}

TEST(BubbleShooterBaseQueueTest, SwapInTheSecondHalfOfAReloadOrDuringAFlightExchangesTheColours) {
    for (const bool flying : {false, true}) {
        BoardFixture f;
        ASSERT_TRUE(f.Load({"", "", "", "", "....G"}));
        LoneShot(f, 0);
        // 0.16 s is just after the new next colour is drawn, with the reload still running; 0.4 s
        // is after its end, so that the shot can be fired.
        f.StepSeconds(flying ? 0.4f : 0.16f, kStep);
        if (flying) {
            f.board->ShootBubble();
            f.rt.Step(kStep);
            ASSERT_TRUE(f.Shot()->IsMoving);
        }
        const int shot = f.Shot()->BubbleType(), next = f.board->NextBubble()->BubbleType();
        f.board->AExchange();
        EXPECT_EQ(f.Shot()->BubbleType(), next) << flying;
        EXPECT_EQ(f.board->NextBubble()->BubbleType(), shot) << flying;
    }
}

TEST(BubbleShooterBaseQueueTest, SwapAfterTheGamesLastMoveShowsNoBubble) {
    BoardFixture f;
    ASSERT_TRUE(f.Load({"R", "R", "R", "R", "R", "R", "R", "R", "R", "R", "R"}));
    // The column of 0s fills rows 0 to 10. A 1 below it makes no group, stays in row 11 and ends
    // the game.
    f.ShootFrom(f.Centre(11, 0), 1);
    f.rt.Step(kStep);
    ASSERT_TRUE(f.board->IsGameOver());
    // The next bubble still holds a colour after the game has ended, and the swap must leave it
    // there instead of bringing the hidden shot back.
    const int next = f.board->NextBubble()->BubbleType();
    f.board->AExchange();
    EXPECT_EQ(f.Shot()->BubbleType(), -1);
    EXPECT_FALSE(f.Shot()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(f.board->NextBubble()->BubbleType(), next);
}

}  // namespace
}  // namespace zd

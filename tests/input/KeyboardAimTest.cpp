// The cannon driven by keys and a game controller through the platform's input layer, on the
// game's own puzzle and survival scenes.
#include <gtest/gtest.h>

#include <cmath>

#include "board/Bubble.h"
#include "board/PuzzleBoard.h"
#include "board/SurvivalBoard.h"
#include "input/PlayerController.h"
#include "platform/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "screens/PauseUI.h"
#include "shell/PopupManager.h"
#include "support/PuzzleSceneHarness.h"
#include "support/SurvivalSceneHarness.h"

namespace zd {
namespace {
using test::PuzzleSceneHarness;

struct KeyboardAimTest : ::testing::Test {
    PuzzleSceneHarness s;
    KeyboardAimTest() {
        s.Play(s.Grid({"RRYYGGBBP", "YYGGBBPPR"}));
        s.LoadShot(5);
    }
    float Angle() const { return s.cannon->transform.Rotation(); }
    void Hold(Key key, int frames) {
        s.input.PressKey(key);
        s.input.Hold(frames - 1);
        s.StepFrames(frames);
        s.input.ReleaseKey(key);
        s.StepFrames(1);
    }
    bool Flying() const { return s.board->PlayerBubble()->IsMoving; }
};

TEST_F(KeyboardAimTest, HeldTurningKeysTurnSlowlyAtFirstThenFasterUpToTheSectorsEdge) {
    struct Case {
        Key key;
        int frames;
        float low, high;  // the angle after holding the key that many frames
    };
    const float edge = s.controller->maxPlayerRotation;
    const Case cases[] = {
        {Key::LEFT, 1, 0.3f, 0.8f},    // one frame: a fine step
        {Key::LEFT, 12, 6, 9},         // a fifth of a second
        {Key::RIGHT, 12, -9, -6},      // the other way
        {Key::PAD_LEFT, 30, 20, 30},   // half a second of the d-pad
        {Key::LEFT, 240, edge, edge},  // held long: stops at the edge
        {Key::PAD_RIGHT, 240, -edge, -edge},
    };
    for (const Case& c : cases) {
        s.cannon->transform.SetRotation(0);
        Hold(c.key, c.frames);
        EXPECT_GE(Angle(), c.low - 1e-3f) << static_cast<int>(c.key) << " x" << c.frames;
        EXPECT_LE(Angle(), c.high + 1e-3f) << static_cast<int>(c.key) << " x" << c.frames;
        EXPECT_NEAR(s.aim->arrowSegments.at(0)->transform.Rotation(), Angle(), 1e-4f) << "the arrow follows";
    }
}

TEST_F(KeyboardAimTest, FireKeysShootAlongTheCannonAndNotWhileTheBoardRefuses) {
    for (Key fire : {Key::SPACE, Key::UP, Key::PAD_A}) {
        s.WaitUntilReady();
        const int moves = s.board->TotalMovesCount();
        s.cannon->transform.SetRotation(12);
        s.input.TapKey(fire);
        s.StepFrames(1);
        ASSERT_TRUE(Flying()) << static_cast<int>(fire);
        EXPECT_NEAR(s.board->PlayerBubble()->GetTransform().Rotation(), 12, 1e-4f);
        s.input.TapKey(fire);  // during the flight: refused, and not kept for later
        s.rt.StepUntil([&] { return !Flying(); });
        s.WaitUntilReady();
        s.StepFrames(2);
        EXPECT_FALSE(Flying());
        EXPECT_EQ(s.board->TotalMovesCount(), moves + 1);
    }
}

TEST_F(KeyboardAimTest, NothingHappensWhilePaused) {
    s.board->PauseGame(false);
    s.StepFrames(1);
    s.input.PressKey(Key::LEFT);
    s.input.TapKey(Key::SPACE);
    s.StepFrames(10);
    EXPECT_EQ(Angle(), 0);
    EXPECT_FALSE(Flying());
}

TEST_F(KeyboardAimTest, DownSOrXSwapTheLoadedColours) {
    for (Key swap : {Key::DOWN, Key::S, Key::PAD_X}) {
        const int shot = s.board->PlayerBubble()->BubbleType(), next = s.board->NextBubble()->BubbleType();
        ASSERT_NE(shot, next);
        s.input.TapKey(swap);
        s.StepFrames(2);
        EXPECT_EQ(s.board->PlayerBubble()->BubbleType(), next) << static_cast<int>(swap);
        EXPECT_EQ(s.board->NextBubble()->BubbleType(), shot);
    }
}

TEST_F(KeyboardAimTest, WhicheverMovedLastAims) {
    const Vector2 cannon = s.cannon->transform.Position().XY();
    const Vector2 finger = cannon + Vector2{-3, 3};  // 45 degrees to the left
    s.Press(finger, 2);
    EXPECT_NEAR(Angle(), 45, 0.01f);
    // The keys turn the cannon away from the resting finger, which then no longer pulls it back.
    s.input.PressKey(Key::RIGHT);
    s.input.Hold(29);
    s.StepFrames(30);
    s.input.ReleaseKey(Key::RIGHT);
    s.StepFrames(5);
    const float keyed = Angle();
    EXPECT_LT(keyed, 30);
    EXPECT_TRUE(s.aim->aimSegments.empty()) << "no marker at a finger that does not aim";
    // The finger moves: it aims again.
    s.input.Drag(s.Screen(finger), s.Screen(finger + Vector2{0.2f, 0}), 1);
    s.StepFrames(1);
    EXPECT_GT(Angle(), 40);
    // Keys again, then the lift fires along the keys' angle.
    s.input.PressKey(Key::LEFT);
    s.input.Hold(9);
    s.StepFrames(10);
    s.input.ReleaseKey(Key::LEFT);
    s.StepFrames(1);
    const float aimed = Angle();
    s.Release(finger + Vector2{0.2f, 0});
    ASSERT_TRUE(Flying());
    EXPECT_NEAR(s.board->PlayerBubble()->GetTransform().Rotation(), aimed, 1e-4f);
}

TEST_F(KeyboardAimTest, InPlayTheArrowsTurnTheCannonNotTheFocusAndStartPausesAndResumes) {
    s.WaitUntilReady();
    auto* events = EventSystem::Current();
    ASSERT_NE(events, nullptr);
    s.input.TapKey(Key::RIGHT);
    s.input.TapKey(Key::UP);
    s.StepFrames(4);
    EXPECT_EQ(events->Focused(), nullptr) << "the pause and swap buttons are not for the focus";
    s.rt.StepUntil([&] { return !Flying(); });
    ASSERT_TRUE(s.WaitUntilReady());

    s.input.TapKey(Key::PAD_START);
    s.StepFrames(2);
    EXPECT_TRUE(s.board->IsGamePaused());
    s.StepFrames(60);  // the overlay slides in
    s.input.TapKey(Key::PAD_DOWN);
    s.StepFrames(2);
    Selectable* focused = events->Focused();
    ASSERT_NE(focused, nullptr) << "the pause overlay's buttons take the focus";
    auto* pause = s.rt.FindObjectOfType<PauseUI>();
    ASSERT_NE(pause, nullptr);
    bool inOverlay = false;
    for (GameObject* o = focused->GetGameObject(); o; o = o->Parent())
        inOverlay |= o == pause->GetGameObject();
    EXPECT_TRUE(inOverlay);

    s.input.TapKey(Key::PAD_START);
    EXPECT_TRUE(s.rt.StepUntil([&] { return !s.board->IsGamePaused(); }, 240));
}

// A popup over a game takes the keys and the pad as it takes the touches: nothing turns, fires,
// swaps or pauses under it, and once it has gone the keys play again.
TEST_F(KeyboardAimTest, APopupOverTheGameKeepsTheKeysAndThePadToItself) {
    ASSERT_TRUE(s.WaitUntilReady());
    PopupManager* popups = PopupManager::Instance();
    ASSERT_NE(popups, nullptr);
    popups->ShowPopup(
        "Heading", "A message over the game.", "OK", "", [popups] { popups->HidePopup(); }, {},
        [popups] { popups->HidePopup(); });
    s.StepFrames(1);
    const int shot = s.board->PlayerBubble()->BubbleType(), next = s.board->NextBubble()->BubbleType();
    for (Key key : {Key::LEFT, Key::PAD_RIGHT}) Hold(key, 20);
    s.input.MoveStick({1, 0});
    s.StepFrames(10);
    s.input.MoveStick({0, 0});
    for (Key key : {Key::SPACE, Key::UP, Key::DOWN, Key::S, Key::PAD_X, Key::PAD_START}) {
        s.input.TapKey(key);
        s.StepFrames(2);
    }
    EXPECT_EQ(Angle(), 0);
    EXPECT_FALSE(Flying());
    EXPECT_FALSE(s.board->IsGamePaused());
    EXPECT_EQ(s.board->PlayerBubble()->BubbleType(), shot);
    EXPECT_EQ(s.board->NextBubble()->BubbleType(), next);
    EXPECT_TRUE(popups->IsShowing());

    popups->HidePopup();
    ASSERT_TRUE(s.rt.StepUntil([&] { return !popups->IsShowing(); }, 120));
    s.StepFrames(1);
    Hold(Key::LEFT, 12);
    EXPECT_GT(Angle(), 5);
    s.input.TapKey(Key::SPACE);
    s.StepFrames(1);
    EXPECT_TRUE(Flying());
}

TEST(GamepadAimTest, TheStickTurnsTheSurvivalCannonAndAFires) {
    test::SurvivalSceneHarness s;
    s.Load("Survival");
    ASSERT_TRUE(s.WaitUntilReady());
    s.input.MoveStick({1, 0});  // full tilt right
    s.StepFrames(15);
    const float full = s.cannon->transform.Rotation();
    EXPECT_LT(full, -20);
    s.input.MoveStick({0.3f, 0});  // a light tilt turns far slower
    s.StepFrames(15);
    EXPECT_GT(s.cannon->transform.Rotation() - full, -4);
    EXPECT_LT(s.cannon->transform.Rotation() - full, 0);
    s.input.MoveStick({0, 0});
    const int shot = s.board->PlayerBubble()->BubbleType();
    s.input.TapKey(Key::PAD_X);  // no swap on this board
    s.StepFrames(3);
    EXPECT_EQ(s.board->PlayerBubble()->BubbleType(), shot);
    ASSERT_TRUE(s.board->CanShootBubble());
    s.input.TapKey(Key::PAD_A);
    s.StepFrames(1);
    EXPECT_TRUE(s.board->PlayerBubble()->IsMoving);
}

}  // namespace
}  // namespace zd

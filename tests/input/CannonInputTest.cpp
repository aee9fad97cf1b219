#include <gtest/gtest.h>

#include <cmath>

#include "board/Bubble.h"
#include "board/ObjectPooler.h"
#include "input/AimController.h"
#include "input/PlayerController.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "support/BoardFixture.h"

namespace zd {
namespace {
using test::BoardFixture;

// The fixture's board with the game's cannon input and aim display on its cannon at (0, -7) and
// a camera 8 units up from the centre, so 1 pixel = 1/64 unit at 576 x 1024.
struct CannonInputTest : ::testing::Test {
    BoardFixture f;  // the cannon's sector: +-60 degrees
    PlayerController* controller = f.cannon->GetComponent<PlayerController>();
    AimController* aim = controller->aimController;
    ObjectPooler* stars = aim->aimSegmentsPooler;

    CannonInputTest() {
        auto* cam = f.rt.CreateGameObject("Main Camera")->AddComponent<Camera>();
        cam->orthographicSize = 8;
        f.Load({"RYGBRYGBR"});
        Frame();
        f.rt.StepUntil([&] { return f.board->CanShootBubble(); });
    }

    // A finger at world point (x, y): screen pixels, origin bottom-left.
    void Finger(TouchPhase phase, float x, float y, int id = 0) {
        Touch t;
        t.fingerId = id;
        t.phase = phase;
        t.position = {288 + x * 64, 512 + y * 64};
        f.rt.input.touches.push_back(t);
    }
    void Frame() {
        f.rt.Step(test::TestRuntime::kFrame);
        f.rt.input.touches.clear();
    }
    float CannonAngle() const { return f.cannon->transform.Rotation(); }
    bool MarkerShown() const { return !aim->aimSegments.empty(); }
    AnimationClipPtr LastClip() const { return f.cannon->GetComponent<Animation>()->clip; }
};

TEST_F(CannonInputTest, AimFollowsTheFingerAndALiftInsideTheSectorFires) {
    Finger(TouchPhase::BEGAN, -3, -4);  // 3 left, 3 up from the cannon: 45 degrees
    Frame();
    EXPECT_NEAR(CannonAngle(), 45, 1e-3);
    EXPECT_EQ(LastClip(), controller->cannonPressAnim);
    ASSERT_TRUE(MarkerShown());
    Vector3 star = aim->aimSegments[0]->transform.Position();
    EXPECT_NEAR(star.x, -3, 1e-4);
    EXPECT_NEAR(star.y, -3, 1e-4);  // one unit above the finger
    EXPECT_NEAR(aim->arrowSegments[0]->transform.Rotation(), 45, 1e-3);

    Finger(TouchPhase::ENDED, -3, -4);
    Frame();
    EXPECT_EQ(LastClip(), controller->cannonFireAnim);
    EXPECT_FALSE(f.board->CanShootBubble());
    EXPECT_FALSE(MarkerShown());
    EXPECT_FALSE(controller->frameSkipped);
}

struct SectorCase {
    float x, y;   // finger, world units
    // Limited to the 60 degrees either way that the fixture sets, even when the finger points
    // further round.
    float angle;  // cannon after aiming
    bool fires;
};

TEST_F(CannonInputTest, SectorEdgesAndBeyond) {
    const float edge = std::tan(60.0f * 3.14159265f / 180.0f) * 3;  // 60 degrees to the left at 3 up
    const SectorCase cases[] = {
        {-edge * 0.999f, -4, 59.98f, true},  // just inside the edge
        {-6, -6.9f, 60, false},              // far left, beyond the sector: held at the bound
        {6, -6.9f, -60, false},              // far right
        {0, -9, 60, false},                  // straight below: the left bound
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "finger at " << c.x << ", " << c.y);
        f.rt.StepUntil([&] { return f.board->CanShootBubble(); });
        Finger(TouchPhase::BEGAN, c.x, c.y);
        Frame();
        EXPECT_NEAR(CannonAngle(), c.angle, 0.05f);
        EXPECT_EQ(MarkerShown(), c.fires);
        EXPECT_NEAR(aim->arrowSegments[0]->transform.Rotation(), c.angle, 0.05f);
        Finger(TouchPhase::ENDED, c.x, c.y);
        Frame();
        EXPECT_EQ(LastClip(), c.fires ? controller->cannonFireAnim : controller->cannonReleaseAnim);
        EXPECT_EQ(f.board->CanShootBubble(), !c.fires);
    }
}

TEST_F(CannonInputTest, TouchOverTheInterfaceIsSkipped) {
    // The callback is asked by finger id, so only finger 1 counts as being over the interface.
    f.rt.pointerOverInterface = [](int finger) { return finger == 1; };
    Finger(TouchPhase::BEGAN, -3, -4, 1);
    Frame();
    EXPECT_NEAR(CannonAngle(), 0, 1e-6);
    EXPECT_FALSE(controller->frameSkipped);
    Finger(TouchPhase::BEGAN, 2, -4, 0);  // another finger on the field aims
    Frame();
    // The finger is 2 right and 3 up from the cannon, about -34 degrees; right is negative.
    EXPECT_LT(CannonAngle(), 0);
}

TEST_F(CannonInputTest, PauseHidesTheMarkerAndKeepsTheArrow) {
    Finger(TouchPhase::BEGAN, -3, -4);
    Frame();
    f.board->PauseGame(false);
    // If the pause did not block aiming, this move would swing cannon and arrow from 45 to -45
    // degrees.
    Finger(TouchPhase::MOVED, 3, -4);
    Frame();
    EXPECT_FALSE(MarkerShown());
    ASSERT_EQ(aim->arrowSegments.size(), 1u);
    EXPECT_NEAR(aim->arrowSegments[0]->transform.Rotation(), 45, 1e-3);
    EXPECT_NEAR(CannonAngle(), 45, 1e-3);
    f.board->ResumeGame(false);
}

TEST_F(CannonInputTest, LiftWhileNoShotIsAcceptedIsNeverSeen) {
    Finger(TouchPhase::BEGAN, -1, -3);
    Frame();
    Finger(TouchPhase::ENDED, -1, -3);
    Frame();  // fired: the board is busy until the next shot is loaded
    ASSERT_FALSE(f.board->CanShootBubble());
    Finger(TouchPhase::BEGAN, 1, -3);
    Frame();
    Finger(TouchPhase::ENDED, 1, -3);
    Frame();
    EXPECT_EQ(LastClip(), controller->cannonFireAnim);  // neither press nor release was played
    EXPECT_FALSE(controller->frameSkipped);
}

TEST_F(CannonInputTest, TheArrowStandsUprightBeforeAnyTouch) {
    ASSERT_EQ(aim->arrowSegments.size(), 1u);
    EXPECT_EQ(aim->arrowSegments[0]->transform.Rotation(), 0);
    EXPECT_EQ(CannonAngle(), 0);
}

TEST_F(CannonInputTest, APressPlaysThePressClipOnceHoweverLongTheFingerStays) {
    auto* anim = f.cannon->GetComponent<Animation>();
    for (int touch = 0; touch < 2; ++touch) {
        Finger(TouchPhase::BEGAN, -1, -4);
        Frame();
        ASSERT_EQ(anim->Current(), controller->cannonPressAnim);
        const float started = anim->CurrentTime();
        Finger(TouchPhase::MOVED, -2, -4);
        Frame();
        Finger(TouchPhase::STATIONARY, -2, -4);
        Frame();
        EXPECT_GT(anim->CurrentTime(), started) << "not started again while held";
        Finger(TouchPhase::MOVED, 7, -9);  // beyond the sector: the lift fires nothing
        Frame();
        Finger(TouchPhase::ENDED, 7, -9);
        Frame();
        EXPECT_EQ(LastClip(), controller->cannonReleaseAnim);
    }
}

TEST_F(CannonInputTest, ACancelledTouchNeitherFiresNorCountsAsALift) {
    Finger(TouchPhase::BEGAN, -1, -4);
    Frame();
    Finger(TouchPhase::CANCELED, -1, -4);
    Frame();
    EXPECT_TRUE(f.board->CanShootBubble());
    EXPECT_FALSE(f.Shot()->IsMoving);
    EXPECT_EQ(LastClip(), controller->cannonPressAnim);
    EXPECT_TRUE(controller->frameSkipped);
}

TEST_F(CannonInputTest, AimDisplayReusesOneMarkerAndDropsDepth) {
    for (int i = 0; i < 5; ++i) aim->ShowStar({float(i), 1, 7});
    ASSERT_EQ(aim->aimSegments.size(), 1u);
    Vector3 p = aim->aimSegments[0]->transform.Position();
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(p.z, 0);
    aim->ShowShooter(30);
    aim->ShowShooter(-10);
    ASSERT_EQ(aim->arrowSegments.size(), 1u);
    EXPECT_NEAR(aim->arrowSegments[0]->transform.Rotation(), -10, 1e-5);
    aim->HideAim();
    aim->HideAim();
    EXPECT_TRUE(aim->aimSegments.empty());
    EXPECT_EQ(aim->arrowSegments.size(), 1u);

    stars->shouldGrow = false;  // every marker lent out: nothing shown, the list only cleared
    for (size_t k = 0, n = stars->pooledObjects.size(); k < n; ++k) stars->GetObject()->SetActive(true);
    aim->ShowStar({0, 0, 0});
    EXPECT_TRUE(aim->aimSegments.empty());
}

}  // namespace
}  // namespace zd

/*
 * Checks the board's geometry helpers with tables of worked values: circle overlap, clamping an
 * angle to a range, radians to degrees, and the sizes of sprites and colliders in world units. The
 * helpers are static, and only the size checks need a runtime, to create objects to measure.
 */
#include "board/Utils.h"

#include <gtest/gtest.h>

#include "platform/BoxCollider2D.h"
#include "platform/SpriteRenderer.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {

TEST(UtilsTest, CirclesThatTouchIntersect) {
    struct Case {
        float x1, y1, r1, x2, y2, r2;
        bool expected;
    };
    // Circles meet when the distance between centres is at most the sum of the radii. In the
    // unequal case that is 2 against 0.5 + 1.5; for (1.5, 1.5) it is about 2.12 against 2.
    const Case cases[] = {
        {0, 0, 1, 2, 0, 1, true},                                   // touching
        {0, 0, 1, 2.01f, 0, 1, false},                              // just apart
        {0, 0, 1, 0, 0, 1, true},                                   // same centre
        {1, 1, 0.5f, 1, 3, 1.5f, true},                             // touching along y, unequal radii
        {0, 0, 1, 1.5f, 1.5f, 1, false}, {0, 0, 0, 0, 0, 0, true},  // two points in one place
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::DoCirclesIntersect(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2), c.expected)
            << c.x1 << "," << c.y1 << " r" << c.r1 << " / " << c.x2 << "," << c.y2 << " r" << c.r2;
}

TEST(UtilsTest, ClampAngleWrapsOnceThenTakesTheNearerBound) {
    struct Case {
        float angle, min, max, expected;
    };
    // An angle already in range is kept. Otherwise a negative min tries the angle less 360 and a
    // positive min the angle plus 360. If that is outside too, the nearer bound is found around
    // the circle: -180 equals 180, so it is 120 from 60, not 240.
    const Case cases[] = {
        {10, -60, 60, 10},    {-80, -60, 60, -60},
        {100, -60, 60, 60},   {300, -60, 60, -60},  // 300 - 360 falls inside
        {-120, -60, 60, -60},                       // -480 is outside; -60 is nearer
        {-180, -60, 60, 60},                        // both bounds 120 degrees away: max
        {330, -60, 60, -30},                        // a turn away, inside
        {60, -60, 60, 60},    {-60, -60, 60, -60},
        {30, 0, 90, 30},      {-10, 0, 90, 0},  // min 0: no wrap
        {400, 0, 90, 90},                       // min 0: plain clamp
        {-300, 20, 80, 60},                     // min > 0: -300 + 360 = 60 falls inside
        {10, 20, 80, 20},                       // 370 is outside; 20 is nearer
        {-190, 20, 80, 80},                     // 170 is outside; 80 is nearer
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Utils::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in [" << c.min << ", " << c.max << "]";
}

TEST(UtilsTest, RadiansToDegrees) {
    EXPECT_FLOAT_EQ(Utils::RadToDeg(3.14159265f), 180.0f);
    EXPECT_FLOAT_EQ(Utils::RadToDeg(-1), -57.29578f);
}

TEST(UtilsTest, MeasuredSizesOfDrawnSpritesAndColliders) {
    test::TestRuntime rt;
    auto texture = std::make_shared<Texture>("t", 100, 50);
    GameObject* parent = rt.CreateGameObject("Parent");
    parent->transform.localScale = {3, 3, 1};
    GameObject* wall = rt.CreateGameObject("Wall", parent);
    wall->transform.localScale = {2, 1, 1};
    wall->AddComponent<BoxCollider2D>()->size = {0.5f, 10};
    GameObject* bubble = rt.CreateGameObject("Bubble");
    bubble->transform.localScale = {2, 2, 1};
    bubble->AddComponent<SpriteRenderer>()->sprite = Sprite::Create("s", texture, 100);
    GameObject* bare = rt.CreateGameObject("Bare");

    // The collider width takes the wall's own scale, not its parent's.
    EXPECT_FLOAT_EQ(Utils::GetWidthByBoxCollider(wall), 1.0f);
    // At 100 pixels per unit the 100 x 50 texture is 1 by 0.5 units, doubled by the scale.
    EXPECT_FLOAT_EQ(Utils::GetWidthByRenderer(bubble), 2.0f);
    EXPECT_FLOAT_EQ(Utils::GetHeightByRenderer(bubble), 1.0f);
    // The cast gives both entries one pointer type, without which the list's type could not be
    // deduced. Null and an object without the component both measure 0.
    for (const GameObject* none : {bare, static_cast<GameObject*>(nullptr)}) {
        EXPECT_EQ(Utils::GetWidthByRenderer(none), 0);
        EXPECT_EQ(Utils::GetHeightByRenderer(none), 0);
        EXPECT_EQ(Utils::GetWidthByBoxCollider(none), 0);
    }
}

}  // namespace
}  // namespace zd

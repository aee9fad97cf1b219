/*
 * Checks the arithmetic that turns anchors, pivot, offset, size and scale into rectangles, and how
 * a canvas maps its units to window pixels. Most tests set fields and read the rectangle straight
 * away, without a frame, so the result has to be worked out when it is asked for. The last test
 * needs frames, because there an animation writes the fields. Runtimes are made by the tests
 * themselves, so no state passes from one to another.
 */
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/Animation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
using test::TestRuntime;

// Compares with a small tolerance, as the rectangles come from float arithmetic.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct AnchorCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // canvas units, origin lower-left, in a 576 x 1024 canvas
};

// One element is reused, and each case sets all five fields, so the order of the cases does not
// matter.
TEST(RectTransformTest, AnchorsPivotOffsetAndSizePlaceTheRectangleInItsParent) {
    // The anchors mark out a part of the parent, sizeDelta is added to that part's size, and the
    // pivot point lands at the offset. The centred case anchors at (288, 512) and takes off half
    // of 100 x 50, which gives (238, 487). The last strip is 576 - 76 = 500 wide and centred, so
    // it starts at 288 - 250 = 38; its lower edge is at 1024 - 80 = 944.
    const AnchorCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {238, 487, 100, 50}},
        {"centred, pivot at corner",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {10, 10},
         {20, 20},
         {298, 522, 20, 20}},
        {"fills the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 576, 1024}},
        {"fills with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 556, 984}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 954, 100, 50}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 30}, {531, 5, 40, 30}},
        {"strip along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 944, 576, 80}},
        {"strip moved by its pivot", {0, 1}, {1, 1}, {0.5f, 0}, {0, -80}, {-76, 80}, {38, 944, 500, 80}},
    };
    TestRuntime rt;
    GameObject* root = rt.CreateGameObject("Canvas");
    root->AddComponent<Canvas>();
    GameObject* o = rt.CreateGameObject("Element", root);
    RectTransform* t = RectTransform::Of(o);
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.what);
        t->anchorMin = c.anchorMin;
        t->anchorMax = c.anchorMax;
        t->pivot = c.pivot;
        t->anchoredPosition = c.anchoredPosition;
        t->sizeDelta = c.sizeDelta;
        ExpectRect(t->CanvasRect(), c.expected);
    }
}

TEST(RectTransformTest, ChildrenLayOutInTheirParentAndScaleAboutItsPivot) {
    TestRuntime rt;
    GameObject* root = rt.CreateGameObject("Canvas");
    root->AddComponent<Canvas>();
    GameObject* parent = rt.CreateGameObject("Parent", root);
    RectTransform* p = RectTransform::Of(parent);
    p->anchorMin = p->anchorMax = {0, 0};
    p->pivot = {0, 0};
    p->anchoredPosition = {100, 200};
    p->sizeDelta = {200, 100};
    RectTransform* c = RectTransform::Of(rt.CreateGameObject("Child", parent));
    // The child fills the upper right quarter of its parent: from (100, 200) it starts half of 200
    // x 100 further on, at (200, 250), and is 100 x 50.
    c->anchorMin = {0.5f, 0.5f};
    c->anchorMax = {1, 1};
    c->sizeDelta = {};
    ExpectRect(c->CanvasRect(), {200, 250, 100, 50});

    // Scaled by 2 about its centre (200, 250): the child's rectangle doubles away from it.
    p->pivot = {0.5f, 0.5f};
    p->anchoredPosition = {200, 250};
    parent->transform.localScale = {2, 2, 1};
    ExpectRect(p->CanvasRect(), {0, 150, 400, 200});
    ExpectRect(c->CanvasRect(), {200, 250, 200, 100});
    EXPECT_NEAR(c->RectSize().x, 100, 1e-3f);  // its own size is unscaled

    // An object in between without a rectangle passes its parent's on.
    GameObject* plain = rt.CreateGameObject("Plain", parent);
    RectTransform* g = RectTransform::Of(rt.CreateGameObject("Grandchild", plain));
    g->FillParent();
    // The match covers the parent's scale as well, since p is still doubled here.
    ExpectRect(g->CanvasRect(), p->CanvasRect());
}

// The anchors span half of the 576 width and the full 1024 height. SetSize stores only the
// difference from that span, so sizeDelta becomes 12 and -924, and a negative value is normal.
TEST(RectTransformTest, SetSizeKeepsTheAnchorsAndMeetsTheRequestedSize) {
    TestRuntime rt;
    GameObject* root = rt.CreateGameObject("Canvas");
    root->AddComponent<Canvas>();
    RectTransform* t = RectTransform::Of(rt.CreateGameObject("Element", root));
    t->anchorMin = {0.25f, 0};
    t->anchorMax = {0.75f, 1};
    t->SetSize({300, 100});
    EXPECT_NEAR(t->sizeDelta.x, 300 - 288, 1e-3f);
    EXPECT_NEAR(t->sizeDelta.y, 100 - 1024, 1e-3f);
    EXPECT_NEAR(t->RectSize().x, 300, 1e-3f);
}

// One window size with the scale and canvas size it should give. The window rectangle counts y
// down from the top edge, so an element in the top corner has y = 0, unlike in canvas units.
struct ScreenCase {
    int width, height;
    float scale;
    Vector2 canvasSize;
    Rect topRightWindowRect;  // a 100 x 100 element in the top-right corner, window pixels
};

// The scale is the smaller of width / 576 and height / 1024, so the whole design stays visible.
// For 1536 x 2048 these are 2.67 and 2; the scale is 2 and the canvas becomes 1536 / 2 = 768 wide.
// The corner element is then 200 pixels wide and starts at 1536 - 200 = 1336.
TEST(CanvasTest, TheDesignFitsTheWindowAndStretchesAlongTheSpareDirection) {
    const ScreenCase cases[] = {
        {576, 1024, 1, {576, 1024}, {476, 0, 100, 100}},
        {1080, 1920, 1.875f, {576, 1024}, {892.5f, 0, 187.5f, 187.5f}},
        {1536, 2048, 2, {768, 1024}, {1336, 0, 200, 200}},    // wider than the design
        {720, 1600, 1.25f, {576, 1280}, {595, 0, 125, 125}},  // taller than the design
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // A new runtime for each size, with the size set before the canvas is made.
        TestRuntime rt;
        rt.screenWidth = c.width;
        rt.screenHeight = c.height;
        GameObject* root = rt.CreateGameObject("Canvas");
        Canvas* canvas = root->AddComponent<Canvas>();
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale);
        EXPECT_NEAR(canvas->Size().x, c.canvasSize.x, 1e-3f);
        EXPECT_NEAR(canvas->Size().y, c.canvasSize.y, 1e-3f);
        // The canvas's own rectangle is the whole screen, whatever its fields say.
        RectTransform* self = RectTransform::Of(root);
        self->sizeDelta = {10, 10};
        ExpectRect(self->WindowRect(), {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
        RectTransform* t = RectTransform::Of(rt.CreateGameObject("Corner", root));
        t->anchorMin = t->anchorMax = t->pivot = {1, 1};
        t->sizeDelta = {100, 100};
        ExpectRect(t->WindowRect(), c.topRightWindowRect);
    }
}

// One clip drives two components of the same object: the position of its rectangle and the alpha
// of its group.
TEST(RectTransformTest, ClipsDriveTheAnchoredPositionAndTheGroupAlpha) {
    TestRuntime rt;
    GameObject* root = rt.CreateGameObject("Canvas");
    root->AddComponent<Canvas>();
    GameObject* panel = rt.CreateGameObject("Panel", root);
    RectTransform* t = RectTransform::Of(panel);
    auto* group = panel->AddComponent<CanvasGroup>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Show";
    clip->length = 1;
    clip->bindings.push_back(
        {"", AnimatedProperty::ANCHORED_Y, AnimationCurve::Line(0, -1024, 1, 0, Ease::LINEAR)});
    clip->bindings.push_back({"", AnimatedProperty::ALPHA, AnimationCurve::Line(0, 0, 1, 1, Ease::LINEAR)});
    auto* anim = panel->AddComponent<Animation>();
    anim->AddClip(clip);
    anim->Play("Show");
    // Thirty frames are half of the one-second clip, so the straight lines are halfway: -1024 to 0
    // gives -512, and 0 to 1 gives 0.5. The tolerances leave room for a small difference in
    // timing.
    rt.StepFrames(30);
    EXPECT_NEAR(t->anchoredPosition.y, -512, 1);
    EXPECT_NEAR(group->alpha, 0.5f, 0.01f);
    // Seventy frames in all run past the end of the clip, and the last values have to stay in
    // place exactly.
    rt.StepFrames(40);
    EXPECT_FLOAT_EQ(t->anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

}  // namespace
}  // namespace zd

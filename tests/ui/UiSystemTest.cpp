/*
 * Checks what the interface draws and which object a point hits, for whole trees of canvases,
 * panels, labels, masks and groups. Each test builds a small tree, then reads the draw commands in
 * order or casts a point into it, often with no frame in between, so both must follow the tree as
 * it stands. The canvas is 576 x 1024 units with y up, while draw commands use window pixels with
 * y down. Hit points are given in canvas terms, y up, in the default window where a unit is a
 * pixel.
 */
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ImmediateLabel.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "support/UiFixture.h"

namespace zd {
namespace {

class UiSystemTest : public test::UiFixture {
  protected:
    GameObject* Hit(Vector2 p) { return UiSystem::Of(rt).Raycast(p); }
    // Copied into a vector so that the tests can index commands and count them. Clip pushes and
    // pops count as commands too.
    std::vector<DrawCommand> Draw() {
        DrawList list;
        rt.BuildDrawList(list);
        return {list.begin(), list.end()};
    }
};

// Clockwise on screen from the top left, since window y runs down. The order must match that of
// DrawQuad's corners, as the arrays are compared whole.
std::array<Vector2, 4> Corners(float x, float y, float w, float h) {
    return {Vector2{x, y}, Vector2{x + w, y}, Vector2{x + w, y + h}, Vector2{x, y + h}};
}

TEST_F(UiSystemTest, ACanvasDrawsItsElementsInWindowPixelsParentsFirstLaterSiblingsOnTop) {
    // 1080 / 576 and 1920 / 1024 are both 1.875, which a float holds exactly, so the corners can
    // be compared without a tolerance.
    rt.screenWidth = 1080;  // 1.875 window pixels per canvas unit
    rt.screenHeight = 1920;
    UiImage* back = Panel("Back", nullptr, {0, 0, 576, 1024});
    back->color = Color::Black();
    UiImage* card = Panel("Card", back->GetGameObject(), {100, 200, 200, 100});
    card->color = Color(1, 0, 0, 0.5f);
    auto* title = Box("Title", card->GetGameObject(), {0, 50, 200, 50})->AddComponent<Label>();
    title->text = "Level 1";
    title->fontSize = 20;
    title->align = TextAlign::LEFT;
    Panel("Top", nullptr, {0, 0, 10, 10});
    // Inactive objects draw nothing, so five elements give the four commands expected below.
    Panel("Hidden", nullptr, {0, 0, 10, 10})->GetGameObject()->SetActive(false);

    std::vector<DrawCommand> d = Draw();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].kind, DrawCommand::Kind::QUAD);
    EXPECT_EQ(d[0].quad.corners, Corners(0, 0, 1080, 1920));
    EXPECT_EQ(d[0].quad.color, Color::Black());
    EXPECT_EQ(d[0].quad.texture, nullptr);
    // Canvas (100, 200)-(300, 300), y up, is window x 187.5, y 1920 - 300 * 1.875.
    EXPECT_EQ(d[1].quad.corners, Corners(187.5f, 1357.5f, 375, 187.5f));
    EXPECT_EQ(d[1].quad.color, Color(1, 0, 0, 0.5f));
    ASSERT_EQ(d[2].kind, DrawCommand::Kind::TEXT);
    EXPECT_EQ(d[2].text.text, "Level 1");
    EXPECT_FLOAT_EQ(d[2].text.pixelSize, 37.5f);
    // The title fills the upper half of the card, canvas y 250 to 300. It shares the card's top
    // edge at 1357.5 and is 50 * 1.875 = 93.75 high.
    EXPECT_EQ(d[2].text.box, (Rect{187.5f, 1357.5f, 375, 93.75f}));
    EXPECT_EQ(d[2].text.align, TextAlign::LEFT);
    EXPECT_EQ(d[3].quad.corners, Corners(0, 1901.25f, 18.75f, 18.75f));
}

TEST_F(UiSystemTest, CanvasesDrawBySortingOrderAndGroupsFadeTheirSubtree) {
    GameObject* second = rt.CreateGameObject("Overlay");
    second->AddComponent<Canvas>()->sortingOrder = 5;
    UiImage* over = Panel("Over", second, {0, 0, 50, 50});
    over->color = Color(0, 0, 1);
    // Below the other canvas's 5, so everything on this one is drawn first, although its panels
    // are made later.
    canvas->sortingOrder = 1;
    UiImage* under = Panel("Under", nullptr, {0, 0, 50, 50});
    auto* group = under->GetGameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Panel("Inner", under->GetGameObject(), {0, 0, 10, 10})->color = Color(1, 1, 1, 0.5f);

    std::vector<DrawCommand> d = Draw();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].quad.color, Color(1, 1, 1, 0.5f));
    // The group's alpha multiplies the colour's own: 0.5 * 0.5 = 0.25. The panel that holds the
    // group fades as well, from 1 to 0.5.
    EXPECT_EQ(d[1].quad.color, Color(1, 1, 1, 0.25f));
    EXPECT_EQ(d[2].quad.color, Color(0, 0, 1));

    canvas->sortingOrder = 9;
    d = Draw();
    EXPECT_EQ(d[0].quad.color, Color(0, 0, 1));
    group->alpha = 0;
    // At alpha 0 the group's subtree adds no commands at all, rather than invisible quads. Only
    // the other canvas's panel is left.
    EXPECT_EQ(Draw().size(), 1u);
}

TEST_F(UiSystemTest, MasksClipTheirChildrenAndCullWhatLiesOutside) {
    GameObject* view = Box("View", nullptr, {100, 100, 200, 200});
    view->AddComponent<RectMask2D>();
    Panel("Inside", view, {0, 0, 50, 50});
    Panel("Outside", view, {300, 0, 50, 50});  // canvas x 400: beyond the mask
    std::vector<DrawCommand> d = Draw();
    // The view has no image of its own, so this is the clip, the inside panel and the end of the
    // clip. The clip's top is at 1024 - 300 = 724.
    ASSERT_EQ(d.size(), 3u);
    ASSERT_EQ(d[0].kind, DrawCommand::Kind::PUSH_CLIP);
    EXPECT_EQ(d[0].clip, (Rect{100, 724, 200, 200}));
    EXPECT_EQ(d[1].kind, DrawCommand::Kind::QUAD);
    EXPECT_EQ(d[2].kind, DrawCommand::Kind::POP_CLIP);
}

TEST_F(UiSystemTest, TheTopmostTargetTakesTheHitUnlessAPanelOrAClipStandsInTheWay) {
    Button* a = MakeButton("A", nullptr, {0, 0, 100, 100});
    Button* b = MakeButton("B", nullptr, {50, 0, 100, 100});  // later sibling: on top
    auto* caption = Box("Caption", b->GetGameObject(), {0, 0, 100, 100})->AddComponent<Label>();
    caption->text = "B";
    EXPECT_EQ(Hit({75, 50}), b->GetGameObject());  // the label lets the hit through
    // A spans x 0 to 100 and B 50 to 150, so 75 lies on both and 25 on A alone.
    EXPECT_EQ(Hit({25, 50}), a->GetGameObject());
    EXPECT_EQ(Hit({300, 50}), nullptr);

    // A panel on a higher canvas covers both.
    GameObject* popup = rt.CreateGameObject("Popup");
    popup->AddComponent<Canvas>()->sortingOrder = 10;
    UiImage* blocker = Panel("Blocker", popup, {0, 0, 576, 1024});
    // A plain panel with no button still takes the hit, which is how a popup shields what lies
    // under it.
    EXPECT_EQ(Hit({75, 50}), blocker->GetGameObject());
    blocker->raycastTarget = false;
    EXPECT_EQ(Hit({75, 50}), b->GetGameObject());
    // Switched back on so that the group's blocksRaycasts is tested by itself. It stays off from
    // here on, or the blocker would take the scroll view's hits below.
    blocker->raycastTarget = true;
    blocker->GetGameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(Hit({75, 50}), b->GetGameObject());

    // A scroll view's viewport clips hits as it clips drawing.
    GameObject* view = Box("View", nullptr, {200, 200, 100, 100});
    view->AddComponent<ScrollRect>();
    // The row is 300 high in a viewport of 100 and reaches up to canvas y 500. The point (250,
    // 450) is on the row but beyond the viewport, which ends at 300.
    Button* inside = MakeButton("Row", view, {0, 0, 100, 300});
    EXPECT_EQ(Hit({250, 250}), inside->GetGameObject());
    EXPECT_EQ(Hit({250, 450}), nullptr);
}

TEST_F(UiSystemTest, PointerOverInterfaceAnswersForThePointerAndEachFingerFromTheirCurrentPositions) {
    MakeButton("Pause", nullptr, {0, 924, 100, 100});
    input.MouseMove({50, 950});
    input.TouchBegin(3, {300, 300});
    Frame();
    // -1 asks about the mouse pointer, other numbers about the finger with that id.
    EXPECT_TRUE(Input::IsPointerOverGameObject(-1));
    EXPECT_FALSE(Input::IsPointerOverGameObject(3));
    EXPECT_FALSE(Input::IsPointerOverGameObject(7));  // no such finger
    // Answered from this frame's positions, whatever ran first.
    rt.input.touches[0].position = {50, 950};
    // No frame has run since the finger was moved, so the answer can't come from a result stored
    // during the last one.
    EXPECT_TRUE(Input::IsPointerOverGameObject(3));

    events->GetGameObject()->SetActive(false);
    // The pointer is still over the button, but with the events object inactive nothing counts as
    // under it.
    EXPECT_FALSE(Input::IsPointerOverGameObject(-1));
}

TEST_F(UiSystemTest, ImmediateLabelsDrawInWindowPixelsAboveEveryCanvas) {
    rt.screenWidth = 1080;
    rt.screenHeight = 1920;
    Panel("Back", nullptr, {0, 0, 576, 1024});
    auto* fps = rt.CreateGameObject("FPS")->AddComponent<ImmediateLabel>();
    fps->text = "16.7 ms (60 fps)";
    fps->rect = {0, 0, 1080, 38};
    fps->fontSize = 38;
    std::vector<DrawCommand> d = Draw();
    ASSERT_EQ(d.size(), 2u);
    ASSERT_EQ(d[1].kind, DrawCommand::Kind::TEXT);
    // The rect comes through unscaled although the canvas scale is 1.875 here, and y 0 is the top
    // of the window.
    EXPECT_EQ(d[1].text.box, (Rect{0, 0, 1080, 38}));
    EXPECT_EQ(d[1].text.pixelSize, 38);
    EXPECT_EQ(d[1].text.align, TextAlign::LEFT);
    EXPECT_EQ(d[1].text.verticalAlign, TextVerticalAlign::TOP);
    fps->SetEnabled(false);
    EXPECT_EQ(Draw().size(), 1u);
}

TEST_F(UiSystemTest, ObjectsBuiltFromATemplateAreLaidOutAsTheyAreBuiltAndForgottenWhenGone) {
    auto popup = MakeTemplate("Popup", [&](GameObject& root) {
        root.AddComponent<Canvas>()->sortingOrder = 20;
        GameObject* panel = rt.CreateGameObject("Panel", &root);
        RectTransform* t = RectTransform::Of(panel);
        EXPECT_EQ(RectTransform::Of(panel), t);  // not awake yet, and still only one
        t->SetSize({300, 200});
        // Centred on the canvas: (576 - 300) / 2 = 138 and (1024 - 200) / 2 = 412. The rect must
        // be right already, while the template is still being built.
        EXPECT_EQ(t->CanvasRect(), (Rect{138, 412, 300, 200}));
        panel->AddComponent<UiImage>();
        MakeButton("OK", panel, {0, 0, 100, 50});
    });
    GameObject* copy = rt.Instantiate(popup);
    // OK sits at the panel's bottom left corner and covers canvas (138, 412) to (238, 462), so 150
    // hits it and 400 hits only the panel.
    EXPECT_EQ(Hit({150, 420}), copy->Find("Panel/OK"));
    EXPECT_EQ(Hit({400, 420}), copy->Find("Panel"));
    EXPECT_EQ(Draw().size(), 2u);

    // Only the image goes. The panel object and its OK button stay, so one quad is still drawn.
    rt.DestroyComponent(copy->Find("Panel")->GetComponent<UiImage>());
    EXPECT_EQ(Hit({400, 420}), nullptr);
    EXPECT_EQ(Draw().size(), 1u);
    rt.Destroy(copy);
    EXPECT_EQ(Hit({150, 420}), nullptr);  // on its way out: gone from the interface already
    Frame();
    // New objects (perhaps at the same addresses) start from nothing.
    GameObject* again = rt.Instantiate(popup);
    EXPECT_EQ(Hit({150, 420}), again->Find("Panel/OK"));
    // Two quads again, for the new copy alone: nothing of the destroyed one may be left over.
    EXPECT_EQ(Draw().size(), 2u);
}

}  // namespace
}  // namespace zd

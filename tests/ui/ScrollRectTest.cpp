/*
 * Checks how a scroll view moves its content by position, by dragging, by its own momentum and
 * through a scrollbar. The content is 900 wide in a view of 300, so its left edge runs from 0 at
 * the left end to -600 at the right end, and most checks read that edge. Drags go through the
 * scripted input one frame at a time, because the speed of the content at release depends on how
 * it moved in the frames before.
 */
#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Scrollbar.h"
#include "support/UiFixture.h"

namespace zd {
namespace {

// A 300 x 300 view at the lower-left corner over a 900 x 300 row of content.
class ScrollRectTest : public test::UiFixture {
  protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        GameObject* view = Box("View", nullptr, {0, 0, 300, 300});
        view->AddComponent<UiImage>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->vertical = false;
        content = Box("Content", view, {0, 0, 900, 300})->GetComponent<RectTransform>();
        scroll->content = content;
    }
    float ContentX() const { return content->CanvasRect().x; }
    // Leaves the button held, so the caller can look at the content in mid-drag and must call
    // Release afterwards. The moves are of equal length, one to a frame: from 280 to 130 in 5
    // steps is 30 units a frame.
    void Drag(Vector2 from, Vector2 to, int steps) {
        input.MouseDown(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            input.MouseMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
    }
    void Release(Vector2 at) {
        input.MouseUp(at);
        Frame();
    }
};

TEST_F(ScrollRectTest, HorizontalNormalizedPositionRunsFromTheLeftEndToTheRightEnd) {
    struct Case {
        float position, contentX;
    };
    // The position is a share of the 600 units of travel: 0.4 gives -240. The last case goes back
    // from the right end, so movement both ways is covered.
    const Case cases[] = {{0, 0}, {0.25f, -150}, {0.4f, -240}, {1, -600}, {0.5f, -300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        scroll->SetHorizontalNormalizedPosition(c.position);
        EXPECT_NEAR(ContentX(), c.contentX, 1e-3f);
        EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), c.position, 1e-5f);
    }
    // Content that fits the view has nowhere to go.
    content->sizeDelta = {200, 300};
    content->anchoredPosition = {};
    // At 200 wide the content is smaller than the view and there is no travel to take a share of;
    // the position reads 0 whatever was asked for.
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_EQ(scroll->HorizontalNormalizedPosition(), 0);
    EXPECT_NEAR(ContentX(), 0, 1e-3f);
}

TEST_F(ScrollRectTest, ScrollingRightAfterFillingAGridMeasuresTheNewChildren) {
    auto* grid = content->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->constraint = GridLayoutGroup::Constraint::FIXED_ROW_COUNT;
    grid->constraintCount = 1;
    grid->fitWidth = true;
    // The content starts with no width, so a scroll that used the old size would have nowhere to
    // go.
    content->sizeDelta = {0, 300};
    for (int i = 0; i < 12; ++i) Box("Item", content->GetGameObject(), {0, 0, 10, 10});
    scroll->SetHorizontalNormalizedPosition(1);  // no frame has run: the grid is measured now
    EXPECT_NEAR(content->RectSize().x, 1200, 1e-3f);
    // Twelve cells of 100 make 1200, less the 300 of the view.
    EXPECT_NEAR(ContentX(), -900, 1e-3f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointer) {
    Drag({250, 150}, {240, 150}, 1);  // reaches the drag threshold
    EXPECT_TRUE(scroll->IsDragging());
    input.MouseMove({140, 150});
    Frame();
    // The pointer went 110 units from the press but the content only 100: the 10 units that
    // started the drag are not made up for.
    EXPECT_NEAR(ContentX(), -100, 1e-3f);
    // Held still for a moment, it stays where it was let go.
    rt.StepFrames(60);
    Release({140, 150});
    rt.StepFrames(10);
    EXPECT_NEAR(ContentX(), -100, 1e-3f);
}

TEST_F(ScrollRectTest, DraggedPastAnEndItStretchesLessAndSpringsBackEvenWhilePaused) {
    // With the time scale at 0 the spring could not move if it used the game's time.
    rt.time.timeScale = 0;  // the interface runs in real time
    // The content is already at its left end, so a drag to the right pulls it past the end from
    // the first unit.
    Drag({50, 150}, {150, 150}, 10);
    float stretched = ContentX();
    EXPECT_GT(stretched, 20);
    EXPECT_LT(stretched, 80);  // rubber: well short of the 90 the pointer moved after the threshold
    Release({150, 150});
    rt.StepFrames(90);
    EXPECT_NEAR(ContentX(), 0, 0.01f);
    EXPECT_EQ(scroll->velocity.x, 0);
}

TEST_F(ScrollRectTest, AFlingGlidesOnSlowsDownAndStaysInside) {
    Drag({280, 150}, {130, 150}, 5);
    // Read before the release, so that the later check shows movement the pointer did not cause.
    float atRelease = ContentX();
    Release({130, 150});
    EXPECT_LT(scroll->velocity.x, 0);
    rt.StepFrames(10);
    EXPECT_LT(ContentX(), atRelease);
    // Long enough for the glide to die out or reach the end; the speed must then be exactly 0, not
    // just small.
    rt.StepFrames(600);
    EXPECT_EQ(scroll->velocity.x, 0);
    EXPECT_GE(ContentX(), -600.01f);
    EXPECT_LE(ContentX(), 0.01f);

    // Clamped content never leaves the range, even while dragged.
    scroll->movementType = ScrollRect::MovementType::CLAMPED;
    scroll->SetHorizontalNormalizedPosition(0);
    // The same kind of pull to the right that stretched the content in the test above; here it has
    // to stay at 0.
    Drag({50, 150}, {250, 150}, 4);
    EXPECT_NEAR(ContentX(), 0, 1e-3f);
    Release({250, 150});
}

TEST_F(ScrollRectTest, ALinkedScrollbarFollowsTheContentAndMovesIt) {
    GameObject* barObject = Box("Bar", nullptr, {0, 300, 300, 20});
    barObject->AddComponent<UiImage>();
    auto* bar = barObject->AddComponent<Scrollbar>();
    GameObject* handle = Box("Handle", barObject, {0, 0, 0, 0});
    handle->AddComponent<UiImage>();
    bar->handleRect = RectTransform::Of(handle);
    bar->handleRect->sizeDelta = {};
    scroll->horizontalScrollbar = bar;

    scroll->SetHorizontalNormalizedPosition(0.5f);
    Frame();
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-4f);
    // The handle shows the visible share of the content, 300 of 900. On a bar 300 wide it is 100
    // long, which leaves 200 to move in, so at position 0.5 it starts at x = 100.
    EXPECT_NEAR(bar->Size(), 1.0f / 3, 1e-4f);
    EXPECT_NEAR(bar->handleRect->CanvasRect().x, 100, 1e-2f);

    // Now the bar leads. Its value has to reach the content and still be 1 after the frame, and
    // not be set back to the content's old 0.5.
    bar->SetValue(1);
    Frame();
    EXPECT_NEAR(ContentX(), -600, 1e-3f);
    EXPECT_FLOAT_EQ(bar->Value(), 1);
}

}  // namespace
}  // namespace zd

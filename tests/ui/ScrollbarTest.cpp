/*
 * Checks how a Scrollbar turns a value into a handle position and pointer input into a value. The
 * handle takes a quarter of the 400 wide bar, so it is 100 wide and travels 300. The drag test
 * steps a frame after each pointer event, so that the bar acts on one event at a time.
 */
#include "platform/ui/Scrollbar.h"

#include <gtest/gtest.h>

#include "support/UiFixture.h"

namespace zd {
namespace {

// A 400 x 40 bar at (100, 100) whose handle moves across the whole bar.
class ScrollbarTest : public test::UiFixture {
  protected:
    Scrollbar* bar = nullptr;
    RectTransform* handle = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        GameObject* o = Box("Bar", nullptr, {100, 100, 400, 40});
        o->AddComponent<UiImage>();
        bar = o->AddComponent<Scrollbar>();
        GameObject* h = Box("Handle", o, {0, 0, 0, 0});
        h->AddComponent<UiImage>();
        handle = h->GetComponent<RectTransform>();
        handle->sizeDelta = {};
        bar->handleRect = handle;
        bar->SetSize(0.25f);
    }
};

TEST_F(ScrollbarTest, TheHandleSitsWhereTheValueSaysAlongTheDirection) {
    struct Case {
        Scrollbar::Direction direction;
        float value;
        float handleX;
    };
    const Case cases[] = {
        {Scrollbar::Direction::LEFT_TO_RIGHT, 0, 100},     {Scrollbar::Direction::LEFT_TO_RIGHT, 1, 400},
        {Scrollbar::Direction::LEFT_TO_RIGHT, 0.5f, 250},  {Scrollbar::Direction::RIGHT_TO_LEFT, 0, 400},
        {Scrollbar::Direction::RIGHT_TO_LEFT, 0.25f, 325},
    };
    for (const Case& c : cases) {
        bar->direction = c.direction;
        // Right to left, the travel is counted from the far end: 0.25 puts the handle at 400 -
        // 0.25 * 300 = 325.
        bar->SetValue(c.value);
        Frame();
        Rect r = handle->CanvasRect();
        EXPECT_NEAR(r.x, c.handleX, 1e-3f) << c.value;
        EXPECT_NEAR(r.width, 100, 1e-3f);
        EXPECT_NEAR(r.height, 40, 1e-3f);
    }
}

TEST_F(ScrollbarTest, ValuesAreClampedSnappedToStepsAndReported) {
    std::vector<float> reported;
    bar->onValueChanged.AddListener([&](float v) { reported.push_back(v); });
    bar->SetValue(1.7f);
    EXPECT_EQ(bar->Value(), 1);
    // Moves the value off 1 silently, so 0.3 is missing from the list checked at the end.
    bar->SetValueWithoutNotify(0.3f);
    bar->numberOfSteps = 5;
    // Five steps give stops at 0, 0.25, 0.5, 0.75 and 1. 0.6 * 4 = 2.4 rounds to stop 2, which is
    // 0.5.
    bar->SetValue(0.6f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    bar->SetValue(0.55f);  // snaps to the same stop: no change
    EXPECT_EQ(reported, (std::vector<float>{1, 0.5f}));
}

TEST_F(ScrollbarTest, DraggingTheHandleOrPressingTheTrackMovesTheValue) {
    // Grab the handle (at value 0, x 100..200) by its middle and drag it 150 to the right.
    input.MouseDown({150, 120});
    Frame();
    EXPECT_EQ(bar->Value(), 0);
    input.MouseMove({225, 120});
    Frame();
    input.MouseMove({300, 120});
    Frame();
    input.MouseUp({300, 120});
    Frame();
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-4f);
    // A press on the track centres the handle there.
    input.MouseDown({450, 120});
    // The handle now spans 250 to 350, so 450 is bare track. Centred there it starts at 400, the
    // end of its travel.
    Frame();
    input.MouseUp({450, 120});
    Frame();
    EXPECT_NEAR(bar->Value(), 1, 1e-4f);
}

}  // namespace
}  // namespace zd

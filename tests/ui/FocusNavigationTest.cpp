// The keys' and game controller's focus over the widgets, driven through the platform's input
// layer (the headless backend's translation, as a device's events are).
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/Selectable.h"
#include "support/UiFixture.h"

namespace zd {
namespace {

// Puts a two by two grid of buttons on the canvas and feeds keys through a headless backend
// instead of the scripted input. Clicks are gathered in one string, so both which button ran and
// in what order can be read from it.
class FocusNavigationTest : public test::UiFixture {
  protected:
    // Belongs to this class and so is destroyed before the runtime in the base class. That is why
    // TearDown takes it out of the runtime first.
    HeadlessBackend keys;
    Button* grid[2][2]{};  // [row][column], row 0 on top
    std::string clicks;

    void SetUp() override {
        UiFixture::SetUp();
        rt.SetBackend(&keys);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) {
                // Names run along the rows: a and b on top, c and d below. Row 1, column 0 gives
                // 'a' + 2, which is c.
                const std::string name = std::string(1, static_cast<char>('a' + r * 2 + c));
                // Columns start at x = 100 and 300, rows at y = 600 and 450, which leaves gaps of
                // 50 between the buttons both ways.
                grid[r][c] = MakeButton(name, nullptr, {100.0f + c * 200, 600.0f - r * 150, 150, 100});
                grid[r][c]->onClick.AddListener([this, name] { clicks += name; });
            }
        Frame();
    }
    void TearDown() override { rt.SetBackend(nullptr); }
    // Gives the tap two frames to work through before the caller looks at the focus or the clicks.
    void Key1(Key key) {
        keys.TapKey(key);
        Frame();
        Frame();
    }
    // A dash stands for no focus, so a missing focus can be compared like a name.
    std::string Focus() const {
        Selectable* s = events->Focused();
        return s ? s->GetGameObject()->name : "-";
    }
};

TEST_F(FocusNavigationTest, ArrowsAndTheDPadMoveTheFocusAndEnterOrAPresses) {
    Button* pause = MakeButton("pause", nullptr, {100, 900, 80, 80});
    // It sits straight above a, so without this flag it would be the natural target for the UP
    // step below.
    pause->navigable = false;
    EXPECT_EQ(Focus(), "-");
    // The clicks column holds the whole string gathered so far, not what the step added: it goes
    // from "a" to "ab" when b is pressed.
    struct Step {
        Key key;
        const char* focus;
        const char* clicks;
    };
    const Step steps[] = {
        {Key::RETURN, "a", ""},                           // the first press shows the focus, on the top left
        {Key::RIGHT, "b", ""},    {Key::RIGHT, "b", ""},  // nothing further right: it stays
        {Key::PAD_DOWN, "d", ""}, {Key::LEFT, "c", ""},       {Key::PAD_UP, "a", ""},
        {Key::UP, "a", ""},  // the pause button is not for the focus
        {Key::RETURN, "a", "a"},  {Key::PAD_RIGHT, "b", "a"}, {Key::PAD_A, "b", "ab"},
    };
    for (const Step& s : steps) {
        Key1(s.key);
        EXPECT_EQ(Focus(), s.focus) << static_cast<int>(s.key);
        EXPECT_EQ(clicks, s.clicks) << static_cast<int>(s.key);
    }
}

TEST_F(FocusNavigationTest, TheFocusIsFramedAndEndsWithAPointerPress) {
    Key1(Key::DOWN);
    ASSERT_EQ(Focus(), "a");
    // Each button has its own frame object. The frame of a is hidden and not destroyed when the
    // focus moves to b, so this pointer can still be read after that.
    GameObject* frame = grid[0][0]->FocusFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->ActiveInHierarchy());
    const Rect around = RectTransform::Of(frame)->CanvasRect();
    // The frame stands out by the padding on both sides: it starts one padding left of x = 100 and
    // is two paddings wider than the button's 150.
    EXPECT_EQ(around.x, 100 - grid[0][0]->focusFramePadding);
    EXPECT_EQ(around.width, 150 + 2 * grid[0][0]->focusFramePadding);
    EXPECT_EQ(grid[0][0]->CurrentState(), Selectable::State::HIGHLIGHTED);
    Key1(Key::RIGHT);
    EXPECT_FALSE(frame->ActiveInHierarchy());
    ASSERT_NE(grid[0][1]->FocusFrame(), nullptr);
    EXPECT_TRUE(grid[0][1]->FocusFrame()->ActiveInHierarchy());
    // The mouse, anywhere.
    keys.QueueEvents({{PointerEvent::Kind::MOUSE_DOWN, 0, 0, {10, 10}}});
    keys.QueueEvents({{PointerEvent::Kind::MOUSE_UP, 0, 0, {10, 10}}});
    Frame();
    Frame();
    EXPECT_EQ(Focus(), "-");
    EXPECT_FALSE(grid[0][1]->FocusFrame()->ActiveInHierarchy());
}

TEST_F(FocusNavigationTest, APopupKeepsTheFocusToItselfAndAHiddenPanelLosesIt) {
    Key1(Key::DOWN);
    ASSERT_EQ(Focus(), "a");
    // A popup: a screen-wide blocker with two buttons of its own, above the grid.
    GameObject* popup = rt.CreateGameObject("Popup");
    // The higher sorting order puts this canvas above the fixture's, so its blocker covers the
    // grid.
    popup->AddComponent<Canvas>()->sortingOrder = 10;
    RectTransform::Of(popup);
    Panel("Blocker", popup, {0, 0, 576, 1024});
    Button* yes = MakeButton("yes", popup, {100, 300, 150, 80});
    Button* no = MakeButton("no", popup, {300, 300, 150, 80});
    no->onClick.AddListener([this] { clicks += "no"; });
    (void)yes;
    Frame();
    EXPECT_EQ(Focus(), "-") << "the grid under the popup cannot keep it";
    // UP only brings the focus in, on yes. The later UP and DOWN find nothing in the popup and
    // leave it on no, although the grid lies higher on the screen.
    const Key moves[] = {Key::UP, Key::RIGHT, Key::UP, Key::LEFT, Key::RIGHT, Key::DOWN};
    std::string seen;
    for (Key k : moves) {
        Key1(k);
        seen += Focus() + " ";
    }
    EXPECT_EQ(seen, "yes no no yes no no ");
    Key1(Key::PAD_A);
    EXPECT_EQ(clicks, "no");
    popup->SetActive(false);
    Frame();
    EXPECT_EQ(Focus(), "-");
    // Where the focus was before the popup is not remembered: the first key shows it on the top
    // left again.
    Key1(Key::RIGHT);
    EXPECT_EQ(Focus(), "a");
}

}  // namespace
}  // namespace zd

/*
 * Drives buttons with a scripted mouse and fingers and checks which listeners run, in what order
 * and how often. The tests build buttons on the fixture's canvas, queue pointer events, step a
 * frame after them and then read counters that the listeners raise. They also cover what stands
 * between a pointer and a click: elements on top, disabled groups, a scroll view that takes over
 * the drag, and a missing event system.
 */
#include "platform/ui/Button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "support/UiFixture.h"

namespace zd {
namespace {
using ::testing::ElementsAre;

class ButtonTest : public test::UiFixture {};

// The counters run on through the whole test, so a later check also proves that the gestures
// before it added nothing.
TEST_F(ButtonTest, AClickIsAPressReleasedOverTheSameButton) {
    Button* ok = MakeButton("OK", nullptr, {0, 0, 100, 100});
    Button* no = MakeButton("NO", nullptr, {200, 0, 100, 100});
    int oks = 0, nos = 0;
    ok->onClick.AddListener([&] { ++oks; });
    no->onClick.AddListener([&] { ++nos; });

    Click({50, 50});
    EXPECT_EQ(oks, 1);

    // Pressed on OK, released over NO or over nothing: neither runs.
    input.MouseDown({50, 50});
    Frame();
    input.MouseUp({250, 50});
    Frame();
    input.MouseDown({50, 50});
    Frame();
    // The move gets a frame of its own, so the pointer is seen leaving the button while still
    // held; the gesture before this one jumped straight to its release point.
    input.MouseMove({400, 400});
    Frame();
    input.MouseUp({400, 400});
    Frame();
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(nos, 0);

    // Dragged off and back before release still counts; so does a finger.
    input.MouseDown({50, 50});
    Frame();
    // The pointer passes over NO while held, yet only the button that took the press can be
    // clicked: the release at (60, 60) is back on OK and raises oks to 2.
    input.MouseMove({250, 50});
    Frame();
    input.MouseUp({60, 60});
    Frame();
    Tap(0, {250, 50});
    EXPECT_EQ(oks, 2);
    EXPECT_EQ(nos, 1);
}

// AddListener returns a handle, and RemoveListener takes that handle to remove one listener while
// the others keep their order. Bind drops whatever was there, so after two calls one listener is
// left, the later one.
TEST_F(ButtonTest, ListenersRunInOrderAndBindReplacesThemAll) {
    Button* b = MakeButton("Retry", nullptr, {0, 0, 100, 100});
    std::vector<std::string> ran;
    b->onClick.AddListener([&] { ran.push_back("first"); });
    auto second = b->onClick.AddListener([&] { ran.push_back("second"); });
    b->onClick.AddListener([&] { ran.push_back("third"); });
    Click({10, 10});
    EXPECT_THAT(ran, ElementsAre("first", "second", "third"));

    ran.clear();
    b->onClick.RemoveListener(second);
    Click({10, 10});
    EXPECT_THAT(ran, ElementsAre("first", "third"));

    ran.clear();
    b->Bind([&] { ran.push_back("bound"); });
    b->Bind([&] { ran.push_back("rebound"); });
    EXPECT_EQ(b->onClick.ListenerCount(), 1u);
    Click({10, 10});
    EXPECT_THAT(ran, ElementsAre("rebound"));
}

// Both buttons cover the same square under the same parent, and the one created later lies on top.
// The order of creation is therefore part of the test.
TEST_F(ButtonTest, TheTopmostButtonTakesThePressAndAPanelAboveBlocksIt) {
    Button* under = MakeButton("Under", nullptr, {0, 0, 100, 100});
    Button* over = MakeButton("Over", nullptr, {0, 0, 100, 100});
    int u = 0, o = 0;
    under->Bind([&] { ++u; });
    over->Bind([&] { ++o; });
    Click({50, 50});
    EXPECT_EQ(o, 1);
    EXPECT_EQ(u, 0);
    // A child image of a button is part of it: the press goes up to the button.
    Panel("Icon", over->GetGameObject(), {10, 10, 20, 20});
    // The point (15, 15) lies inside the icon, which spans 10 to 30 both ways, so the image is hit
    // first and its parent button gets the click.
    Click({15, 15});
    EXPECT_EQ(o, 2);
    // The shade is created last and has no button on itself or on its parent, so it stops the
    // click and the sum stays at 2.
    Panel("Shade", nullptr, {0, 0, 576, 1024});
    Click({50, 50});
    EXPECT_EQ(o + u, 2);
}

// Three clicks are made and only the third counts: the first meets the button's own switch, the
// second a group on the canvas that disables what is below it.
TEST_F(ButtonTest, ButtonsThatCannotBeUsedTakeThePressAndDoNothing) {
    Button* b = MakeButton("Play", nullptr, {0, 0, 100, 100});
    int clicks = 0;
    b->Bind([&] { ++clicks; });
    b->interactable = false;
    Click({50, 50});
    b->interactable = true;
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    group->interactable = false;
    Click({50, 50});
    // A group on the button itself that ignores its parents cuts it off from the canvas group,
    // which is still not interactable.
    b->GetGameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    Click({50, 50});
    EXPECT_EQ(clicks, 1);
}

// Tints are compared with the button's own colour fields and not with fixed values, so a change of
// the default colours does not break the test.
TEST_F(ButtonTest, TheTargetImageShowsHoverPressAndDisabledStates) {
    Button* b = MakeButton("Home", nullptr, {0, 0, 100, 100});
    auto* image = b->GetComponent<UiImage>();
    input.MouseMove({50, 50});
    Frame();
    EXPECT_EQ(b->CurrentState(), Selectable::State::HIGHLIGHTED);
    EXPECT_EQ(image->tint, b->highlightedColor);
    input.MouseDown({50, 50});
    Frame();
    EXPECT_EQ(image->tint, b->pressedColor);
    input.MouseMove({300, 300});
    Frame();
    EXPECT_EQ(image->tint, b->normalColor);  // still held, but not over it
    input.MouseUp({300, 300});
    Frame();
    b->interactable = false;
    Frame();
    EXPECT_EQ(image->tint, b->disabledColor);
    // A lifted finger leaves no highlight behind.
    b->interactable = true;
    // The mouse was left at (300, 300), off the button, so a highlight seen here could only come
    // from the finger.
    Tap(0, {50, 50});
    EXPECT_EQ(image->tint, b->normalColor);
}

// The button takes the press first and loses it to the scroll view once the pointer has gone far
// enough. From x = 50, the move to 45 is 5 units and keeps the press; the move to 20 is 30 units
// and starts the drag.
TEST_F(ButtonTest, DraggingAScrollViewFromAButtonScrollsInsteadOfClicking) {
    GameObject* view = Box("View", nullptr, {0, 0, 300, 300});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Box("Content", view, {0, 0, 900, 300});
    scroll->content = content->GetComponent<RectTransform>();
    scroll->vertical = false;
    Button* item = MakeButton("Item", content, {0, 0, 100, 100});
    int clicks = 0;
    item->Bind([&] { ++clicks; });

    input.MouseDown({50, 50});
    Frame();
    EXPECT_TRUE(item->IsPressed());
    input.MouseMove({45, 50});  // within the drag threshold: still a press
    Frame();
    input.MouseMove({20, 50});
    Frame();
    EXPECT_FALSE(item->IsPressed());
    EXPECT_TRUE(scroll->IsDragging());
    input.MouseUp({20, 50});
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->IsDragging());

    // A small wobble is still a click.
    scroll->StopMovement();
    // The drag has shifted the content and the button with it, so the press point is measured
    // again. Movement is stopped first, or the button could glide away from the measured point.
    Rect r = item->GetComponent<RectTransform>()->CanvasRect();
    Vector2 c = r.Center();
    input.MouseDown(c);
    Frame();
    input.MouseMove(c + Vector2{4, 0});
    Frame();
    input.MouseUp(c + Vector2{4, 0});
    Frame();
    EXPECT_EQ(clicks, 1);
}

// Both listeners change what is running them: the first replaces the listener list during the
// call, the second destroys the button. The first click only installs the inner listener and the
// second click runs it, so the count is 1 and not 2.
TEST_F(ButtonTest, AListenerMayDestroyItsOwnButtonOrRebindIt) {
    Button* b = MakeButton("Close", nullptr, {0, 0, 100, 100});
    int rebound = 0;
    b->Bind([&] { b->Bind([&] { ++rebound; }); });
    Click({50, 50});
    Click({50, 50});
    EXPECT_EQ(rebound, 1);
    b->Bind([&] { rt.DestroyImmediate(b->GetGameObject()); });
    Click({50, 50});
    EXPECT_EQ(rt.Find("Close"), nullptr);
    Click({50, 50});  // nothing left to press
}

// Both presses arrive in one frame and are told apart by finger number, so finger 1 can finish its
// click while finger 0 still holds the left button.
TEST_F(ButtonTest, EachFingerPressesItsOwnButton) {
    Button* left = MakeButton("Left", nullptr, {0, 0, 100, 100});
    Button* right = MakeButton("Right", nullptr, {200, 0, 100, 100});
    int l = 0, r = 0;
    left->Bind([&] { ++l; });
    right->Bind([&] { ++r; });
    input.TouchBegin(0, {50, 50});
    input.TouchBegin(1, {250, 50});
    Frame();
    input.TouchEnd(1, {250, 50});
    Frame();
    EXPECT_EQ(r, 1);
    EXPECT_EQ(l, 0);
    input.TouchCancel(0, {50, 50});  // the system took the finger: no click
    Frame();
    EXPECT_EQ(l, 0);
    EXPECT_FALSE(left->IsPressed());
}

TEST_F(ButtonTest, ADispatcherMadeFromItsTemplateTakesOverFromTheLastOne) {
    Button* b = MakeButton("Play", nullptr, {0, 0, 100, 100});
    int clicks = 0;
    b->Bind([&] { ++clicks; });
    EXPECT_EQ(EventSystem::Current(), events);
    // From here on the fixture's events pointer refers to a destroyed component, so the rest of
    // the test must not use it.
    rt.DestroyImmediate(events->GetGameObject());
    EXPECT_EQ(EventSystem::Current(), nullptr);
    // With no event system to hand it on, the click is lost. It is not kept for the dispatcher
    // made below, as the final count of 1 shows.
    Click({50, 50});
    EXPECT_EQ(clicks, 0);
    GameObject* made = rt.Instantiate(EventSystem::Recipe());
    EXPECT_EQ(made->name, "EventSystem");
    EXPECT_EQ(EventSystem::Current(), made->GetComponent<EventSystem>());
    Click({50, 50});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace zd

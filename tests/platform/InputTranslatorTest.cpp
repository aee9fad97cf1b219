/*
 * Events made by hand go into InputTranslator, and the InputState that comes out is compared,
 * frame by frame, with expected text. A frame is any number of Feed calls followed by one Apply,
 * and one translator has to live through a whole scenario because contacts, held keys and the
 * stick carry over between frames. Describe and KeyFrame flatten a state into a short string, so
 * one table row pins a whole frame. The HeadlessBackendTest cases take the longer path: the
 * backend queues scripted frames, each Step of the TestRuntime consumes one, and the static Input
 * queries read the result.
 */
#include "platform/InputTranslator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Input.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
using Kind = PointerEvent::Kind;

// The finger field stays 0. BACK and CANCEL_ALL are also built here with a position of 0,0, and
// the expected rows show that this position does not move the pointer.
PointerEvent Mouse(Kind kind, float x, float y, int button = 0) {
    return {kind, button, 0, {x, y}};
}
// The tests pass ids such as 77 or 900 here on purpose: the fingerId that comes out is a small
// number handed out by the translator, not this one.
PointerEvent Finger(Kind kind, int64_t finger, float x, float y) {
    return {kind, 0, finger, {x, y}};
}

const char* Name(TouchPhase p) {
    switch (p) {
        case TouchPhase::BEGAN:
            return "BEGAN";
        case TouchPhase::MOVED:
            return "MOVED";
        case TouchPhase::STATIONARY:
            return "STATIONARY";
        case TouchPhase::ENDED:
            return "ENDED";
        case TouchPhase::CANCELED:
            return "CANCELED";
    }
    return "?";
}

// One frame as text: "id:PHASE@x,y ... | pointer x,y held/pressed/released of the primary button".
std::string Describe(const InputState& s) {
    std::string out;
    // Touches are written in the order the state holds them, not sorted by id, so the expected
    // strings pin that order too. Positions are cut to whole numbers, which is why the scenarios
    // use whole coordinates.
    for (const Touch& t : s.touches)
        out += std::to_string(t.fingerId) + ":" + Name(t.phase) + "@" +
               std::to_string(static_cast<int>(t.position.x)) + "," +
               std::to_string(static_cast<int>(t.position.y)) + " ";
    out += "| " + std::to_string(static_cast<int>(s.pointerPosition.x)) + "," +
           std::to_string(static_cast<int>(s.pointerPosition.y));
    // Buttons 0 and 1 each give a group of three characters, so "HP- ---" means button 0 is held
    // and was pressed this frame while button 1 is idle.
    for (int b = 0; b < 2; ++b)
        out += std::string(" ") + (s.buttonHeld[b] ? "H" : "-") + (s.buttonPressed[b] ? "P" : "-") +
               (s.buttonReleased[b] ? "R" : "-");
    if (s.backPressed) out += " back";
    return out;
}

// Feeds each frame's events and compares each frame's description.
void ExpectFrames(const std::vector<std::pair<std::vector<PointerEvent>, std::string>>& frames,
                  const char* what) {
    // The translator is shared by all frames of the table, while the InputState below is new for
    // each one. Whatever persists, such as the pointer still at 16,26 after the mouse was
    // released, must therefore come from the translator.
    InputTranslator translator;
    for (size_t i = 0; i < frames.size(); ++i) {
        for (const auto& e : frames[i].first) translator.Feed(e);
        InputState state;
        translator.Apply(state);
        EXPECT_EQ(Describe(state), frames[i].second) << what << ", frame " << i;
    }
}

// A move with no button down yields no touch, and a move to the same place leaves the touch
// STATIONARY. Two moves in one frame merge into a single MOVED at the last place, 15,25. Button 1
// makes no touch at all, and its press and release within one frame show as "-PR", without a hold.
TEST(InputTranslatorTest, MouseActsAsFingerZeroAndDrivesThePointer) {
    ExpectFrames({{{Mouse(Kind::MOUSE_MOVE, 5, 6)}, "| 5,6 --- ---"},
                  {{Mouse(Kind::MOUSE_DOWN, 10, 20)}, "0:BEGAN@10,20 | 10,20 HP- ---"},
                  {{}, "0:STATIONARY@10,20 | 10,20 H-- ---"},
                  {{Mouse(Kind::MOUSE_MOVE, 10, 20)}, "0:STATIONARY@10,20 | 10,20 H-- ---"},
                  {{Mouse(Kind::MOUSE_MOVE, 12, 20), Mouse(Kind::MOUSE_MOVE, 15, 25)},
                   "0:MOVED@15,25 | 15,25 H-- ---"},
                  {{Mouse(Kind::MOUSE_UP, 16, 26)}, "0:ENDED@16,26 | 16,26 --R ---"},
                  {{}, "| 16,26 --- ---"},
                  {{Mouse(Kind::MOUSE_DOWN, 1, 2, 1), Mouse(Kind::MOUSE_UP, 1, 2, 1)}, "| 1,2 --- -PR"}},
                 "mouse");
}

// A touch has room for one phase per frame, so BEGAN is reported first, already at the last
// position 5,6, and ENDED waits for the next frame. The button flags do not wait: pressed and
// released both appear in the first frame, and the release is not repeated beside ENDED.
TEST(InputTranslatorTest, APressAndReleaseInOneFrameLosesNeitherPhase) {
    ExpectFrames({{{Finger(Kind::FINGER_DOWN, 77, 3, 4), Finger(Kind::FINGER_UP, 77, 5, 6)},
                   "0:BEGAN@5,6 | 5,6 -PR ---"},
                  {{}, "0:ENDED@5,6 | 5,6 --- ---"},
                  {{}, "| 5,6 --- ---"}},
                 "quick tap");
}

// Finger 901 goes down and moves within one frame, so it stays BEGAN but at 60,60. Id 0 is free
// again in the frame after its ENDED, and finger 902, which takes it, is listed behind the older
// id 1. In the last frame a mouse move leaves the pointer at 30,30, where the held finger put it.
TEST(InputTranslatorTest, FingersTakeTheLowestFreeIdAndOnlyTheFirstMovesThePointer) {
    ExpectFrames(
        {{{Finger(Kind::FINGER_DOWN, 900, 10, 10)}, "0:BEGAN@10,10 | 10,10 HP- ---"},
         {{Finger(Kind::FINGER_DOWN, 901, 50, 50), Finger(Kind::FINGER_MOVE, 901, 60, 60)},
          "0:STATIONARY@10,10 1:BEGAN@60,60 | 10,10 H-- ---"},
         {{Finger(Kind::FINGER_UP, 900, 11, 11)}, "0:ENDED@11,11 1:STATIONARY@60,60 | 11,11 --R ---"},
         // The second finger does not take over the pointer; a new finger gets id 0.
         {{Finger(Kind::FINGER_MOVE, 901, 70, 70), Finger(Kind::FINGER_DOWN, 902, 30, 30)},
          "1:MOVED@70,70 0:BEGAN@30,30 | 30,30 HP- ---"},
         {{Mouse(Kind::MOUSE_MOVE, 1, 1)}, "1:STATIONARY@70,70 0:STATIONARY@30,30 | 30,30 H-- ---"}},
        "two fingers");
}

// Both buttons are released by the cancel, though only button 0 had a touch to cancel. The
// MOUSE_UP that arrives afterwards must not produce a second release.
TEST(InputTranslatorTest, LosingTheInputCancelsEveryContactAndBackIsOneFrame) {
    ExpectFrames({{{Mouse(Kind::MOUSE_DOWN, 10, 10), Mouse(Kind::MOUSE_DOWN, 10, 10, 1)},
                   "0:BEGAN@10,10 | 10,10 HP- HP-"},
                  {{Mouse(Kind::CANCEL_ALL, 0, 0)}, "0:CANCELED@10,10 | 10,10 --R --R"},
                  {{Mouse(Kind::MOUSE_UP, 10, 10)}, "| 10,10 --- ---"},
                  {{Mouse(Kind::BACK, 0, 0)}, "| 10,10 --- --- back"},
                  {{}, "| 10,10 --- ---"}},
                 "cancel");
}

// Scripted input goes through the same translation and reaches the game through Input.
TEST(HeadlessBackendTest, ScriptedTouchesReachTheGameFrameByFrame) {
    test::TestRuntime rt;
    HeadlessBackend backend;
    rt.SetBackend(&backend);
    backend.Press({100, 200});
    backend.Hold(1);
    // Two frames split the way from 200 to 300 evenly, giving 250 and 300; the starting point gets
    // no frame of its own.
    backend.Drag({100, 200}, {100, 300}, 2);
    backend.Release({100, 300});
    backend.PressBack();
    // One frame each for the press, the hold, the release and the back key, plus two for the drag:
    // 1 + 1 + 2 + 1 + 1 = 6.
    EXPECT_EQ(backend.QueuedFrames(), 6u);

    std::vector<std::string> seen;
    // The seventh step runs with the queue used up and must show no input, yet it still counts as
    // a drawn frame below.
    for (int i = 0; i < 7; ++i) {
        rt.Step(test::TestRuntime::kFrame);
        std::string frame = Input::BackPressed() ? "back" : "";
        for (int t = 0; t < Input::TouchCount(); ++t)
            frame += std::string(Name(Input::GetTouch(t).phase)) + "@" +
                     std::to_string(static_cast<int>(Input::GetTouch(t).position.y));
        if (Input::GetPointerButtonDown(0)) frame += " down";
        if (Input::GetPointerButtonUp(0)) frame += " up";
        seen.push_back(frame);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"BEGAN@200 down", "STATIONARY@200", "MOVED@250", "MOVED@300",
                                              "ENDED@300 up", "back", ""}));
    EXPECT_EQ(backend.FramesDrawn(), 7);
}

TEST(HeadlessBackendTest, AQueuedStateIsTakenAsIs) {
    test::TestRuntime rt;
    HeadlessBackend backend;
    rt.SetBackend(&backend);
    InputState state;
    // A touch with id 3 that moves without having begun would not come out of translated events,
    // where a lone contact begins with id 0. Seeing it unchanged through Input shows that the
    // state was not recomputed.
    state.touches.push_back({3, TouchPhase::MOVED, {1, 2}});
    state.buttonPressed[1] = true;
    backend.QueueState(state);
    rt.Step(test::TestRuntime::kFrame);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_TRUE(Input::GetPointerButtonDown(1));
}

PointerEvent KeyEvent(Kind kind, Key key) {
    PointerEvent e;
    e.kind = kind;
    e.key = key;
    return e;
}

// A key's frames as text: "H" held, "P" pressed, "R" released, "b" the back key.
std::string KeyFrame(const InputState& s, Key key) {
    // The letters are added in a fixed order, so "HPb" is the one spelling of held, pressed and
    // back together.
    std::string out;
    if (s.keyHeld[KeyIndex(key)]) out += "H";
    if (s.keyPressed[KeyIndex(key)]) out += "P";
    if (s.keyReleased[KeyIndex(key)]) out += "R";
    if (s.backPressed) out += "b";
    return out;
}

TEST(InputTranslatorTest, KeysAreHeldFromDownToUpAndAShortTapIsNotLost) {
    struct Case {
        const char* name;
        Key key;
        std::vector<std::vector<Kind>> frames;  // the events of each frame
        std::vector<std::string> seen;
    };
    // The event lists and the expected strings run in parallel, one entry per frame. A key tapped
    // within one frame gives "HP" and then "R": unlike a mouse button, its release is put off to
    // the next frame. The back flag comes with the press of PAD_B and not with its release.
    const Case cases[] = {
        {"held over frames", Key::LEFT, {{Kind::KEY_DOWN}, {}, {Kind::KEY_UP}, {}}, {"HP", "H", "R", ""}},
        {"a repeat is no new press",
         Key::SPACE,
         {{Kind::KEY_DOWN}, {Kind::KEY_DOWN}, {Kind::KEY_UP}},
         {"HP", "H", "R"}},
        {"down and up in one frame", Key::UP, {{Kind::KEY_DOWN, Kind::KEY_UP}, {}, {}}, {"HP", "R", ""}},
        {"an up without a down", Key::S, {{Kind::KEY_UP}, {}}, {"", ""}},
        {"a pad's B is the back key too", Key::PAD_B, {{Kind::KEY_DOWN}, {Kind::KEY_UP}}, {"HPb", "R"}},
        {"lost input lets go",
         Key::RIGHT,
         {{Kind::KEY_DOWN}, {}, {Kind::CANCEL_ALL}, {}},
         {"HP", "H", "R", ""}},
        {"lost in the frame it went down", Key::PAD_A, {{Kind::KEY_DOWN, Kind::CANCEL_ALL}, {}}, {"HP", "R"}},
    };
    for (const Case& c : cases) {
        InputTranslator translator;
        // This state is reused across frames, unlike in ExpectFrames, so Apply must also clear the
        // flags of the frame before; otherwise a held key would read "HP" again instead of "H".
        InputState state;
        std::vector<std::string> seen;
        for (const auto& frame : c.frames) {
            for (Kind k : frame) translator.Feed(KeyEvent(k, c.key));
            translator.Apply(state);
            seen.push_back(KeyFrame(state, c.key));
        }
        EXPECT_EQ(seen, c.seen) << c.name;
    }
}

TEST(InputTranslatorTest, TheStickIsKeptInRangeAndCentredWhenTheInputIsLost) {
    InputTranslator translator;
    InputState state;
    PointerEvent e;
    e.kind = Kind::STICK;
    e.position = {0.5f, -2};
    translator.Feed(e);
    translator.Apply(state);
    // Each axis is limited to -1..1 separately: y goes from -2 to -1 while x keeps its 0.5, so the
    // vector is not scaled as a whole.
    EXPECT_EQ(state.stick, (Vector2{0.5f, -1}));
    translator.Apply(state);
    EXPECT_EQ(state.stick, (Vector2{0.5f, -1})) << "the stick stays where it was put";
    // One NaN component centres both axes, so the valid 0.25 is dropped with it. Ordinary
    // comparisons with NaN are false, so a plain range limit could let it through.
    e.position = {NAN, 0.25f};
    translator.Feed(e);
    translator.Apply(state);
    EXPECT_EQ(state.stick, (Vector2{0, 0}));
    // The push and the cancel are fed before the same Apply, so the -1 must never show up in the
    // state.
    e.position = {-1, 0};
    translator.Feed(e);
    PointerEvent cancel;
    cancel.kind = Kind::CANCEL_ALL;
    translator.Feed(cancel);
    translator.Apply(state);
    EXPECT_EQ(state.stick, (Vector2{0, 0}));
}

TEST(HeadlessBackendTest, ScriptedKeysReachTheGameThroughInput) {
    test::TestRuntime rt;
    HeadlessBackend backend;
    rt.SetBackend(&backend);
    backend.PressKey(Key::RIGHT);
    backend.Hold(1);
    backend.ReleaseKey(Key::RIGHT);
    // The tap fills two frames, "A" and then an empty one for its release, because only the press
    // of PAD_A is queried below. The stick therefore first shows in the sixth frame.
    backend.TapKey(Key::PAD_A);
    backend.MoveStick({-0.5f, 0});
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        rt.Step(test::TestRuntime::kFrame);
        std::string frame;
        if (Input::GetKey(Key::RIGHT)) frame += "right";
        if (Input::GetKeyDown(Key::RIGHT)) frame += " down";
        if (Input::GetKeyUp(Key::RIGHT)) frame += " up";
        if (Input::GetKeyDown(Key::PAD_A)) frame += "A";
        // std::to_string gives "-0.500000", and the first four characters leave "-0.5".
        if (Input::Stick().x != 0) frame += "stick " + std::to_string(Input::Stick().x).substr(0, 4);
        seen.push_back(frame);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"right down", "right", " up", "A", "", "stick -0.5"}));
}

}  // namespace
}  // namespace zd

// Game controllers through SDL's game controller layer, with a virtual controller that SDL
// itself announces: plugged in while the game runs, its buttons and stick reach the game as
// keys and the stick, and pulling it out lets go of what it held.
#include "platform/sdl/SdlGameControllers.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/InputTranslator.h"
#include "platform/Runtime.h"
#include "platform/sdl/SdlBackend.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {

struct SdlGameControllersTest : ::testing::Test {
    InputTranslator translator;
    InputState state;
    bool sdl = false;

    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");  // only the virtual device
        sdl = SDL_Init(SDL_INIT_EVENTS) == 0;
        if (!sdl) GTEST_SKIP() << SDL_GetError();
    }
    void TearDown() override {
        if (sdl) SDL_Quit();
    }
    // One frame: SDL's events through the controllers into the neutral form.
    void Frame(SdlGameControllers& pads) {
        SDL_Event e;
        SDL_GameControllerUpdate();
        while (SDL_PollEvent(&e)) pads.HandleEvent(e);
        translator.Apply(state);
    }
    bool Held(Key k) const { return state.keyHeld[KeyIndex(k)]; }
};

TEST_F(SdlGameControllersTest, APadPluggedInDuringPlayAimsFiresAndLetsGoWhenPulledOut) {
    SdlGameControllers pads([this](const PointerEvent& e) { translator.Feed(e); });
    Frame(pads);
    EXPECT_EQ(pads.Count(), 0);

    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    Frame(pads);
    ASSERT_EQ(pads.Count(), 1) << "the plugged-in controller is opened";
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr);

    struct Press {
        SDL_GameControllerButton button;
        Key key;
    };
    const Press presses[] = {{SDL_CONTROLLER_BUTTON_A, Key::PAD_A},
                             {SDL_CONTROLLER_BUTTON_X, Key::PAD_X},
                             {SDL_CONTROLLER_BUTTON_START, Key::PAD_START},
                             {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::PAD_LEFT}};
    for (const Press& p : presses) {
        SDL_JoystickSetVirtualButton(stick, p.button, 1);
        Frame(pads);
        EXPECT_TRUE(state.keyPressed[KeyIndex(p.key)]) << static_cast<int>(p.key);
        SDL_JoystickSetVirtualButton(stick, p.button, 0);
        Frame(pads);
        EXPECT_TRUE(state.keyReleased[KeyIndex(p.key)]) << static_cast<int>(p.key);
    }
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1);
    Frame(pads);
    EXPECT_TRUE(state.backPressed) << "B is the back key";

    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    Frame(pads);
    EXPECT_FLOAT_EQ(state.stick.x, 1);
    EXPECT_FLOAT_EQ(state.stick.y, 1) << "pushed away is up";
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 3000);  // resting a little off
    Frame(pads);
    EXPECT_FLOAT_EQ(state.stick.x, 0);

    SDL_JoystickDetachVirtual(device);
    Frame(pads);
    EXPECT_EQ(pads.Count(), 0);
    EXPECT_TRUE(state.keyReleased[KeyIndex(Key::PAD_B)]) << "a pulled-out pad holds nothing";
    EXPECT_FALSE(Held(Key::PAD_B));
    EXPECT_EQ(state.stick, (Vector2{0, 0}));
}

// The mouse wheel through the SDL backend: the notches of a frame add up (a flipped wheel turned
// back), are reported once, and a touch screen's imitated wheel is not a mouse's.
TEST(SdlBackendKeysTest, TheMouseWheelIsReportedOncePerFrameInNotches) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("wheel", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        SdlBackend backend(window, renderer, {});
        InputState state;
        auto wheel = [](int x, int y, Uint32 direction, Uint32 which = 0) {
            SDL_Event e{};
            e.type = SDL_MOUSEWHEEL;
            e.wheel.x = x;
            e.wheel.y = y;
            e.wheel.direction = direction;
            e.wheel.which = which;
            SDL_PushEvent(&e);
        };
        wheel(0, -1, SDL_MOUSEWHEEL_NORMAL);
        wheel(0, 2, SDL_MOUSEWHEEL_FLIPPED);
        wheel(1, 0, SDL_MOUSEWHEEL_NORMAL);
        wheel(0, 5, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID);
        backend.PollInput(state);
        EXPECT_EQ(state.wheel, (Vector2{1, -3}));
        backend.PollInput(state);
        EXPECT_EQ(state.wheel, (Vector2{0, 0}));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace
}  // namespace zd

namespace zd {
namespace {

// The keyboard's keys through the SDL backend: held from down to up, SDL's key repeats no new
// press, and none while a text field takes the typing.
TEST(SdlBackendKeysTest, GameKeysAreHeldAndATextFieldTakesThemInstead) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // no GL driver for a window never shown
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("keys", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        SdlBackend backend(window, renderer, {});
        InputState state;
        auto key = [](Uint32 type, SDL_Keycode sym, bool repeat = false) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = sym;
            e.key.repeat = repeat ? 1 : 0;
            SDL_PushEvent(&e);
        };
        key(SDL_KEYDOWN, SDLK_LEFT);
        key(SDL_KEYDOWN, SDLK_SPACE);
        backend.PollInput(state);
        EXPECT_TRUE(state.keyPressed[KeyIndex(Key::LEFT)]);
        EXPECT_TRUE(state.keyPressed[KeyIndex(Key::SPACE)]);
        key(SDL_KEYDOWN, SDLK_LEFT, true);
        key(SDL_KEYUP, SDLK_SPACE);
        backend.PollInput(state);
        EXPECT_TRUE(state.keyHeld[KeyIndex(Key::LEFT)]);
        EXPECT_FALSE(state.keyPressed[KeyIndex(Key::LEFT)]) << "a repeat";
        EXPECT_TRUE(state.keyReleased[KeyIndex(Key::SPACE)]);
        key(SDL_KEYDOWN, SDLK_ESCAPE);
        key(SDL_KEYDOWN, SDLK_s);
        key(SDL_KEYDOWN, SDLK_RETURN);
        backend.PollInput(state);
        EXPECT_TRUE(state.backPressed);
        EXPECT_TRUE(state.keyPressed[KeyIndex(Key::S)]);
        EXPECT_TRUE(state.keyPressed[KeyIndex(Key::RETURN)]);

        test::TestRuntime rt;  // a field wants the typing
        rt.textInputWanted = true;
        backend.PollInput(state);
        key(SDL_KEYDOWN, SDLK_DOWN);
        backend.PollInput(state);
        EXPECT_FALSE(state.keyPressed[KeyIndex(Key::DOWN)]);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace
}  // namespace zd

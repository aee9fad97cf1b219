// The SDL backend in an offscreen window with the software renderer.
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/InputState.h"
#include "platform/Runtime.h"

namespace zd {
namespace {

// A window dragged to a new size tells the game once, with the final size, after the size has
// held still for a moment: art is made again once, not at every step of the drag.
TEST(SdlBackendTest, AResizedWindowTellsTheGameOnceItsSizeHasSettled) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the game: no GL driver for the surface
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 200, 300, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        Runtime rt;
        SdlBackend backend(window, renderer, SdlTextCache::FindFont(""));
        rt.SetBackend(&backend);
        std::vector<std::pair<int, int>> told;
        rt.screenSizeSettled.Subscribe([&](int w, int h) { told.emplace_back(w, h); });
        rt.Step(1.0f / 60);
        EXPECT_TRUE(told.empty()) << "the first size is no change";

        SDL_SetWindowSize(window, 300, 500);
        rt.Step(1.0f / 60);
        EXPECT_EQ(rt.screenWidth, 300);
        EXPECT_TRUE(backend.SizeSettling());
        SDL_Delay(SdlBackend::kSizeSettleMs / 2);
        SDL_SetWindowSize(window, 320, 540);  // still dragging
        rt.Step(1.0f / 60);
        SDL_Delay(50);
        rt.Step(1.0f / 60);
        EXPECT_TRUE(told.empty()) << "the size changed too recently";

        SDL_Delay(SdlBackend::kSizeSettleMs + 20);
        rt.Step(1.0f / 60);
        rt.Step(1.0f / 60);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], (std::pair<int, int>{320, 540}));
        EXPECT_FALSE(backend.SizeSettling());
        rt.SetBackend(nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// F11 and Alt+Enter switch the window to fullscreen and back; Enter with Alt must not also press
// the button under the keyboard's focus.
TEST(SdlBackendTest, TheFullscreenKeysGoToTheWindowNotToTheGame) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 200, 300, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        SdlBackend backend(window, renderer, SdlTextCache::FindFont(""));
        int toggles = 0;
        backend.onToggleFullscreen = [&] { ++toggles; };
        const auto returnPressed = [&](std::initializer_list<SDL_Event> events) {
            for (const SDL_Event& e : events) backend.HandleEvent(e);
            InputState input;
            backend.PollInput(input);
            return input.keyPressed[static_cast<size_t>(Key::RETURN)] ||
                   input.keyReleased[static_cast<size_t>(Key::RETURN)];
        };
        EXPECT_FALSE(returnPressed({KeyEvent(SDL_KEYDOWN, SDLK_F11), KeyEvent(SDL_KEYDOWN, SDLK_F11, 0, true),
                                    KeyEvent(SDL_KEYUP, SDLK_F11)}));
        EXPECT_EQ(toggles, 1) << "a held F11 toggles once";
        EXPECT_FALSE(returnPressed({KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT)}));
        EXPECT_FALSE(returnPressed({KeyEvent(SDL_KEYUP, SDLK_RETURN)})) << "Alt let go first";
        EXPECT_EQ(toggles, 2);
        EXPECT_TRUE(returnPressed({KeyEvent(SDL_KEYDOWN, SDLK_RETURN)})) << "Enter alone still presses";
        EXPECT_EQ(toggles, 2);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace zd

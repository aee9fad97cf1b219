/*
 * Turns SDL events into the game's input and the runtime's draw list into pictures on the window.
 * HandleEvent feeds pointer, key and controller events to one translator and gathers typed text
 * apart; PollInput then hands both to the InputState. Draw compares the list it has just built
 * with the one on screen and renders when they differ, or when the redraw flag or a capture asks
 * for it. That flag ties the halves together: size, window and device events set it, and a
 * presented picture clears it. Positions leave here in pixels with y counted up from the bottom.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/sdl/SdlDrawListRenderer.h"
#include "platform/sdl/SdlGameControllers.h"

namespace zd {

SdlBackend::SdlBackend(SDL_Window* window, SDL_Renderer* renderer, SdlTextCache::FontFiles fonts)
    : window(window),
      renderer(renderer),
      text(renderer, std::move(fonts)),
      drawer(std::make_unique<SdlDrawListRenderer>(renderer, text, window)),
      pads(std::make_unique<SdlGameControllers>([this](const PointerEvent& e) { translator.Feed(e); })) {
    // Desktop SDL starts with text input on; it is switched on only for a focused field.
    SDL_StopTextInput();
    // Measures before the first event arrives, since FromWindow and FromNormalized scale by these
    // sizes.
    UpdateSize();
}

SdlBackend::~SdlBackend() = default;

// Two sizes are kept because they differ on high-density screens: the renderer's output in pixels,
// which the game works in, and the window's own units, which mouse events use.
void SdlBackend::UpdateSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    if (w != pixelWidth || h != pixelHeight) {
        redraw = true;
        // A size that follows an empty one is a first measurement, not a resize, so it starts no
        // settling. Each later change restarts the clock, so dragging a window's edge raises
        // screenSizeSettled after the last change rather than at every step.
        if (pixelWidth > 0 && pixelHeight > 0) {
            settling = true;
            sizeChangedAt = SDL_GetTicks64();
        }
    }
    pixelWidth = w;
    pixelHeight = h;
    // An empty size is not passed on; the runtime keeps the last usable one.
    if (Runtime* rt = Runtime::CurrentOrNull(); rt && w > 0 && h > 0) {
        rt->screenWidth = w;
        rt->screenHeight = h;
    }
}

// Scales window units to pixels and turns y over. With an 800x600 window drawn at 1600x1200
// pixels, the point (100, 50) becomes (200, 1200 - 100) = (200, 1100). An empty window size scales
// by 1 instead of dividing by zero.
Vector2 SdlBackend::FromWindow(float x, float y) const {
    float sx = windowWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(windowWidth) : 1.0f;
    float sy = windowHeight > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(windowHeight) : 1.0f;
    return {x * sx, static_cast<float>(pixelHeight) - y * sy};
}

// Fingers come as fractions of the window with y down: at 1200 pixels high, y = 0.25 gives 900.
Vector2 SdlBackend::FromNormalized(float x, float y) const {
    return {x * static_cast<float>(pixelWidth), (1.0f - y) * static_cast<float>(pixelHeight)};
}

void SdlBackend::Feed(PointerEvent::Kind kind, Vector2 position, int button, int64_t finger) {
    PointerEvent e;
    e.kind = kind;
    e.position = position;
    e.button = button;
    e.finger = finger;
    translator.Feed(e);
}

namespace {
// SDL's buttons to ours: 0 primary, 1 secondary, 2 middle; others are not used.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// On false, key is left unset, so the caller must not read it.
bool GameKey(SDL_Keycode sym, Key& key) {
    switch (sym) {
        case SDLK_LEFT:
            key = Key::LEFT;
            return true;
        case SDLK_RIGHT:
            key = Key::RIGHT;
            return true;
        case SDLK_UP:
            key = Key::UP;
            return true;
        case SDLK_DOWN:
            key = Key::DOWN;
            return true;
        case SDLK_SPACE:
            key = Key::SPACE;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = Key::RETURN;
            return true;
        case SDLK_s:
            key = Key::S;
            return true;
        default:
            return false;
    }
}
}  // namespace

void SdlBackend::FeedKey(int sdlKey, bool down) {
    Key key;
    if (!GameKey(sdlKey, key)) return;
    PointerEvent e;
    e.kind = down ? PointerEvent::Kind::KEY_DOWN : PointerEvent::Kind::KEY_UP;
    e.key = key;
    translator.Feed(e);
}

void SdlBackend::HandleEvent(const SDL_Event& e) {
    using Kind = PointerEvent::Kind;
    // Controllers see each event first; one they take goes no further.
    if (pads->HandleEvent(e)) return;
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit = true;
            break;
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events under this id. They arrive as finger events
            // too, so taking both would count a touch twice.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Feed(Kind::MOUSE_MOVE,
                     FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && ButtonIndex(e.button.button) >= 0)
                Feed(e.type == SDL_MOUSEBUTTONDOWN ? Kind::MOUSE_DOWN : Kind::MOUSE_UP,
                     FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                     ButtonIndex(e.button.button));
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                // A flipped wheel reports its amounts with the opposite sign; this undoes it.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Feed(Kind::WHEEL,
                     {flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
#ifdef __EMSCRIPTEN__
            // A page plays with one finger: the first one down, until it lifts; a palm or a
            // second finger on the phone's screen is not a second player.
            if (e.type == SDL_FINGERDOWN && !playingFinger) playingFinger = e.tfinger.fingerId;
            if (!playingFinger || *playingFinger != e.tfinger.fingerId) break;
            // Freed before the event is fed, yet the lift itself still passes below, so the game
            // sees the finger go up.
            if (e.type == SDL_FINGERUP) playingFinger.reset();
#endif
            // The reverse case: touches that SDL made out of the mouse.
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                Feed(e.type == SDL_FINGERDOWN ? Kind::FINGER_DOWN
                     : e.type == SDL_FINGERUP ? Kind::FINGER_UP
                                              : Kind::FINGER_MOVE,
                     FromNormalized(e.tfinger.x, e.tfinger.y), 0, static_cast<int64_t>(e.tfinger.fingerId));
            break;
        case SDL_KEYDOWN:
            // F11 and Alt+Enter belong to a desktop window, not to the game (Enter alone presses).
            if (onToggleFullscreen &&
                (e.key.keysym.sym == SDLK_F11 ||
                 ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                  (e.key.keysym.mod & KMOD_ALT) != 0))) {
                // Holding the key toggles once; its repeats are swallowed all the same.
                if (!e.key.repeat) onToggleFullscreen();
                windowKey = e.key.keysym.sym;
                break;
            }
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                Feed(Kind::BACK, {});
            // A focused text field takes the keys; held ones are still let go below.
            if (!textInputOn && !e.key.repeat) FeedKey(e.key.keysym.sym, true);
            // Repeats count here, unlike for game keys, so a held Backspace goes on erasing.
            if (textInputOn && e.key.keysym.sym == SDLK_BACKSPACE) erase = true;
            if (textInputOn && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
                typed += '\n';
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == windowKey) {  // its press never reached the game
                windowKey = 0;
                break;
            }
            FeedKey(e.key.keysym.sym, false);
            break;
        case SDL_TEXTINPUT:
            if (textInputOn) typed += e.text.text;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Releases may go to another window from now on, so whatever is held is let go
                    // here.
                    Feed(Kind::CANCEL_ALL, {});
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateSize();
                    redraw = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    redraw = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_DEVICE_RESET:
            // Every texture died with the device.
            drawer->Clear();
            text.Clear();
            redraw = true;
            break;
        // Render targets lost their contents but textures survive, so a full redraw is enough.
        case SDL_RENDER_TARGETS_RESET:
            redraw = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Feed(Kind::CANCEL_ALL, {});
            background = true;
            if (onBackground) onBackground(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            background = false;
            redraw = true;
            if (onBackground) onBackground(false);
            break;
        default:
            break;
    }
}

void SdlBackend::PollInput(InputState& input) {
    // Text comes only while a field has the focus; on a phone this shows the keyboard.
    const Runtime* rt = Runtime::CurrentOrNull();
    const bool wanted = rt && rt->textInputWanted;
    if (wanted != textInputOn) {
        if (wanted)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        textInputOn = wanted;
        // Text left from before the switch must not land in the next field.
        typed.clear();
        erase = false;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    // Measured at each poll as well, so a change that came without a window event is noticed.
    UpdateSize();
    if (settling && SDL_GetTicks64() - sizeChangedAt >= kSizeSettleMs) {
        settling = false;
        if (Runtime* r = Runtime::CurrentOrNull(); r && pixelWidth > 0 && pixelHeight > 0)
            r->screenSizeSettled.Raise(pixelWidth, pixelHeight);
    }
    translator.Apply(input);
    input.textInput += typed;
    input.backspace = input.backspace || erase;
    typed.clear();
    erase = false;
}

// Must run between Render and Present, as the back buffer's contents are not dependable after
// presenting. If reading fails, the previous capture stays.
void SdlBackend::ReadBack() {
    int w = pixelWidth, h = pixelHeight;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        Log::Error(std::string("The frame could not be read back: ") + SDL_GetError());
        return;
    }
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p =
                &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            // SDL's rows start at the top and the image's at the bottom: with h = 600, row 0 goes
            // to row 599. Alpha is forced opaque.
            image.SetPixel(x, h - 1 - y, {p[0], p[1], p[2], 255});
        }
    capture = std::move(image);
}

void SdlBackend::Draw(Runtime& runtime) {
    lastPresented = false;
    // The background test comes first, so a skip asked for meanwhile is kept for the first frame
    // after the return.
    if (background || std::exchange(skipDraw, false)) return;
    runtime.BuildDrawList(building);
    // An unchanged frame keeps the last picture on screen: no work, and the phone sleeps.
    if (!redraw && !captureNext && building.SameAs(shown)) return;
    // Where the screen keeps its pixels, only what changed is drawn and shown again.
    const bool partial =
        damageTracking && !redraw && drawer->KeepsPicture() && drawer->FindDamage(shown, building, damage);
    if (partial)
        drawer->Render(building, damage);
    else
        drawer->Render(building);
    if (captureNext) {
        captureNext = false;
        ReadBack();
    }
    drawer->Present(partial ? &damage : nullptr);
    lastPartial = partial;
    // The list now on screen becomes the one to compare with next time, and the old one is reused
    // for building.
    std::swap(building, shown);
    // Cleared after presenting and not on the early returns, so a redraw requested during a
    // skipped or background frame still happens later.
    redraw = false;
    lastPresented = true;
    ++framesPresented;
}

}  // namespace zd

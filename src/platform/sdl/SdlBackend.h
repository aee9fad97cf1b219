#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/DrawList.h"
#include "platform/IBackend.h"
#include "platform/Image.h"
#include "platform/InputTranslator.h"
#include "platform/sdl/SdlDrawListRenderer.h"
#include "platform/sdl/SdlTextCache.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace zd {

class SdlGameControllers;

// The SDL2 backend of the frame loop. PollInput drains SDL's events: touches, the mouse as
// finger 0 (SDL's mouse events made from touches are ignored, so a tap counts once), the back
// key and Escape, the arrows, Space, Return and S as keys (not while a text field has the
// focus), game controllers (SdlGameControllers), typed text while a text field wants it (the phone's keyboard
// is shown then), window changes, the fullscreen keys (F11, Alt+Enter), quitting. Draw builds the frame's
// draw list and renders it only if it differs from the picture on screen, or the window needs repainting. The
// runtime's screen size is kept at the renderer's output size in real pixels (high-DPI aware).
class SdlBackend : public IBackend {
  public:
    // The window and renderer stay the caller's and must outlive the backend.
    SdlBackend(SDL_Window* window, SDL_Renderer* renderer, SdlTextCache::FontFiles fonts);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void PollInput(InputState& input) override;
    void Draw(Runtime& runtime) override;

    void HandleEvent(const SDL_Event& event);
    bool QuitRequested() const { return quit; }
    void RequestQuit() { quit = true; }
    bool InBackground() const { return background; }
    // The next Draw renders even if nothing changed.
    // The next frame runs without drawing (the picture on screen stays; the one after compares
    // with it as usual).
    void SkipNextDraw() { skipDraw = true; }
    void RequestRedraw() { redraw = true; }
    // The next rendered frame is also read back into an image (see TakeCapture).
    void RequestCapture() { captureNext = true; }
    std::optional<Image> TakeCapture() { return std::exchange(capture, std::nullopt); }

    // Off: every drawn frame is drawn and shown whole (for comparison and for debugging). On,
    // with the software renderer, only the parts of the screen that changed are.
    void SetDamageTracking(bool on) { damageTracking = on; }
    bool DamageTracking() const { return damageTracking; }
    // Whether the last drawn frame was drawn only where it changed.
    bool LastFramePartial() const { return lastPartial; }
    // Whether the last Draw put a new picture on screen.
    bool LastFramePresented() const { return lastPresented; }
    long FramesPresented() const { return framesPresented; }
    int PixelWidth() const { return pixelWidth; }
    int PixelHeight() const { return pixelHeight; }
    // Reads the renderer's size and hands it to the runtime, if there is one.
    void UpdateSize();
    // How long the size must stay the same after a change before the runtime is told it
    // settled (Runtime::screenSizeSettled).
    static constexpr uint32_t kSizeSettleMs = 300;
    // Whether a changed size has yet to settle.
    bool SizeSettling() const { return settling; }
    // Called when the app goes to the background (true) and comes back (false).
    std::function<void(bool)> onBackground;
    // Called for F11 and Alt+Enter (not repeated while held); while it is set, the keys reach
    // the game no more (a phone's or a browser's window has none).
    std::function<void()> onToggleFullscreen;

  private:
    Vector2 FromWindow(float x, float y) const;      // window coordinates -> screen pixels
    Vector2 FromNormalized(float x, float y) const;  // 0..1 over the window -> screen pixels
    void Feed(PointerEvent::Kind kind, Vector2 position, int button = 0, int64_t finger = 0);
    void ReadBack();
    void FeedKey(int sdlKey, bool down);

    SDL_Window* window;
    SDL_Renderer* renderer;
    SdlTextCache text;
    std::unique_ptr<SdlDrawListRenderer> drawer;
    InputTranslator translator;
    std::unique_ptr<SdlGameControllers> pads;
    std::string typed;  // text typed since the last frame
    bool erase = false;
    bool textInputOn = false;
    int windowKey = 0;  // the held key that toggled fullscreen
    DrawList building;
    DrawList shown;
    std::vector<SdlDrawListRenderer::Region> damage;
    std::optional<Image> capture;
    int pixelWidth = 0, pixelHeight = 0;
    int windowWidth = 0, windowHeight = 0;
    uint64_t sizeChangedAt = 0;  // SDL ticks
    bool settling = false;
    long framesPresented = 0;
    bool quit = false;
    bool skipDraw = false;
#ifdef __EMSCRIPTEN__
    std::optional<int64_t> playingFinger;  // SDL_FingerID
#endif
    bool background = false;
    bool redraw = true;
    bool captureNext = false;
    bool lastPresented = false;
    bool lastPartial = false;
    bool damageTracking = true;
};

}  // namespace zd

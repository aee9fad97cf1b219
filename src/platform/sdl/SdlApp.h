#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LaunchOptions.h"
#include "platform/WindowFit.h"

struct SDL_Window;
struct SDL_Renderer;

namespace zd {

class IAudioDevice;
class IKeyValueStore;
class Runtime;
class Texture;
class SdlAudioDevice;
class SdlBackend;

// The SDL application: starts SDL (routing the game's log through SDL's), opens the window and
// renderer, and runs the frame loop. In a window the loop runs at most 60 frames per second
// without spinning (vsync where the renderer has it, else a sleep until the next frame is
// due). Headless, it uses SDL's offscreen video driver and the software renderer and runs
// frames of 1/60 s as fast as it can.
class SdlApp {
  public:
    SdlApp();
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // The game's log goes through SDL's from here on (Open does it too); until the app ends.
    void RouteLog();
    // What a desktop window keeps between starts. Empty: nothing is kept.
    struct Keep {
        // The window's size as the player left it and whether it was fullscreen (the keys
        // below), 32-bit integers as every preference. It must outlive Run.
        IKeyValueStore* prefs = nullptr;
        // Which OpenGL the machine has (RendererProbeCache), so it is asked once.
        std::string probeCacheFile;
    };
    static constexpr const char* kWindowWidthKey = "WindowWidth";
    static constexpr const char* kWindowHeightKey = "WindowHeight";
    static constexpr const char* kFullscreenKey = "FullscreenState";

    // False (logged) when SDL, the window or the renderer cannot start, or, for a window, when
    // there is no display to show it on (the log says how to run headless). On desktop the
    // first window fits the screen's usable area, and one the player left opens at that size
    // again, fullscreen if it was; a phone's or a browser's window is its screen.
    bool Open(const LaunchOptions& options, const Keep& keep);
    bool Open(const LaunchOptions& options) { return Open(options, Keep()); }
    // The window's icon (desktop only), from a texture of the game's own art. Given before
    // Open, the window shows it from its first moment.
    void SetIcon(const Texture& icon);
    // F11 and Alt+Enter: fullscreen on the window's display, or back; remembered (Keep::prefs).
    void ToggleFullscreen();
    SdlBackend& Backend() { return *backend; }

    // The mixer as the runtime's audio device; silent without a sound device. Opening a sound
    // device can take a tenth of a second, so it opens once the first frame is on screen.
    std::shared_ptr<SdlAudioDevice> OpenAudio();
    // SDL's folder for the player's data (empty if SDL has none); in the browser the folder kept
    // in the page's storage.
    static std::string PrefPath();
    // Where the level editor saves when nothing else is asked: empty for the resource folder (a
    // desktop checkout), the player's folder in the browser.
    static std::string AppDataPath();
    // The folder of the executable (empty if unknown).
    static std::string BasePath();

    // Whether an OpenGL renderer string names a rasterizer that runs on the CPU (llvmpipe,
    // softpipe, swrast).
    static bool IsSoftwareRasterizer(std::string_view glRenderer);
    // Started with this as its only argument, the game prints the name of the machine's OpenGL
    // rasterizer and quits (ProbeGl): Open asks it so before choosing a renderer.
    static constexpr const char* kProbeGlOption = "--probe-opengl";
    static int ProbeGl();

    // Runs frames until the window is closed, or `maxFrames` frames (0: no limit), then calls
    // onLoopEnded. In the browser the frames run from the page's animation frame and Run does not
    // return (main's locals stay alive): onLoopEnded is then where the program's end runs.
    void Run(Runtime& runtime, int maxFrames = 0);
    std::function<void()> onLoopEnded;
    // In the browser: every frame 1/60 s long whatever the page's frames take, as headless, and
    // several to a page frame when they are quick, so that a seeded bot game plays as there.
    bool fixedFrames = false;
    // Runs `frames` frames and, if `pngPath` is given, writes the last one there as PNG.
    // False when the picture cannot be written.
    bool RunHeadless(Runtime& runtime, int frames, const std::string& pngPath);

    struct Stats {
        long frames = 0;
        long framesPresented = 0;
        double busyCpuSeconds = 0;           // CPU time of frames that drew a new picture
        double idleCpuSeconds = 0;           // CPU time of frames that kept the last one
        double firstFrameSeconds = -1;       // from the app's start to the first picture on screen
        long rests = 0;                      // waits of a screen at rest for input or a routine
        std::vector<float> drawnCpuSeconds;  // of each drawn frame, with LaunchOptions::stats
        // The drawn frame at the given fraction (0.99: the 99th percentile), 1: the worst.
        double DrawnPercentile(double fraction) const;
        std::string renderer;
        bool vsync = false;
    };
    const Stats& GetStats() const { return stats; }

  private:
    void Frame(Runtime& runtime, float dt);
    void KeepWindowSize();
    void ShowIcon();
#ifdef __EMSCRIPTEN__
    void WebFrame();
    struct WebLoop {
        Runtime* runtime = nullptr;
        int maxFrames = 0;
        double last = 0;
    } web;
#endif
    std::chrono::steady_clock::time_point started;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlBackend> backend;
    std::weak_ptr<SdlAudioDevice> audio;
    Stats stats;
    IKeyValueStore* prefs = nullptr;  // a desktop window's, else none
    WindowFit windowed;               // the window's size out of fullscreen
    bool keepSize = false;            // the player's size, not one the command line gave
    std::vector<uint8_t> iconPixels;  // straight RGBA
    int iconWidth = 0, iconHeight = 0;
    int quietFrames = 0;  // frames in a row that drew nothing
    bool keepFrameTimes = false;
    bool sdlStarted = false;
    bool ttfStarted = false;
};

}  // namespace zd

#include "platform/sdl/SdlApp.h"

#include <SDL.h>

#include <SDL_ttf.h>
#include <sys/stat.h>
#include <time.h>
#include <csignal>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#if !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>

#include "platform/Image.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/RendererProbeCache.h"
#include "platform/Runtime.h"
#include "platform/Texture.h"
#include "platform/WindowFit.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlBackend.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/WebStorage.h"
#endif

namespace zd {
namespace {
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
constexpr bool kDesktop = false;  // the window is the screen: no fitting, icon or fullscreen key
#else
constexpr bool kDesktop = true;
#endif
constexpr double kFramePeriod = 1.0 / 60.0;
constexpr int kQuietFrames = 3;
constexpr double kLongestRest = 0.25;  // shorter than the longest frame time the clocks take

double ThreadCpuSeconds() {
#ifdef __EMSCRIPTEN__
    return emscripten_get_now() / 1000.0;  // a page has no CPU clock; its thread runs only this
#endif
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// The OpenGL renderer string of an OpenGL renderer (its context is current once made), else "".
std::string GlRasterizer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::string_view(info.name).find("opengl") != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
class GlProbe {  // a phone's OpenGL is its GPU's, a page's its browser's WebGL
  public:
    explicit GlProbe(const std::string&) {}
    std::string Answer() { return {}; }
};
#else
// A copy of the game started with kProbeGlOption, whose one line of output is the name of the
// OpenGL rasterizer (empty when there is none).
class GlProbe {
  public:
    explicit GlProbe(const std::string& executable) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::string arg0 = executable, arg1 = SdlApp::kProbeGlOption;
        char* argv[] = {arg0.data(), arg1.data(), nullptr};
        if (posix_spawn(&child, executable.c_str(), &actions, nullptr, argv, environ) != 0) child = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (child > 0)
            out = fds[0];
        else
            close(fds[0]);
    }
    ~GlProbe() {
        if (out >= 0) close(out);
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
    GlProbe(const GlProbe&) = delete;
    GlProbe& operator=(const GlProbe&) = delete;

    // Waits (at most two seconds) for the answer.
    std::string Answer() {
        std::string line;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (out >= 0 && line.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd p{out, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char buffer[256];
            const ssize_t n = read(out, buffer, sizeof buffer);
            if (n <= 0) break;
            line.append(buffer, static_cast<size_t>(n));
            if (line.size() > 4096) break;
        }
        const size_t end = line.find('\n');
        return end == std::string::npos ? std::string() : line.substr(0, end);
    }

  private:
    pid_t child = -1;
    int out = -1;
};
#endif

std::string TakeSdlString(char* s) {
    std::string out = s ? s : "";
    SDL_free(s);
    return out;
}

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// What the OpenGL answer depends on: the display, the video driver asked for, and the
// environment's OpenGL overrides.
std::string ProbeKey() {
    const char* video = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string key = std::string("video=") + (video ? video : "");
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY", "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER",
                             "MESA_LOADER_DRIVER_OVERRIDE", "__GLX_VENDOR_LIBRARY_NAME", "DRI_PRIME"})
        key += std::string(";") + name + "=" + EnvOrEmpty(name);
    return key;
}

// What would change the answer on the same display: another build of the game, or system
// libraries (a new graphics driver) installed since, which rewrites the loader's cache.
std::string ProbeStamp(const std::string& executable) {
    std::string stamp;
    for (const std::string& file : {executable, std::string("/etc/ld.so.cache")}) {
        struct stat st {};
        if (stat(file.c_str(), &st) == 0)
            stamp += std::to_string(static_cast<long long>(st.st_mtime)) + "." +
                     std::to_string(static_cast<long long>(st.st_size)) + ";";
        else
            stamp += "-;";
    }
    return stamp;
}

int64_t UnixNow() {
    return static_cast<int64_t>(::time(nullptr));
}

// SDL picks a driver that shows nothing when no display can be reached; a window run then
// stops with a message instead of running unseen.
bool ShowsNothing(const char* videoDriver) {
    const std::string_view name = videoDriver ? videoDriver : "";
    return name == "offscreen" || name == "dummy";
}

void SayNoDisplay(const std::string& why) {
    Log::Error("No display was found to open the game's window on (" + why +
               "). To run the game without one, give --headless, for example: --headless --scene "
               "MainMenu --frames 120 --screenshot menu.png (see --help).");
}
}  // namespace

double SdlApp::Stats::DrawnPercentile(double fraction) const {
    if (drawnCpuSeconds.empty()) return 0;
    std::vector<float> sorted = drawnCpuSeconds;
    std::sort(sorted.begin(), sorted.end());
    const double at = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
    return sorted[static_cast<size_t>(std::ceil(at))];
}

int SdlApp::ProbeGl() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
    SDL_Window* w =
        started ? SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL) : nullptr;
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    const std::string name = r ? GlRasterizer(r) : std::string();
    std::printf("%s\n", name.c_str());
    std::fflush(stdout);
    // The answer is all this copy is for: it leaves at once, without tearing the OpenGL driver
    // down (nor having leak checkers count what the driver keeps).
    std::_Exit(0);
}

bool SdlApp::IsSoftwareRasterizer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

SdlApp::SdlApp() : started(std::chrono::steady_clock::now()) {}

SdlApp::~SdlApp() {
    backend.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (ttfStarted) TTF_Quit();
    if (sdlStarted) SDL_Quit();
    Log::SetSink({});
}

std::string SdlApp::PrefPath() {
#ifdef __EMSCRIPTEN__
    return WebStorage::kFolder;
#else
    return TakeSdlString(SDL_GetPrefPath("", "zorizu-duvazuv"));
#endif
}

std::string SdlApp::AppDataPath() {
#ifdef __EMSCRIPTEN__
    return WebStorage::kFolder;  // the page's resources are read-only and lost at a reload
#else
    return {};
#endif
}

std::string SdlApp::BasePath() {
    return TakeSdlString(SDL_GetBasePath());
}

namespace {

// A desktop session ending (or a script) stops the game with SIGTERM or SIGINT; the loop ends
// as after a closed window, so the quit path runs. SDL's own handlers are not relied on: they are
// installed only when nothing else holds the signal, and not in every start-up order.
volatile std::sig_atomic_t stopAsked = 0;

extern "C" void AskToStop(int) {
    stopAsked = 1;
}

}  // namespace

void SdlApp::RouteLog() {
    // SDL's log reaches the phone's system log as well as the console.
    Log::SetSink([](Log::Level level, std::string_view line) {
        const int n = static_cast<int>(line.size());
        if (level == Log::Level::ERROR)
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%.*s", n, line.data());
        else
            SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%.*s", n, line.data());
    });
    SDL_LogSetPriority(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_INFO);
}

bool SdlApp::Open(const LaunchOptions& options, const Keep& keep) {
    RouteLog();

    if (options.headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    // Touches come as finger events; SDL's copies of them as mouse events are ignored, and no
    // touches are made up from the mouse, so one press is never counted twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The software renderer presents straight to the window's own surface, not through a GPU
    // texture that would load a GL driver for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    // Which OpenGL this machine has is asked of a copy of the game, so that a driver we will not
    // use is never loaded here; it answers while this one starts. Waiting for it costs about
    // 100 ms of the first frame, so the answer is remembered per display and driver.
    std::optional<GlProbe> probe;
    std::optional<RendererProbeCache> probeCache;
    std::optional<std::string> knownRasterizer;
    std::string probeKey, probeStamp;
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!options.headless && !(asked && *asked) && !options.executable.empty()) {
        if (!keep.probeCacheFile.empty()) {
            probeCache.emplace(keep.probeCacheFile);
            probeKey = ProbeKey();
            probeStamp = ProbeStamp(options.executable);
            knownRasterizer = probeCache->Find(probeKey, probeStamp, UnixNow());
        }
        if (!knownRasterizer) probe.emplace(options.executable);
    }

    const char* askedVideo = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool videoAsked = askedVideo && *askedVideo;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (kDesktop && !options.headless && !videoAsked)
            SayNoDisplay(std::string("SDL: ") + SDL_GetError());
        else
            Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    sdlStarted = true;
    if (kDesktop && !options.headless && !videoAsked && ShowsNothing(SDL_GetCurrentVideoDriver())) {
        SayNoDisplay(EnvOrEmpty("DISPLAY").empty() && EnvOrEmpty("WAYLAND_DISPLAY").empty()
                         ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                         : "DISPLAY " + EnvOrEmpty("DISPLAY") + ", WAYLAND_DISPLAY " +
                               EnvOrEmpty("WAYLAND_DISPLAY") + " cannot be reached");
        return false;
    }
    std::signal(SIGTERM, AskToStop);
    std::signal(SIGINT, AskToStop);
    if (TTF_Init() != 0) {
        Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
        return false;
    }
    ttfStarted = true;

    Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.headless ? SDL_WINDOW_HIDDEN : 0);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    WindowFit size{options.width, options.height};
    // A window on no screen (a driver asked for that shows nothing) is made as asked.
    if (kDesktop && !options.headless && !ShowsNothing(SDL_GetCurrentVideoDriver())) {
        prefs = keep.prefs;
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
        // A size given on the command line is made as given, and not kept for the next start.
        keepSize = !options.sizeGiven;
        if (keepSize && prefs && prefs->HasKey(kWindowWidthKey) && prefs->HasKey(kWindowHeightKey))
            size = WindowFit::Kept(prefs->GetInt(kWindowWidthKey), prefs->GetInt(kWindowHeightKey), usable.w,
                                   usable.h);
        else if (keepSize)
            size = WindowFit::First(options.width, options.height, usable.w, usable.h);
        if (usable.w > 0 && usable.h > 0) {
            // The frame's corner goes there, the title bar above the picture: the whole is centred.
            x = usable.x + std::max(0, (usable.w - size.width) / 2);
            y = usable.y + std::max(0, (usable.h - size.height - WindowFit::kFrameAllowance) / 2);
        }
        if (prefs && prefs->GetInt(kFullscreenKey, 0) == 1) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // Shown once it has its icon, so the task bar never shows it without.
    const bool showLater = !options.headless && !iconPixels.empty();
    window = SDL_CreateWindow("Zorizu Duvazuv", x, y, size.width, size.height,
                              flags | (showLater ? SDL_WINDOW_HIDDEN : 0));
    windowed = size;
    if (!window) {
        Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
        return false;
    }
    ShowIcon();
    if (showLater) SDL_ShowWindow(window);
    if (options.headless) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        // OpenGL drawn by the CPU costs several times what SDL's own software renderer does
        // (which also draws only what changed), and its driver alone takes 60 MB; a driver the
        // player asked for is kept.
        const std::string rasterizer = knownRasterizer ? *knownRasterizer
                                       : probe         ? probe->Answer()
                                                       : std::string();
        // An empty answer (no OpenGL, or no answer in time) is asked again next time.
        if (probe && probeCache && !rasterizer.empty())
            probeCache->Store(probeKey, probeStamp, rasterizer, UnixNow());
        if (IsSoftwareRasterizer(rasterizer)) {
            Log::Info("OpenGL is drawn by the CPU here (" + rasterizer +
                      (knownRasterizer ? ", as found before" : "") +
                      "): using SDL's software renderer instead");
        } else {
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
            // A remembered answer can be out of date (a driver removed since): what the renderer
            // got is the truth, and the next start knows it.
            const std::string got = renderer && knownRasterizer ? GlRasterizer(renderer) : std::string();
            if (IsSoftwareRasterizer(got)) {
                Log::Info("OpenGL is drawn by the CPU here now (" + got + "): using SDL's software renderer");
                probeCache->Store(probeKey, probeStamp, got, UnixNow());
                SDL_DestroyRenderer(renderer);
                renderer = nullptr;
            }
        }
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error(std::string("No renderer could be made: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    stats.renderer = info.name ? info.name : "";
    stats.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    const SdlTextCache::FontFiles fonts = SdlTextCache::FindFont(options.font);
    backend = std::make_unique<SdlBackend>(window, renderer, fonts);
    backend->SetDamageTracking(!options.fullRedraw);
    if (prefs) backend->onToggleFullscreen = [this] { ToggleFullscreen(); };
    keepFrameTimes = options.stats;
    if (keepFrameTimes) stats.drawnCpuSeconds.reserve(1 << 16);
    Log::Info("Renderer " + stats.renderer + (stats.vsync ? " with vsync" : "") + ", " +
              std::to_string(backend->PixelWidth()) + " x " + std::to_string(backend->PixelHeight()) +
              " pixels, font " + fonts.regular);
    return true;
}

void SdlApp::SetIcon(const Texture& icon) {
    if (!kDesktop || icon.Width() <= 0 || icon.Height() <= 0) return;
    // SDL wants straight alpha.
    const std::vector<uint8_t>& pixels = icon.Pixels();
    iconPixels.assign(pixels.begin(), pixels.end());
    iconWidth = icon.Width();
    iconHeight = icon.Height();
    if (icon.premultipliedAlpha)
        for (size_t i = 0; i + 3 < iconPixels.size(); i += 4)
            if (const int a = iconPixels[i + 3]; a != 0)
                for (size_t c = 0; c < 3; ++c)
                    iconPixels[i + c] =
                        static_cast<uint8_t>(std::min(255, (iconPixels[i + c] * 255 + a / 2) / a));
    ShowIcon();
}

void SdlApp::ShowIcon() {
    if (!window || iconPixels.empty()) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(iconPixels.data(), iconWidth, iconHeight, 32,
                                                              iconWidth * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

void SdlApp::ToggleFullscreen() {
    if (!kDesktop || !window) return;
    const bool on = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0;
    if (on) KeepWindowSize();  // the size to come back to, even if the game ends fullscreen
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error(std::string("Fullscreen could not be ") + (on ? "entered: " : "left: ") + SDL_GetError());
        return;
    }
    // Back at the size it had (a window manager would do so too; without one SDL would keep
    // the screen's).
    if (!on) SDL_SetWindowSize(window, windowed.width, windowed.height);
    if (prefs) prefs->SetInt(kFullscreenKey, on ? 1 : 0);
    Log::Info(on ? "Fullscreen (F11 or Alt+Enter to leave)" : "Fullscreen left");
    backend->RequestRedraw();
}

void SdlApp::KeepWindowSize() {
    if (!window || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w < WindowFit::kSmallest || h < WindowFit::kSmallest) return;
    windowed = {w, h};
    if (!prefs || !keepSize) return;
    // Written only when changed: a start that leaves the window as it was writes nothing.
    if (prefs->GetInt(kWindowWidthKey, -1) != w) prefs->SetInt(kWindowWidthKey, w);
    if (prefs->GetInt(kWindowHeightKey, -1) != h) prefs->SetInt(kWindowHeightKey, h);
}

std::shared_ptr<SdlAudioDevice> SdlApp::OpenAudio() {
    auto device = std::make_shared<SdlAudioDevice>(false);
    audio = device;
    if (backend) {
        std::weak_ptr<SdlAudioDevice> weak = device;
        backend->onBackground = [weak](bool inBackground) {
            if (auto d = weak.lock()) d->SetSuspended(inBackground);
        };
    }
    return device;
}

void SdlApp::Frame(Runtime& runtime, float dt) {
    double cpu = ThreadCpuSeconds();
    runtime.Step(dt);
    cpu = ThreadCpuSeconds() - cpu;
    ++stats.frames;
    if (backend->LastFramePresented()) {
        stats.busyCpuSeconds += cpu;
        if (keepFrameTimes) stats.drawnCpuSeconds.push_back(static_cast<float>(cpu));
        if (++stats.framesPresented == 1) {
            stats.firstFrameSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            Log::Info("First frame shown after " +
                      std::to_string(static_cast<int>(stats.firstFrameSeconds * 1000)) + " ms");
            if (auto device = audio.lock()) device->Open();
        }
    } else {
        stats.idleCpuSeconds += cpu;
    }
    if (auto device = audio.lock()) device->PauseWhenSilent();
}

#ifdef __EMSCRIPTEN__
// A page may not hold its thread: each frame runs from the browser's animation frame (which also
// paces it to the screen and stops it in a hidden tab), and main() returns to the page while
// its locals live on.
void SdlApp::Run(Runtime& runtime, int maxFrames) {
    runtime.SetBackend(backend.get());
    backend->UpdateSize();
    web = {&runtime, maxFrames, emscripten_get_now() / 1000.0 - kFramePeriod};
    emscripten_set_main_loop_arg([](void* app) { static_cast<SdlApp*>(app)->WebFrame(); }, this, 0, 1);
}

void SdlApp::WebFrame() {
    Runtime& runtime = *web.runtime;
    if (backend->QuitRequested() || runtime.QuitRequested() ||
        (web.maxFrames > 0 && stats.frames >= web.maxFrames)) {
        emscripten_cancel_main_loop();
        runtime.SetBackend(nullptr);
        if (onLoopEnded) onLoopEnded();
        return;
    }
    const double now = emscripten_get_now() / 1000.0;
    if (fixedFrames) {
        // Frames of 1/60 s as headless: those that fit in most of a screen refresh run undrawn,
        // then one is drawn.
        while (emscripten_get_now() / 1000.0 - now < kFramePeriod * 0.6 && !backend->QuitRequested() &&
               !runtime.QuitRequested()) {
            backend->SkipNextDraw();
            Frame(runtime, static_cast<float>(kFramePeriod));
        }
        if (!backend->QuitRequested() && !runtime.QuitRequested())
            Frame(runtime, static_cast<float>(kFramePeriod));
        return;
    }
    // After a hidden tab the clocks go on from where they stopped, as after a phone's pause.
    const double dt = std::min(now - web.last, kLongestRest);
    web.last = now;
    Frame(runtime, static_cast<float>(dt));
}
#else
void SdlApp::Run(Runtime& runtime, int maxFrames) {
    runtime.SetBackend(backend.get());
    backend->UpdateSize();
    double last = Seconds() - kFramePeriod;
    double due = Seconds();
    bool wasSettling = false;
    while (!backend->QuitRequested() && !runtime.QuitRequested() && !stopAsked) {
        if (backend->InBackground()) {
            // Nothing runs in the background: wait for the app to come back.
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, 1000)) backend->HandleEvent(e);
            last = Seconds() - kFramePeriod;
            due = Seconds();
            continue;
        }
        double now = Seconds();
        Frame(runtime, static_cast<float>(now - last));
        last = now;
        if (maxFrames > 0 && stats.frames >= maxFrames) break;

        // A size the player has settled on is kept at once, not only when the game ends.
        const bool settling = backend->SizeSettling();
        if (wasSettling && !settling) KeepWindowSize();
        wasSettling = settling;

        // A screen at rest (the picture unchanged for a few frames, nothing heard) waits for
        // input or for its next timed routine instead of ticking: on a phone, battery. Update
        // code cannot say when it next has something to do, so the wait is bounded.
        quietFrames = backend->LastFramePresented() ? 0 : quietFrames + 1;
        const auto device = audio.lock();
        if (quietFrames >= kQuietFrames && (!device || !device->IsOpen() || device->DevicePaused())) {
            double wait = std::min(runtime.Scheduler().SecondsUntilDue(), kLongestRest);
            if (backend->SizeSettling()) wait = std::min(wait, SdlBackend::kSizeSettleMs / 1000.0);
            if (wait > 2 * kFramePeriod) {
                SDL_Event e;
                if (SDL_WaitEventTimeout(&e, static_cast<int>(wait * 1000.0))) backend->HandleEvent(e);
                ++stats.rests;
                due = Seconds();
                continue;
            }
        }

        // At most 60 frames a second, sleeping (not spinning) until the next one is due; a
        // late frame starts the schedule again rather than racing to catch up.
        due += kFramePeriod;
        now = Seconds();
        if (due < now - kFramePeriod) due = now;
        if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000.0));
    }
    KeepWindowSize();
    runtime.SetBackend(nullptr);
    if (onLoopEnded) onLoopEnded();
}
#endif

bool SdlApp::RunHeadless(Runtime& runtime, int frames, const std::string& pngPath) {
    runtime.SetBackend(backend.get());
    backend->UpdateSize();
    for (int i = 0; i < frames && !backend->QuitRequested() && !runtime.QuitRequested() && !stopAsked; ++i) {
        if (i == frames - 1 && !pngPath.empty()) {
            backend->RequestRedraw();
            backend->RequestCapture();
        }
        Frame(runtime, static_cast<float>(kFramePeriod));
    }
    runtime.SetBackend(nullptr);
    if (pngPath.empty()) return true;

    std::optional<Image> picture = backend->TakeCapture();
    if (!picture) {
        Log::Error("No frame was captured for '" + pngPath + "'.");
        return false;
    }
    std::vector<uint8_t> png = picture->EncodePng();
    std::ofstream out(pngPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (png.empty() || !out) {
        Log::Error("The screenshot could not be written to '" + pngPath + "'.");
        return false;
    }
    Log::Info("Screenshot written to " + pngPath);
    return true;
}

}  // namespace zd

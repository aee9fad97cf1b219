// The game's entry point: reads the command line, starts SDL, registers the scenes and runs.
#include <SDL.h>
#include <sys/resource.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/StateDump.h"
#include "bot/AutoPlayer.h"
#include "content/GameContent.h"
#include "content/GameModeTable.h"
#include "content/art/ProceduralArt.h"
#include "content/audio/GameSounds.h"
#include "content/data/GameColorMappings.h"
#include "content/data/ManagerTemplates.h"
#include "levels/CatalogueText.h"
#include "levels/GameModes.h"
#include "levels/LevelChecker.h"
#include "levels/LevelExport.h"
#include "levels/LevelImport.h"
#include "levels/SceneNames.h"
#include "levels/SceneNavigator.h"
#include "platform/FileSystem.h"
#include "platform/IAudioDevice.h"
#include "platform/IScreenCapture.h"
#include "platform/ISystemShell.h"
#include "platform/KeyValueStore.h"
#include "platform/LaunchOptions.h"
#include "platform/Log.h"
#include "platform/PosixBackgroundGame.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/SceneRenderer.h"
#include "platform/StandardServices.h"
#include "platform/TestAdNetwork.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlSystemShell.h"
#include "rating/LevelReport.h"
#include "screens/FPSDisplay.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "board/BubbleShooterBoard.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/sdl/WebShareSheet.h"
#include "platform/sdl/WebStorage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/Notice.h"
#endif

namespace {
constexpr int kUsageError = 2;
constexpr int kIconBubble = 0;  // the red bubble
constexpr int kIconPixels = 64;

// Frames that were stepped but not presented count as idle: 600 frames with 150 presented leave
// 450 idle. Each average is printed only when its divisor is above zero, so a run that drew
// nothing, or was never idle, leaves those lines out.
void PrintStats(const zd::SdlApp::Stats& s) {
    long idle = s.frames - s.framesPresented;
    std::printf("frames %ld, drawn %ld, idle %ld, rests %ld\n", s.frames, s.framesPresented, idle, s.rests);
    if (s.framesPresented > 0)
        std::printf("cpu per drawn frame %.3f ms\n",
                    s.busyCpuSeconds * 1000.0 / static_cast<double>(s.framesPresented));
    if (s.framesPresented > 0)
        std::printf("cpu per drawn frame: median %.3f ms, 99th percentile %.3f ms, worst %.3f ms\n",
                    s.DrawnPercentile(0.5) * 1000.0, s.DrawnPercentile(0.99) * 1000.0,
                    s.DrawnPercentile(1) * 1000.0);
    if (idle > 0)
        std::printf("cpu per idle frame %.3f ms\n", s.idleCpuSeconds * 1000.0 / static_cast<double>(idle));
    std::printf("first frame shown after %.1f ms\n", s.firstFrameSeconds * 1000.0);
    std::printf("renderer %s%s\n", s.renderer.c_str(), s.vsync ? " (vsync)" : "");
    // Linux gives ru_maxrss in kilobytes, so 204800 prints as 200.0 MB. The line is left out if
    // the call fails.
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        std::printf("peak memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
}
// Screenshots for sharing: the backend reads back the next frame it draws.
class BackendScreenCapture : public zd::IScreenCapture {
  public:
    explicit BackendScreenCapture(zd::SdlBackend& backend) : backend(backend) {}
    // A capture is taken from a drawn frame, and an idle game may present none, so a redraw is
    // requested along with it.
    void RequestCapture() override {
        backend.RequestRedraw();
        backend.RequestCapture();
    }
    std::optional<zd::Image> TakeCapture() override { return backend.TakeCapture(); }

  private:
    // Not owned: the backend belongs to the SdlApp in main, which must outlive this service.
    zd::SdlBackend& backend;
};

// Which OpenGL the machine has is kept in the user's cache folder; a run given its own data
// folder (tests, a throwaway run) keeps it there instead and leaves the user's folders alone.
std::string ProbeCacheFile(const zd::LaunchOptions& options, const std::string& dataFolder) {
    constexpr const char* kName = "/renderer-probe.json";
    const char* dataDir = std::getenv("ZD_DATA_DIR");
    if (!options.dataDir.empty() || (dataDir && *dataDir)) return dataFolder + kName;
    std::string cache;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        cache = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        cache = std::string(home) + "/.cache";
    else
        return dataFolder + kName;
    cache += "/zorizu-duvazuv";
    std::error_code ignored;
    std::filesystem::create_directories(cache, ignored);
    return cache + kName;
}

#ifdef __EMSCRIPTEN__
// ---- The browser: the page's storage, share sheet and end of a run ----

// Tells the player, once, when the page's storage cannot keep what the game saves.
class WebStorageNotice : public zd::Component {
  protected:
    void Update() override {
        const std::string notice = zd::WebStorage::TakeNotice();
        if (!notice.empty()) zd::Notice::Show(GetRuntime(), notice);
    }
};

void InstallWebServices(zd::Runtime& runtime) {
    zd::WebStorage::Watch();
    if (zd::WebShareSheet::Available())
        runtime.SetService<zd::IShareSheet>(std::make_shared<zd::WebShareSheet>());
    zd::GameObject* notice = runtime.CreateGameObject("WebStorageNotice");
    notice->AddComponent<WebStorageNotice>();
    runtime.DontDestroyOnLoad(notice);
}

// What tests (and a curious player's console) can ask the page: the state that --dump-state
// writes, and where an object of the interface is on the canvas.
zd::Runtime* webRuntime = nullptr;

extern "C" EMSCRIPTEN_KEEPALIVE const char* zd_web_state() {
    static std::string state;
    state = webRuntime ? zd::DescribeState(*webRuntime) : std::string();
    return state.c_str();
}

// The rectangle of the active interface object at `path` in canvas pixels from the top-left of a
// canvas of `width` x `height` pixels, as "x y width height"; "" when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zd_web_rect(const char* path, int width, int height) {
    static std::string out;
    out.clear();
    zd::GameObject* object = webRuntime ? webRuntime->Find(path) : nullptr;
    zd::RectTransform* rect = object && object->ActiveInHierarchy() ? zd::RectTransform::Of(object) : nullptr;
    if (!rect) return out.c_str();
    const zd::Rect r = rect->CanvasRect();
    const float scale = zd::Canvas::ScaleFactor(width, height);
    out = std::to_string(r.x * scale) + " " +
          std::to_string(static_cast<float>(height) - (r.y + r.height) * scale) + " " +
          std::to_string(r.width * scale) + " " + std::to_string(r.height * scale);
    return out.c_str();
}

// Where a finger would aim the best shot on the board now, in canvas pixels from the top-left,
// as "x y burst"; "" when no shot is loaded.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zd_web_planned_touch(int height) {
    static std::string out;
    static zd::ShotPlanner planner;
    out.clear();
    zd::BubbleShooterBoard* board =
        webRuntime ? webRuntime->FindObjectOfType<zd::BubbleShooterBoard>() : nullptr;
    zd::ShotPlanner::Shot shot;
    const std::optional<zd::Vector2> at =
        board ? zd::AutoPlayer::PlannedFinger(*board, planner, &shot) : std::nullopt;
    if (at)
        out = std::to_string(at->x) + " " + std::to_string(static_cast<float>(height) - at->y) + " " +
              std::to_string(shot.burst);
    return out.c_str();
}

// With ?stats=1: the frames so far, as --stats prints them when the game quits.
const zd::SdlApp* webApp = nullptr;
extern "C" EMSCRIPTEN_KEEPALIVE const char* zd_web_frame_stats() {
    static std::string out;
    if (!webApp) return "";
    const zd::SdlApp::Stats& s = webApp->GetStats();
    out = "frames " + std::to_string(s.frames) + ", drawn " + std::to_string(s.framesPresented) +
          ", drawn frame median " + std::to_string(s.DrawnPercentile(0.5) * 1000.0) +
          " ms, 99th percentile " + std::to_string(s.DrawnPercentile(0.99) * 1000.0) + " ms";
    return out.c_str();
}

// A run that ends (a bot's) leaves its summary and final state on the page.
void ReportEndToPage(const std::string& summary) {
    MAIN_THREAD_EM_ASM(
        {
            var ended = {};
            ended.summary = UTF8ToString($0);
            ended.state = UTF8ToString($1);
            Module.zdEnded = ended;
        },
        summary.c_str(), zd_web_state());
}
// ----
#endif

// With OFF no IAds service is registered here at all. FAIL and SLOW choose the matching fill, and
// every other mode gets FILL.
void InstallAds(zd::Runtime& runtime, zd::LaunchOptions::Ads ads) {
    using Ads = zd::LaunchOptions::Ads;
    using Fill = zd::TestAdNetwork::Fill;
    if (ads == Ads::OFF) return;
    const Fill fill = ads == Ads::FAIL ? Fill::FAIL : ads == Ads::SLOW ? Fill::SLOW : Fill::FILL;
    runtime.SetService<zd::IAds>(std::make_shared<zd::TestAdNetwork>(fill));
}
}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Large buffers (pictures, sounds being made) are mapped from the system and go straight
    // back to it when freed; glibc would otherwise raise this limit as they are freed and keep
    // their memory in the heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    if (argc == 2 && std::string(argv[1]) == zd::SdlApp::kProbeGlOption) return zd::SdlApp::ProbeGl();
    zd::SdlApp app;  // first, so the start-up time counts from here
    const std::string program = argc > 0 ? argv[0] : "zorizu-duvazuv";
    std::string error;
    auto options =
        zd::LaunchOptions::Parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\n\n%s", program.c_str(), error.c_str(),
                     zd::LaunchOptions::Usage(program).c_str());
        return kUsageError;
    }
#if defined(__linux__) && !defined(__ANDROID__)
    options->executable = "/proc/self/exe";  // for asking a copy of the game which OpenGL there is
#endif
    if (options->help) {
        std::fputs(zd::LaunchOptions::Usage(program).c_str(), stdout);
        return 0;
    }
    if (options->checkLevels)
        return zd::LevelChecker::RunCommand(options->checkLevelsFiles, std::cout, zd::GameColorMappings(),
                                            zd::SdlApp::BasePath());
    if (options->exportLevel > 0)
        return zd::LevelExport::RunCommand(options->exportLevel, options->exportLevelFile, std::cout,
                                           zd::GameColorMappings(), zd::SdlApp::BasePath());
    if (options->levelReport) {
        zd::LevelReport::Options report;
        report.files = options->levelReportFiles;
        report.games = options->games;
        report.picture = options->reportPicture;
        return zd::LevelReport::RunCommand(report, std::cout, zd::GameColorMappings(),
                                           zd::SdlApp::BasePath());
    }
    if (options->importLevels)
        return zd::LevelImport::RunCommand(options->importLevelsFiles, options->catalogue, std::cout,
                                           zd::GameColorMappings());
    if (options->level > 0) {
        // A level is played in the scene of the mode that plays the catalogue's levels, which
        // --level alone starts; any other scene would ignore it.
        zd::GameModes modes;
        zd::content::ListGameModes(modes);
        const zd::GameMode* levelsMode = modes.LevelsMode();
        const std::string puzzle = levelsMode ? levelsMode->SceneName(zd::SceneNames{}) : std::string();
        if (options->scene.empty()) options->scene = puzzle;
        if (options->scene != puzzle) {
            std::fprintf(stderr, "%s: --level starts a puzzle level in the %s scene, not in '%s'\n",
                         program.c_str(), puzzle.c_str(), options->scene.c_str());
            return kUsageError;
        }
        // Checked here, before a window opens: past the catalogue the scene would show an
        // empty board.
        const zd::Resources resources(zd::Resources::FindRoot(zd::SdlApp::BasePath()));
        const std::optional<std::string> text = resources.LoadText("Data/Levels/levels");
        const size_t total = text ? zd::CatalogueText::Read(*text).size() : 0;
        if (static_cast<size_t>(options->level) > total) {
            if (total == 0)
                std::fprintf(stderr, "%s: --level %d: the level catalogue is missing or has no levels\n",
                             program.c_str(), options->level);
            else
                std::fprintf(stderr, "%s: --level %d: the level catalogue has levels 1 to %zu\n",
                             program.c_str(), options->level, total);
            return kUsageError;
        }
    }
    zd::GameSounds::BeginMakingEffects();  // while the window and the art are made
    if (options->seed) zd::Random::Seed(*options->seed);
    if (options->level > 0) zd::ManagerTemplates::SetStartLevel(options->level);

    int status = 0;
    {
        // The preferences come first: the window opens at the size they keep.
        app.RouteLog();
        zd::Runtime runtime;
        zd::StandardServices::Options services;
        services.dataDir = options->dataDir;
        services.defaultPersistentDir = zd::SdlApp::PrefPath();
        services.defaultAppDataDir = zd::SdlApp::AppDataPath();
        services.exeDir = zd::SdlApp::BasePath();
        zd::StandardServices::Install(runtime, services);
        zd::SdlApp::Keep keep;
        keep.prefs = runtime.GetService<zd::IKeyValueStore>();
        if (!options->headless && !options->executable.empty())  // a machine whose OpenGL is asked
            keep.probeCacheFile =
                ProbeCacheFile(*options, runtime.GetService<zd::FileSystem>()->PersistentDataPath());
        if (!options->headless) {
            zd::ProceduralArt art;
            app.SetIcon(*art.Bubble(kIconBubble, kIconPixels));
        }
        if (!app.Open(*options, keep)) return 1;
        runtime.SetService<zd::IAudioDevice>(std::shared_ptr<zd::IAudioDevice>(app.OpenAudio()));
        runtime.SetService<zd::ISystemShell>(std::make_shared<zd::SdlSystemShell>());
        runtime.SetService<zd::IScreenCapture>(std::make_shared<BackendScreenCapture>(app.Backend()));
        InstallAds(runtime, options->ads);
        // The editor's RATE plays the level in a second copy of the game.
        if (zd::PosixBackgroundGame::Available())
            runtime.SetService<zd::IBackgroundGame>(std::make_shared<zd::PosixBackgroundGame>(
                options->executable.empty() ? program : options->executable));
#ifdef __EMSCRIPTEN__
        InstallWebServices(runtime);
        webRuntime = &runtime;
        webApp = &app;
#endif

        zd::SceneRenderer::Install(runtime);
        zd::content::RegisterScenes(runtime);
        if (options->devScenes || zd::content::IsDevScene(options->scene))
            zd::content::RegisterDevScenes(runtime);
        std::string scene = options->scene.empty() ? zd::content::DefaultScene(runtime) : options->scene;
        if (!runtime.HasScene(scene)) {
            std::fprintf(stderr, "%s: no scene named '%s'\n", program.c_str(), scene.c_str());
            return kUsageError;
        }
        std::unique_ptr<zd::AutoPlayer> bot;
        if (options->autoplay > 0) {
            const zd::GameModes& modes = zd::GameModes::Of(runtime);
            if (!zd::SceneNames{}.IsGameScene(scene, &modes)) {
                std::fprintf(stderr, "%s: --autoplay plays the %s scene, not '%s'\n", program.c_str(),
                             modes.SceneList(zd::SceneNames{}).c_str(), scene.c_str());
                return kUsageError;
            }
            bot = std::make_unique<zd::AutoPlayer>(runtime, options->autoplay);
            bot->onDone = [&app] { app.Backend().RequestQuit(); };
            runtime.SetInputSource(bot.get());
        }
        zd::SceneNavigator::Go(runtime, scene);
        if (options->stats) {
            // The frame-time readout, over every scene.
            zd::GameObject* readout = runtime.CreateGameObject("FPSDisplay");
            readout->AddComponent<zd::FPSDisplay>();
            runtime.DontDestroyOnLoad(readout);
        }

        // What follows the last frame.
        auto finish = [&] {
            if (bot) {
                runtime.SetInputSource(nullptr);
                std::printf("%s\n", bot->Summary().c_str());
                std::fflush(stdout);
                if (bot->Stalled()) status = 1;
            }
            if (!options->dumpState.empty() && !zd::DumpState(runtime, options->dumpState)) status = 1;
        };
#ifdef __EMSCRIPTEN__
        // ---- The browser: the loop runs from the page's frames; this main never returns ----
        app.fixedFrames = bot != nullptr;
        app.onLoopEnded = [&] {
            finish();
            if (options->stats) PrintStats(app.GetStats());
            ReportEndToPage(bot ? bot->Summary() : std::string());
        };
        app.Run(runtime, options->frames);
        // ----
#endif
        if (options->headless) {
            // Headless runs stop after 60 frames unless told otherwise; a bot's run ends with its shots.
            const int frames = options->frames > 0 ? options->frames : bot ? INT_MAX : 60;
            if (!app.RunHeadless(runtime, frames, options->screenshot)) status = 1;
        } else {
            app.Run(runtime, options->frames);  // 0: until the player quits
        }
        finish();
    }
    if (options->stats) PrintStats(app.GetStats());
    return status;
}

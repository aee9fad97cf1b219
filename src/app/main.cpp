// The game's entry point: reads the command line, starts SDL, registers the scenes and runs.
#include <SDL.h>
#include <sys/resource.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "content/GameColorMappings.h"
#include "content/GameContent.h"
#include "content/GameSounds.h"
#include "content/ManagerTemplates.h"
#include "levels/LevelChecker.h"
#include "platform/IAudioDevice.h"
#include "platform/ISystemShell.h"
#include "platform/LaunchOptions.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/SceneRenderer.h"
#include "platform/StandardServices.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlSystemShell.h"

namespace {
constexpr int kUsageError = 2;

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
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        std::printf("peak memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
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
        return zd::LevelChecker::RunCommand(options->checkLevelsFile, std::cout, zd::GameColorMappings(),
                                            zd::SdlApp::BasePath());
    zd::GameSounds::BeginMakingEffects();  // while the window and the art are made
    if (options->seed) zd::Random::Seed(*options->seed);
    if (options->level > 0) zd::ManagerTemplates::SetStartLevel(options->level);
    if (!app.Open(*options)) return 1;

    int status = 0;
    {
        zd::Runtime runtime;
        zd::StandardServices::Options services;
        services.dataDir = options->dataDir;
        services.defaultPersistentDir = zd::SdlApp::PrefPath();
        services.exeDir = zd::SdlApp::BasePath();
        zd::StandardServices::Install(runtime, services);
        runtime.SetService<zd::IAudioDevice>(std::shared_ptr<zd::IAudioDevice>(app.OpenAudio()));
        runtime.SetService<zd::ISystemShell>(std::make_shared<zd::SdlSystemShell>());

        zd::SceneRenderer::Install(runtime);
        zd::content::RegisterScenes(runtime);
        std::string scene = options->scene.empty() ? zd::content::DefaultScene(runtime) : options->scene;
        if (!runtime.HasScene(scene)) {
            std::fprintf(stderr, "%s: no scene named '%s'\n", program.c_str(), scene.c_str());
            return kUsageError;
        }
        runtime.LoadScene(scene);

        if (options->headless) {
            if (!app.RunHeadless(runtime, options->frames > 0 ? options->frames : 60, options->screenshot))
                status = 1;
        } else {
            app.Run(runtime, options->frames);
        }
    }
    if (options->stats) PrintStats(app.GetStats());
    return status;
}

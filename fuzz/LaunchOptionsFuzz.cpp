// Feeds arbitrary bytes to the command-line parser as arguments (cut at every NUL, as argv is).
// Whatever the input, the parser either gives options within their documented ranges or an
// error naming the problem; a parse is repeatable, and the options it gives, written back as
// arguments, parse to the same options.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/LaunchOptions.h"

namespace {

bool Same(const zd::LaunchOptions& a, const zd::LaunchOptions& b) {
    return a.help == b.help && a.headless == b.headless && a.scene == b.scene && a.frames == b.frames &&
           a.screenshot == b.screenshot && a.dataDir == b.dataDir && a.width == b.width &&
           a.height == b.height && a.font == b.font && a.seed == b.seed && a.stats == b.stats &&
           a.level == b.level && a.checkLevels == b.checkLevels && a.checkLevelsFiles == b.checkLevelsFiles &&
           a.exportLevel == b.exportLevel && a.exportLevelFile == b.exportLevelFile &&
           a.devScenes == b.devScenes && a.fullRedraw == b.fullRedraw && a.ads == b.ads &&
           a.dumpState == b.dumpState && a.autoplay == b.autoplay;
}

// The options as arguments, every value after '=' so that one starting with "--" stays a value.
std::vector<std::string> Arguments(const zd::LaunchOptions& o) {
    std::vector<std::string> args;
    if (o.help) args.push_back("--help");
    if (o.headless) args.push_back("--headless");
    if (o.stats) args.push_back("--stats");
    // An empty scene is "not given": written back it would be refused.
    if (!o.scene.empty()) args.push_back("--scene=" + o.scene);
    args.push_back("--screenshot=" + o.screenshot);
    // An empty folder is "not given": written back it would be refused.
    if (!o.dataDir.empty()) args.push_back("--data-dir=" + o.dataDir);
    args.push_back("--font=" + o.font);
    args.push_back("--width=" + std::to_string(o.width));
    args.push_back("--height=" + std::to_string(o.height));
    if (o.frames > 0) args.push_back("--frames=" + std::to_string(o.frames));
    if (o.level > 0) args.push_back("--level=" + std::to_string(o.level));
    if (o.autoplay > 0) args.push_back("--autoplay=" + std::to_string(o.autoplay));
    if (o.seed) args.push_back("--seed=" + std::to_string(*o.seed));
    if (o.devScenes) args.push_back("--dev-scenes");
    if (o.fullRedraw) args.push_back("--full-redraw");
    static const char* const kAds[] = {"off", "test", "fail", "slow"};
    args.push_back(std::string("--ads=") + kAds[static_cast<int>(o.ads)]);
    if (!o.dumpState.empty()) args.push_back("--dump-state=" + o.dumpState);
    if (o.checkLevels) args.push_back("--check-levels");
    for (const std::string& file : o.checkLevelsFiles) args.push_back("--check-levels=" + file);
    if (o.exportLevel > 0) {  // the file is the next argument, and never begins with "--"
        args.push_back("--export-level=" + std::to_string(o.exportLevel));
        args.push_back(o.exportLevelFile);
    }
    return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t k = 0; k < size; ++k) {
        if (data[k] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[k]);
    }

    std::string error;
    const auto options = zd::LaunchOptions::Parse(args, error);
    std::string again;
    const auto repeated = zd::LaunchOptions::Parse(args, again);
    if (options.has_value() != repeated.has_value() || error != again) std::abort();
    if (!options) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!Same(*options, *repeated)) std::abort();
    if (options->frames < 0 || options->width < 16 || options->height < 16 || options->level < 0 ||
        options->exportLevel < 0 || (options->exportLevel > 0 && options->exportLevelFile.empty()) ||
        options->autoplay < 0)
        std::abort();
    if (!options->screenshot.empty() && !options->headless) std::abort();
    if (options->checkLevels && options->exportLevel > 0) std::abort();

    std::string rewrittenError;
    const auto rewritten = zd::LaunchOptions::Parse(Arguments(*options), rewrittenError);
    if (!rewritten || !Same(*options, *rewritten)) std::abort();
    return 0;
}

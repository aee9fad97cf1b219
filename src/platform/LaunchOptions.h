#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zd {

// The game's command line. Options take their value as the next argument or after '='
// ("--frames 3", "--frames=3"); the next argument is never taken as a value when it is an
// option itself ("--data-dir --headless" is an error, "--data-dir=--headless" is not).
struct LaunchOptions {
    bool help = false;
    bool headless = false;   // render offscreen, no display needed
    std::string scene;       // empty: the default scene; never empty if given
    int frames = 0;          // frames to run, then quit (0: until closed; headless 60)
    std::string screenshot;  // headless: PNG file for the last frame
    std::string dataDir;     // empty: not given (the platform's preference folder); never empty if given
    int width = 576;         // window size in screen units (headless: pixels)
    int height = 1024;
    bool sizeGiven = false;  // --width or --height: the window is made that size, not fitted
    std::string font;        // empty: $ZD_FONT, then the system's rounded font
    std::optional<uint32_t> seed;
    bool stats = false;        // print frame timings when quitting
    bool devScenes = false;    // also offer the developer scenes (demo, display previews)
    int level = 0;             // the puzzle level to start (0: the chosen one); only with the puzzle scene
    bool checkLevels = false;  // check level catalogues or pictures and quit
    std::vector<std::string> checkLevelsFiles;  // what to check (none: the shipped catalogue)
    int exportLevel = 0;                        // write this catalogue level as a picture and quit
    std::string exportLevelFile;                // the PNG file it goes to
    // The advertising network: none (a desktop player sees no ads), the game's own test network,
    // or the test network failing or very slow to answer.
    enum class Ads { OFF, TEST, FAIL, SLOW };
    Ads ads = Ads::OFF;
    std::string dumpState;     // when quitting, write the running scene's state to this JSON file
    bool fullRedraw = false;   // draw every frame whole, not only where it changed
    std::string executable;    // this program's file, when known (not an option)
    int autoplay = 0;          // a bot plays this many shots in the game scene, then the game quits
    bool levelReport = false;  // the bot rates levels and the game quits
    std::vector<std::string> levelReportFiles;  // what to rate (none: the shipped catalogue)
    int games = 20;                             // games per level of the report
    std::string reportPicture;                  // the report's curve as PNG (empty: none)
    bool importLevels = false;                  // level pictures into a catalogue text, then quit
    std::vector<std::string> importLevelsFiles;
    std::string catalogue;  // the catalogue text the pictures go into

    // Fills `error` and returns nothing for an unknown option, a missing value, a bad number, or
    // options that do not go together. Which scenes exist is not known here: the game checks
    // --scene and the scene that --level and --autoplay need.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage(const std::string& program);
};

}  // namespace zd

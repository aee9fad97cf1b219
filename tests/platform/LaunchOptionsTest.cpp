/*
 * Argument lists go through LaunchOptions::Parse, and the tests check either the fields of the
 * result or the message left in the error string. A result that tests false means refusal, so each
 * successful parse is asserted before its fields are read. The lists hold the arguments alone,
 * without a program name, and an empty list gives the defaults. A last test looks for option names
 * in the usage text.
 */
#include "platform/LaunchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace zd {
namespace {

TEST(LaunchOptionsTest, ReadsEveryOptionInBothSpellings) {
    std::string error;
    // The two spellings, "--name value" and "--name=value", are mixed in one call with bare
    // switches between them, so an option that took one argument too many or too few would upset
    // those after it.
    auto o = LaunchOptions::Parse({"--headless",
                                   "--scene",
                                   "Demo",
                                   "--frames=3",
                                   "--screenshot",
                                   "out.png",
                                   "--data-dir=/tmp/d",
                                   "--width",
                                   "1080",
                                   "--height=1920",
                                   "--font",
                                   "f.ttf",
                                   "--seed",
                                   "4294967295",
                                   "--stats",
                                   "--level",
                                   "7",
                                   "--dev-scenes",
                                   "--ads",
                                   "test",
                                   "--dump-state=state.json",
                                   "--full-redraw",
                                   "--autoplay",
                                   "500"},
                                  error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "Demo");
    EXPECT_EQ(o->frames, 3);
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->width, 1080);
    EXPECT_EQ(o->height, 1920);
    EXPECT_TRUE(o->sizeGiven);
    EXPECT_EQ(o->font, "f.ttf");
    // This is 2^32 - 1, the largest seed accepted; the refusal table below holds the next number,
    // 4294967296.
    EXPECT_EQ(o->seed, 4294967295u);
    EXPECT_TRUE(o->stats);
    EXPECT_TRUE(o->devScenes);
    EXPECT_TRUE(o->fullRedraw);
    EXPECT_EQ(o->level, 7);
    EXPECT_EQ(o->ads, LaunchOptions::Ads::TEST);
    EXPECT_EQ(o->dumpState, "state.json");
    EXPECT_EQ(o->autoplay, 500);
    EXPECT_FALSE(o->help);
    EXPECT_FALSE(o->checkLevels);

    // The catalogue to check is optional: a following option is not taken for it.
    auto check = LaunchOptions::Parse({"--check-levels", "--stats"}, error);
    ASSERT_TRUE(check) << error;
    EXPECT_TRUE(check->checkLevels);
    // The switch and the file list are separate fields: an empty list with checkLevels set is a
    // valid request, not a missing value.
    EXPECT_TRUE(check->checkLevelsFiles.empty());
    check = LaunchOptions::Parse({"--check-levels", "mine.txt"}, error);
    ASSERT_TRUE(check) << error;
    EXPECT_EQ(check->checkLevelsFiles, std::vector<std::string>{"mine.txt"});
    // The option collects names until the next option begins, and giving it again adds to the same
    // list in order: "a.txt" and "7.png" come from the first use, "8.png" from the second.
    check =
        LaunchOptions::Parse({"--check-levels", "a.txt", "7.png", "--check-levels=8.png", "--stats"}, error);
    ASSERT_TRUE(check) << error;
    EXPECT_EQ(check->checkLevelsFiles, (std::vector<std::string>{"a.txt", "7.png", "8.png"}));
    EXPECT_TRUE(check->stats);

    auto exported = LaunchOptions::Parse({"--export-level", "3", "three.png"}, error);
    ASSERT_TRUE(exported) << error;
    EXPECT_EQ(exported->exportLevel, 3);
    EXPECT_EQ(exported->exportLevelFile, "three.png");
    // Only the level number can be joined with '='; the file name remains the argument after it.
    exported = LaunchOptions::Parse({"--export-level=4", "four.png"}, error);
    ASSERT_TRUE(exported) << error;
    EXPECT_EQ(exported->exportLevel, 4);
    EXPECT_EQ(exported->exportLevelFile, "four.png");

    // After '=' a value may begin with "--".
    auto odd = LaunchOptions::Parse({"--data-dir=--headless", "--scene=--x"}, error);
    ASSERT_TRUE(odd) << error;
    EXPECT_EQ(odd->dataDir, "--headless");
    EXPECT_EQ(odd->scene, "--x");
    // Text after '=' is stored as it stands and not read again as an option, so headless stays
    // off.
    EXPECT_FALSE(odd->headless);

    auto defaults = LaunchOptions::Parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->width, 576);
    EXPECT_EQ(defaults->height, 1024);
    // Width and height hold usable numbers even when none were passed, so this flag is what tells
    // a chosen size from the default 576 x 1024.
    EXPECT_FALSE(defaults->sizeGiven);  // the window is fitted to the screen, or kept as left
    EXPECT_FALSE(defaults->seed);
    EXPECT_EQ(defaults->ads, LaunchOptions::Ads::OFF);  // a desktop player sees no ads
    // The long parse above already covers "test", and "real" is among the refusals below.
    for (auto [text, ads] :
         {std::pair{"off", LaunchOptions::Ads::OFF}, std::pair{"fail", LaunchOptions::Ads::FAIL},
          std::pair{"slow", LaunchOptions::Ads::SLOW}}) {
        auto chosen = LaunchOptions::Parse({std::string("--ads=") + text}, error);
        ASSERT_TRUE(chosen) << error;
        EXPECT_EQ(chosen->ads, ads) << text;
    }
}

// Each case pairs an argument list with a piece of the message it must cause, which leaves the
// rest of the wording free to change. A number must use up its whole text, so "3x" is not read as
// 3. Some arguments are fine alone and are refused for their company: a screenshot without
// --headless, or --check-levels together with --export-level.
TEST(LaunchOptionsTest, RefusesWhatItCannotUnderstand) {
    struct Case {
        std::vector<std::string> args;
        const char* errorPart;
    } cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"Demo"}, "unknown option 'Demo'"},
        {{"--scene"}, "needs a value"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "3x"}, "'3x'"},
        {{"--width", "-5"}, "--width"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--headless=yes"}, "takes no value"},
        {{"--screenshot", "a.png"}, "needs --headless"},
        {{"--level", "0"}, "--level"},
        {{"--ads", "real"}, "'real'"},
        // Empty would mean "not given" and put a test's data in the player's own folder.
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--dump-state"}, "needs a value"},
        {{"--export-level", "0", "a.png"}, "--export-level"},
        {{"--export-level", "-3", "a.png"}, "--export-level"},
        {{"--export-level", "3"}, "needs a level number and a PNG file"},
        {{"--export-level", "3", "--stats"}, "needs a level number and a PNG file"},
        {{"--autoplay", "0"}, "--autoplay"},
        // The next option is never taken as a value.
        {{"--data-dir", "--headless"}, "--data-dir needs a value, not the option '--headless'"},
        {{"--scene", "--frames", "3"}, "--scene needs a value, not the option '--frames'"},
        {{"--font", "-h"}, "--font needs a value, not the option '-h'"},
        {{"--frames", "--stats"}, "--frames needs a value"},
        {{"--export-level", "--stats", "a.png"}, "--export-level needs a value"},
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--scene="}, "--scene needs a scene name"},
        {{"--dump-state", ""}, "--dump-state needs a file name"},
        {{"--dump-state="}, "--dump-state needs a file name"},
        {{"--check-levels", "--export-level", "3", "a.png"}, "do not go together"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier message from satisfying a later check.
        std::string error;
        // The label reads the first argument, so a case added to the table needs at least one.
        EXPECT_FALSE(LaunchOptions::Parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
}

TEST(LaunchOptionsTest, UsageNamesEveryOption) {
    std::string usage = LaunchOptions::Usage("game");
    // This list is kept by hand, so a new option is checked only once its name is added here. Both
    // leading dashes are part of the search: "--level" is not found inside "--export-level", where
    // a single dash precedes "level".
    for (const char* option :
         {"--help", "--headless", "--scene", "--frames", "--screenshot", "--data-dir", "--width", "--height",
          "--font", "--seed", "--stats", "--full-redraw", "--level", "--check-levels", "--ads",
          "--dump-state", "--export-level", "--autoplay"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace zd

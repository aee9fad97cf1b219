#include "platform/LaunchOptions.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

TEST(LaunchOptionsTest, ReadsEveryOptionInBothSpellings) {
    std::string error;
    auto o = LaunchOptions::Parse({"--headless", "--scene", "Demo", "--frames=3", "--screenshot", "out.png",
                                   "--data-dir=/tmp/d", "--width", "1080", "--height=1920", "--font", "f.ttf",
                                   "--seed", "4294967295", "--stats", "--level", "7", "--full-redraw"},
                                  error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "Demo");
    EXPECT_EQ(o->frames, 3);
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->width, 1080);
    EXPECT_EQ(o->height, 1920);
    EXPECT_EQ(o->font, "f.ttf");
    EXPECT_EQ(o->seed, 4294967295u);
    EXPECT_TRUE(o->stats);
    EXPECT_TRUE(o->fullRedraw);
    EXPECT_EQ(o->level, 7);
    EXPECT_FALSE(o->help);
    EXPECT_FALSE(o->checkLevels);

    // The catalogue to check is optional: a following option is not taken for it.
    auto check = LaunchOptions::Parse({"--check-levels", "--stats"}, error);
    ASSERT_TRUE(check) << error;
    EXPECT_TRUE(check->checkLevels);
    EXPECT_EQ(check->checkLevelsFile, "");
    check = LaunchOptions::Parse({"--check-levels", "mine.txt"}, error);
    ASSERT_TRUE(check) << error;
    EXPECT_EQ(check->checkLevelsFile, "mine.txt");

    auto defaults = LaunchOptions::Parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->width, 576);
    EXPECT_EQ(defaults->height, 1024);
    EXPECT_FALSE(defaults->seed);
}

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
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LaunchOptions::Parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
}

TEST(LaunchOptionsTest, UsageNamesEveryOption) {
    std::string usage = LaunchOptions::Usage("game");
    for (const char* option :
         {"--help", "--headless", "--scene", "--frames", "--screenshot", "--data-dir", "--width", "--height",
          "--font", "--seed", "--stats", "--full-redraw", "--level", "--check-levels"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace zd

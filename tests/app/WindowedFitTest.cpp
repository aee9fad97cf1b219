// The game's window on a small laptop screen (a 1366 x 768 Xvfb display), started three times
// on one data folder: it fits the screen, keeps the size and fullscreen the player leaves, has
// the game's icon, and asks which OpenGL the machine has only once.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/ScratchFolder.h"

namespace zd {
namespace {

struct Starts {
    int status = -1;
    std::string output;
    std::map<std::string, std::string> values;  // "name value" lines
    int Int(const std::string& name) const {
        auto it = values.find(name);
        return it == values.end() ? -1 : std::stoi(it->second);
    }
    nlohmann::json Json(const std::string& name) const {
        auto it = values.find(name);
        return nlohmann::json::parse(it == values.end() ? "" : it->second, nullptr, false);
    }
    std::string Log(int start) const {
        std::string lines, prefix = "log_" + std::to_string(start) + ": ";
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            if (line.starts_with(prefix)) lines += line.substr(prefix.size()) + "\n";
        return lines;
    }
};

Starts RunThreeStarts(const std::string& data) {
    Starts run;
    const std::string command = std::string("bash '") + ZD_TEST_DATA_DIR + "/windowed-fit.sh' '" +
                                ZD_GAME_EXE + "' '" + data + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);)
        if (size_t space = line.find(' '); space != std::string::npos && line.find(':') > space)
            run.values[line.substr(0, space)] = line.substr(space + 1);
    return run;
}

TEST(WindowedFitTest, TheWindowFitsASmallScreenAndIsKeptAsLeft) {
    test::ScratchFolder folder;
    const Starts run = RunThreeStarts(folder.Path() + "/data");
    if (run.status == 77) GTEST_SKIP() << "no Xvfb, xdotool or xprop";
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* exit : {"exit_1", "exit_2", "exit_3"}) EXPECT_EQ(run.Int(exit), 0) << exit;

    // First start: the design's portrait shape, with room for a title bar on the 768 rows.
    const int w = run.Int("first_w"), h = run.Int("first_h");
    EXPECT_LE(h + 40, 768) << run.output;
    EXPECT_NEAR(w * 16, h * 9, 16) << w << " x " << h;
    EXPECT_GE(run.Int("first_y"), 0);
    EXPECT_LE(run.Int("first_x") + w, 1366);
    EXPECT_EQ(run.values.at("icon"), "64x64");
    for (const char* prefs : {"prefs_settled", "prefs_1"}) {
        EXPECT_EQ(run.Json(prefs).value("WindowWidth", 0), 432) << prefs;
        EXPECT_EQ(run.Json(prefs).value("WindowHeight", 0), 700) << prefs;
    }

    // Second start: the size left, the OpenGL answer remembered; F11 goes fullscreen.
    EXPECT_EQ(run.Int("kept_w"), 432);
    EXPECT_EQ(run.Int("kept_h"), 700);
    EXPECT_EQ(run.Log(1).find("as found before"), std::string::npos) << run.Log(1);
    EXPECT_NE(run.Log(2).find("as found before"), std::string::npos) << run.Log(2);
    EXPECT_EQ(run.Json("prefs_2").value("FullscreenState", -1), 1);

    // Third start: fullscreen again; the damaged answer is asked again and written whole;
    // Alt+Enter comes back to the size left.
    EXPECT_NE(run.Log(3).find("1366 x 768 pixels"), std::string::npos) << run.Log(3);
    EXPECT_NE(run.Log(3).find("damaged"), std::string::npos) << run.Log(3);
    EXPECT_EQ(run.Int("back_w"), 432);
    EXPECT_EQ(run.Int("back_h"), 700);
    EXPECT_EQ(run.Json("prefs_3").value("FullscreenState", -1), 0);
    EXPECT_EQ(run.Json("prefs_3").value("WindowWidth", 0), 432);
    const nlohmann::json cache = run.Json("cache");
    ASSERT_TRUE(cache.is_object()) << run.values.at("cache");
    ASSERT_EQ(cache["entries"].size(), 1u);
    EXPECT_NE(cache["entries"][0].value("answer", ""), "");
}

}  // namespace
}  // namespace zd

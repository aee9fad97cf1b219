// The game in a real window on an X server of its own (Xvfb), played with the keyboard through
// the X server's own key events (xdotool).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ScratchFolder.h"

namespace zd {
namespace {

TEST(WindowedKeyboardTest, SpaceFiresAShotInAWindow) {
    test::ScratchFolder folder;
    const std::string state = folder.Path() + "/state.json";
    const std::string command = std::string("bash '") + ZD_TEST_DATA_DIR + "/windowed-keyboard-shot.sh' '" +
                                ZD_GAME_EXE + "' '" + folder.Path() + "/data' '" + state + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int raw = pclose(pipe);
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (status == 77) GTEST_SKIP() << "no Xvfb or xdotool";
    ASSERT_EQ(status, 0) << output;

    std::ifstream in(state);
    const nlohmann::json dump =
        nlohmann::json::parse(std::string{std::istreambuf_iterator<char>(in), {}}, nullptr, false);
    ASSERT_TRUE(dump.is_object()) << output;
    EXPECT_EQ(dump.value("scene", ""), "LevelBased");
    EXPECT_GE(dump.value("moves", 0), 1) << "no shot landed\n" << output;
}

}  // namespace
}  // namespace zd

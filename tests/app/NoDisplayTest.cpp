// Started for a window where no display can be reached, the game says so and how to run it
// headless, at once, instead of running unseen.
#include <gtest/gtest.h>

#include <string>

#include "support/GameProcess.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"

namespace zd {
namespace {

TEST(NoDisplayTest, AWindowRunWithoutADisplaySaysHowToRunHeadless) {
    test::ScratchFolder folder;
    // SDL's own choice of driver, as a player's shell gives it; the tests' offscreen one is asked.
    test::ScopedEnv video("SDL_VIDEODRIVER", std::nullopt);
    test::ScopedEnv x11("DISPLAY", std::nullopt);
    test::ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    // --frames bounds the run a game that ran unseen would make.
    const test::GameRun run = test::RunGame("--data-dir '" + folder.Path() + "' --frames 300");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("No display was found"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("First frame shown"), std::string::npos) << run.output;

    // A driver that shows nothing, asked for by name, is the caller's choice.
    test::ScopedEnv offscreen("SDL_VIDEODRIVER", std::string("offscreen"));
    const test::GameRun asked = test::RunGame("--data-dir '" + folder.Path() + "' --frames 3");
    EXPECT_EQ(asked.status, 0) << asked.output;
}

}  // namespace
}  // namespace zd

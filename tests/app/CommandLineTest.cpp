// The game's command line as a player or designer types it, through the real executable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/AtomicFile.h"
#include "support/GameProcess.h"
#include "support/ScratchFolder.h"

namespace zd {
namespace {
namespace fs = std::filesystem;

bool Has(const test::GameRun& run, const std::string& text) {
    return run.output.find(text) != std::string::npos;
}

TEST(CommandLineTest, AnOptionIsNeverTakenAsTheValueOfAnother) {
    // The tests run in the build folder: nothing named after the option may appear there.
    const test::GameRun run = test::RunGame("--data-dir --headless --frames 1");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_TRUE(Has(run, "option --data-dir needs a value, not the option '--headless'")) << run.output;
    EXPECT_FALSE(fs::exists("--headless"));

    for (const char* args : {"--headless --frames 1 --scene ''", "--headless --frames 1 --dump-state="}) {
        const test::GameRun empty = test::RunGame(args);
        EXPECT_EQ(empty.status, 2) << args << "\n" << empty.output;
        EXPECT_TRUE(Has(empty, "not an empty name")) << empty.output;
    }
}

TEST(CommandLineTest, ALevelIsPlayedInThePuzzleSceneOnly) {
    const test::GameRun survival = test::RunGame("--headless --frames 1 --scene Survival --level 2");
    EXPECT_EQ(survival.status, 2) << survival.output;
    EXPECT_TRUE(Has(survival, "--level starts a puzzle level in the LevelBased scene, not in 'Survival'"))
        << survival.output;

    // Alone, --level starts that puzzle level.
    test::ScratchFolder folder;
    const test::GameRun alone =
        test::RunGame("--headless --frames 2 --level 2 --data-dir '" + folder / "data" + "' --dump-state '" +
                      folder / "state.json" + "'");
    ASSERT_EQ(alone.status, 0) << alone.output;
    const std::optional<std::vector<uint8_t>> bytes = AtomicFile::Read(folder / "state.json");
    ASSERT_TRUE(bytes);
    const nlohmann::json state = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    EXPECT_EQ(state["scene"], "LevelBased") << state;
}

// A file that is not a font is named in an error, and the menu is drawn as with no --font.
TEST(CommandLineTest, AFontThatIsNotAFontGivesTheDefaultFont) {
    test::ScratchFolder folder;
    AtomicFile::Write(folder / "notes.ttf", "not a font\n");
    const auto shot = [&](const std::string& name, const std::string& extra) {
        test::GameRun run =
            test::RunGame("--headless --frames 2 --scene MainMenu --data-dir '" + folder / name +
                          "' --screenshot '" + folder / (name + ".png") + "' " + extra);
        EXPECT_EQ(run.status, 0) << run.output;
        return run;
    };
    const test::GameRun bad = shot("bad", "--font '" + folder / "notes.ttf" + "'");
    EXPECT_TRUE(Has(bad, "Font '" + folder / "notes.ttf" + "' is not a font")) << bad.output;
    shot("default", "");
    const auto badPng = AtomicFile::Read(folder / "bad.png");
    const auto defaultPng = AtomicFile::Read(folder / "default.png");
    ASSERT_TRUE(badPng && defaultPng);
    EXPECT_TRUE(*badPng == *defaultPng) << "the menu's text is missing or in another font";
}

}  // namespace
}  // namespace zd

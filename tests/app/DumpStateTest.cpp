// --dump-state: the game run itself writes what it was doing when it quit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "support/GameProcess.h"

namespace zd {
namespace {
namespace fs = std::filesystem;

class DumpStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep apart tests that run at the same time.
        folder =
            fs::temp_directory_path() / ("zd-dump-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs a scene for a few frames in its own data folder and reads the state it left.
    nlohmann::json Run(const std::string& scene, const std::string& seed, const std::string& name) {
        // A data folder for each `name` keeps a run from picking up what another one saved; the
        // dump lies beside it, as a.json beside a.
        const fs::path data = folder / name, out = folder / (name + ".json");
        const test::GameRun run =
            test::RunGame("--headless --scene " + scene + " --frames 4 --seed " + seed + " --data-dir '" +
                          data.string() + "' --dump-state '" + out.string() + "'");
        // An ASSERT cannot be used in a function that returns a value, so after a failed run the
        // dump is still read and parsed.
        EXPECT_EQ(run.status, 0) << run.output;
        std::ifstream in(out);
        std::string text{std::istreambuf_iterator<char>(in), {}};
        // With exceptions turned off, a missing or broken dump gives a discarded value, which is
        // not an object, so the caller's checks fail and nothing is thrown.
        return nlohmann::json::parse(text, nullptr, false);
    }

    fs::path folder;
};

TEST_F(DumpStateTest, ASurvivalStartIsDescribedAndTheSameSeedGivesTheSameBoard) {
    const nlohmann::json a = Run("Survival", "7", "a"), b = Run("Survival", "7", "b"),
                         c = Run("Survival", "8", "c");
    ASSERT_TRUE(a.is_object()) << a;
    EXPECT_EQ(a["scene"], "Survival");
    EXPECT_EQ(a["score"], 0);
    EXPECT_EQ(a["moves"], 0);
    EXPECT_EQ(a["paused"], false);
    EXPECT_EQ(a["gameOver"], false);
    ASSERT_EQ(a["grid"].size(), 12u);
    for (const auto& row : a["grid"]) ASSERT_EQ(row.size(), 9u);
    // A filled cell holds zero or more and an empty one -1: at the start the top row has a bubble
    // here and the bottom row has none.
    EXPECT_GE(a["grid"][0][0].get<int>(), 0);
    EXPECT_EQ(a["grid"][11][0], -1);
    EXPECT_EQ(a["grid"], b["grid"]);
    EXPECT_NE(a["grid"], c["grid"]);
}

TEST_F(DumpStateTest, AScreenWithoutABoardGivesOnlyItsName) {
    const nlohmann::json menu = Run("MainMenu", "1", "menu");
    // The whole object is compared, so one more key, such as a score, would fail this.
    EXPECT_EQ(menu, nlohmann::json({{"scene", "MainMenu"}}));
}

}  // namespace
}  // namespace zd

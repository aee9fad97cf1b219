// --autoplay: the game run itself, played by its bot headless, then the state it left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "support/GameProcess.h"

namespace zd {
namespace {
namespace fs = std::filesystem;

class AutoplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("zd-autoplay-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    struct Played {
        test::GameRun run;
        nlohmann::json state;
    };
    // Plays in a data folder of its own and reads the state the game left when it quit.
    Played Play(const std::string& args, const std::string& name) {
        const fs::path data = folder / name, out = folder / (name + ".json");
        Played p;
        p.run = test::RunGame("--headless --width 288 --height 512 " + args + " --data-dir '" +
                              data.string() + "' --dump-state '" + out.string() + "'");
        std::ifstream in(out);
        p.state = nlohmann::json::parse(std::string{std::istreambuf_iterator<char>(in), {}}, nullptr, false);
        return p;
    }

    fs::path folder;
};

TEST_F(AutoplayTest, TheBotPlaysItsShotsInBothGameScenesAndASeedReplaysTheGame) {
    const std::regex summary(R"(autoplay: 25 shots, (\d+) games, best score (\d+))");
    for (const char* scene : {"Survival", "LevelBased --level 3"}) {
        SCOPED_TRACE(scene);
        const std::string args = std::string("--scene ") + scene + " --seed 21 --autoplay 25";
        const Played a = Play(args, "a"), b = Play(args, "b");
        ASSERT_EQ(a.run.status, 0) << a.run.output;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(a.run.output, m, summary)) << a.run.output;
        EXPECT_GE(std::stoi(m[1]), 1);
        ASSERT_TRUE(a.state.is_object()) << a.run.output;
        EXPECT_EQ(a.state["gameOver"], false);
        EXPECT_EQ(a.state["paused"], false);
        EXPECT_GT(a.state["moves"].get<int>(), 0);
        // The same seed and the same finger: the same game, move for move, to the same end.
        EXPECT_EQ(a.state, b.state);
        std::smatch n;
        ASSERT_TRUE(std::regex_search(b.run.output, n, summary)) << b.run.output;
        EXPECT_EQ(m[0], n[0]);
    }
}

// The test network shows its interstitial at every game's end; the bot closes it with its
// button, as a player does, and plays on.
TEST_F(AutoplayTest, TheBotClosesTheTestInterstitialAndPlaysOn) {
    const Played p = Play("--scene LevelBased --level 1 --seed 4 --ads test --autoplay 60", "ads");
    ASSERT_EQ(p.run.status, 0) << p.run.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(p.run.output, m, std::regex(R"(autoplay: 60 shots, (\d+) games)")))
        << p.run.output;
    EXPECT_GE(std::stoi(m[1]), 2) << p.run.output;
    EXPECT_NE(p.run.output.find("HandleAdClosed"), std::string::npos)
        << "an interstitial was shown and closed";
    EXPECT_EQ(p.run.output.find("no shot for a minute"), std::string::npos) << p.run.output;
}

TEST_F(AutoplayTest, OnlyAGameSceneCanBePlayed) {
    const Played menu = Play("--scene MainMenu --autoplay 3", "menu");
    EXPECT_EQ(menu.run.status, 2);
    EXPECT_NE(menu.run.output.find("--autoplay plays the LevelBased or Survival scene"), std::string::npos)
        << menu.run.output;
}

}  // namespace
}  // namespace zd

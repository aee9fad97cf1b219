// Two real game processes on one data folder at once, with short starts in between: no progress
// either one made is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>

#include "persistence/SaveFileCodec.h"
#include "platform/AtomicFile.h"
#include "platform/FileKeyValueStore.h"
#include "support/GameProcess.h"
#include "support/ScratchFolder.h"

namespace zd {
namespace {

// Two seeded survival games that each end a game within their shots: what each leaves alone is
// what the pair must leave together.
const char* const GAMES[] = {"--seed 63 --autoplay 40", "--seed 60 --autoplay 40"};

std::string Survival(const std::string& game, const std::string& folder) {
    return "--headless --width 288 --height 512 --scene Survival " + game + " --data-dir '" + folder + "'";
}

int PrefsBest(const std::string& folder) {
    return FileKeyValueStore(folder + "/prefs.json").GetInt("BestScore");
}

int SaveBest(const std::string& folder) {
    const auto bytes = AtomicFile::Read(folder + "/" + std::string(SaveFileCodec::FILE_NAME));
    const auto save = bytes ? SaveFileCodec::Decode(*bytes) : std::nullopt;
    return save ? save->bestScore : -1;
}

TEST(TwoGamesOnOneFolderTest, NeitherGameUndoesTheOthersProgress) {
    test::ScratchFolder folder;
    // Each game alone, in a folder of its own.
    int alone[2] = {};
    {
        test::GameRun runs[2];
        std::thread other([&] { runs[1] = test::RunGame(Survival(GAMES[1], folder / "alone1")); });
        runs[0] = test::RunGame(Survival(GAMES[0], folder / "alone0"));
        other.join();
        for (int k = 0; k < 2; ++k) {
            ASSERT_EQ(runs[k].status, 0) << runs[k].output;
            alone[k] = PrefsBest(folder / ("alone" + std::to_string(k)));
        }
    }
    ASSERT_NE(alone[0], alone[1]) << "two games that end apart, each within its shots";
    ASSERT_GT(std::min(alone[0], alone[1]), 0) << "two games that end apart, each within its shots";

    // Both at once in one folder, and short starts of the game while they play.
    const std::string shared = folder / "shared";
    test::GameRun runs[2];
    std::thread first([&] { runs[0] = test::RunGame(Survival(GAMES[0], shared)); });
    std::thread second([&] { runs[1] = test::RunGame(Survival(GAMES[1], shared)); });
    constexpr int SHORT_STARTS = 3;
    for (int k = 0; k < SHORT_STARTS; ++k) {
        const test::GameRun run = test::RunGame("--headless --frames 1 --data-dir '" + shared + "'");
        EXPECT_EQ(run.status, 0) << run.output;
    }
    first.join();
    second.join();
    for (const test::GameRun& run : runs) ASSERT_EQ(run.status, 0) << run.output;

    const int best = std::max(alone[0], alone[1]);
    EXPECT_EQ(PrefsBest(shared), best);
    EXPECT_EQ(SaveBest(shared), best);
    EXPECT_EQ(FileKeyValueStore(shared + "/prefs.json").GetInt("LaunchCounter"), 2 + SHORT_STARTS);
    for (const std::string& name : folder.Names("shared"))
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

}  // namespace
}  // namespace zd

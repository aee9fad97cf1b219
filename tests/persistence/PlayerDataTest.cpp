// A player's data folder, damaged in the ways found by attacking the game, then the game's own
// stores started on it: the player keeps every unlock, score and switch that can still be read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "persistence/GameData.h"
#include "persistence/Prefs.h"
#include "persistence/SaveFileCodec.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/StandardServices.h"
#include "support/GameProcess.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
using test::TestRuntime;

// SoundState comes last, so cutting off the end damages that entry and leaves the others whole.
const std::string PLAYER_PREFS = R"({"BestScore": 1200, "IsLevelUnlocked2": 1, "IsLevelUnlocked3": 1, )"
                                 R"("LaunchCounter": 14, "MusicState": 0, "SoundState": 1})";
const SurvivalSave PLAYER_SAVE{980, 45, "N", 3, "0,1,-1,"};

// One start of the game's storage on a folder: the preferences and the survival save.
struct Start {
    // The services come first because both components read their files as they are created. Unlike
    // the save tests this leaves memoryStore off, so the preferences come from prefs.json in the
    // folder.
    explicit Start(const std::string& dir) {
        StandardServices::Options options;
        options.dataDir = dir;
        StandardServices::Install(rt, options);
        prefs = rt.CreateGameObject("Prefs")->AddComponent<Prefs>();
        data = rt.CreateGameObject("GameData")->AddComponent<GameData>();
    }
    // The runtime is a member and is destroyed only after this body, so both objects are removed
    // while it still exists. The tests end one Start before they make the next on the same folder.
    ~Start() {
        rt.DestroyImmediate(prefs->GetGameObject());
        rt.DestroyImmediate(data->GetGameObject());
    }
    TestRuntime rt;
    Prefs* prefs;
    GameData* data;
};

// Each case is started twice. The first start has to save what it can and keep a copy of the
// damaged file; the second must find a file that loads without an error and holds the same values.
TEST(PlayerDataTest, DamagedPreferencesLoseNothingThatCanStillBeRead) {
    // Cutting 8 characters ends the text inside the name SoundState, and the flipped byte turns
    // the colon after LaunchCounter into a semicolon. The value 01 for level 2 has to count as
    // unlocked all the same.
    const struct {
        const char* what;
        std::string prefs;
    } cases[] = {
        {"cut short", PLAYER_PREFS.substr(0, PLAYER_PREFS.size() - 8)},
        {"one flipped byte",
         R"({"BestScore": 1200, "IsLevelUnlocked2": 1, "IsLevelUnlocked3": 1, "LaunchCounter")"
         R"(; 14, "MusicState": 0, "SoundState": 1})"},
        {"a literal with leading zeros",
         R"({"BestScore": 1200, "IsLevelUnlocked2": 01, "IsLevelUnlocked3": 1, )"
         R"("LaunchCounter": 14, "MusicState": 0, "SoundState": 1})"},
        {"a number beyond any range", R"({"BestScore": 1200, "IsLevelUnlocked2": 1, "IsLevelUnlocked3": 1, )"
                                      R"("LaunchCounter": 1e400, "MusicState": 0, "SoundState": 1})"},
        // The log used to write such a value out recursively and overflow the stack at every start.
        {"200 KB of nested lists", R"({"BestScore": 1200, "IsLevelUnlocked2": 1, "IsLevelUnlocked3": 1, )"
                                   R"("MusicState": 0, "x": )" +
                                       std::string(100000, '[') + std::string(100000, ']') + "}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchFolder folder;
        ASSERT_TRUE(AtomicFile::Write(folder / "prefs.json", c.prefs));
        {
            Log::Capture log;
            Start game(folder.Path());
            EXPECT_TRUE(log.Contains("kept as"));
            EXPECT_EQ(game.prefs->BestScore(), 1200);
            EXPECT_TRUE(game.prefs->IsLevelUnlocked(2));
            EXPECT_TRUE(game.prefs->IsLevelUnlocked(3));
            // In the flipped byte and 1e400 cases this entry stands after the damage, so reading
            // has to pick up again beyond the bad one.
            EXPECT_FALSE(game.prefs->IsMusicOn());
        }
        Log::Capture log;
        Start again(folder.Path());
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_EQ(again.prefs->BestScore(), 1200);
        EXPECT_TRUE(again.prefs->IsLevelUnlocked(3));
        // Still one copy after two starts: the second had nothing to set aside.
        int kept = 0;
        for (const std::string& name : folder.Names()) kept += name.starts_with("prefs.json.bad-");
        EXPECT_EQ(kept, 1);
    }
}

// A file that cannot be read may be whole, so nothing is written in its place and the next start
// gets the chance to read it.
TEST(PlayerDataTest, UnreadableDataIsLeftForTheNextStart) {
    test::ScratchFolder folder;
    ASSERT_TRUE(AtomicFile::Write(folder / "prefs.json", PLAYER_PREFS));
    ASSERT_TRUE(AtomicFile::Write(folder / "cookie.dat", SaveFileCodec::Encode(PLAYER_SAVE)));
    // Something in the way of each file, as a player's broken storage might put it.
    std::filesystem::rename(folder / "prefs.json", folder / "away.json");
    std::filesystem::rename(folder / "cookie.dat", folder / "away.dat");
    // A folder stands in for the preferences and a pipe for the save: both names exist, but
    // neither can be read as a file.
    std::filesystem::create_directory(folder / "prefs.json");
    ASSERT_EQ(mkfifo((folder / "cookie.dat").c_str(), 0644), 0);
    {
        Log::Capture log;
        Start game(folder.Path());
        // One error for each of the two stores.
        EXPECT_EQ(log.Errors().size(), 2u);
        EXPECT_EQ(game.prefs->BestScore(), 0);  // runs on the defaults
        EXPECT_EQ(game.data->LoadScore(), 0);
        // Both stores are asked to write while their files are blocked, and neither request may
        // reach the disk.
        game.prefs->SetLevelUnlockStatus(2, true);
        game.data->bestScoreIn = 5;
        game.data->SaveScore();
    }
    // The same four names as before the start, with no copies or temporary files among them.
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"away.dat", "away.json", "cookie.dat", "prefs.json"}));
    // Removing a folder this way works only while it is empty, so it would also fail if something
    // had been written inside.
    std::filesystem::remove(folder / "prefs.json");
    std::filesystem::remove(folder / "cookie.dat");
    std::filesystem::rename(folder / "away.json", folder / "prefs.json");
    std::filesystem::rename(folder / "away.dat", folder / "cookie.dat");
    Start later(folder.Path());
    EXPECT_EQ(later.prefs->BestScore(), 1200);
    // The stored 14 plus this start. The start that was blocked left no trace in the file.
    EXPECT_EQ(later.prefs->LaunchCounter(), 15);
    EXPECT_EQ(later.data->bestScore, 980);
    EXPECT_EQ(later.data->currentScore, 45);
}

// An empty folder name must end the run, not send it to a default folder.
TEST(PlayerDataTest, AnEmptyDataFolderOptionIsRefusedBeforeAnythingIsWritten) {
    test::ScratchFolder home;
    // The places a default folder could come from are pointed into the scratch folder or unset, so
    // a fallback would leave something in home.
    test::ScopedEnv homeEnv("HOME", home.Path());
    test::ScopedEnv dataHome("XDG_DATA_HOME", home / "share");
    test::ScopedEnv dataDir("ZD_DATA_DIR", std::nullopt);
    // The two ways to pass an empty value: as a separate empty argument, and with nothing after
    // the equals sign.
    for (const char* args : {"--headless --frames 1 --data-dir ''", "--headless --frames 1 --data-dir="}) {
        SCOPED_TRACE(args);
        const test::GameRun run = test::RunGame(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.output.find("--data-dir needs a folder"), std::string::npos) << run.output;
        EXPECT_TRUE(home.Names().empty());
    }
}

}  // namespace
}  // namespace zd

#include "platform/FileKeyValueStore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "support/ScratchFolder.h"

namespace zd {
namespace {

TEST(FileKeyValueStoreTest, ValuesSurviveARestart) {
    test::ScratchFolder folder;
    const std::string path = folder / "prefs.json";
    {
        FileKeyValueStore store(path);
        store.SetInt("LaunchCounter", 1);
        store.SetInt("SoundState", 0);
        store.SetInt("IsLevelUnlocked2", 1);
        store.SetInt("BestScore", -5);
        store.DeleteKey("IsLevelUnlocked2");
    }
    {
        FileKeyValueStore store(path);
        EXPECT_EQ(store.GetInt("LaunchCounter"), 1);
        EXPECT_EQ(store.GetInt("SoundState", 1), 0);
        EXPECT_EQ(store.GetInt("BestScore"), -5);
        EXPECT_FALSE(store.HasKey("IsLevelUnlocked2"));
        store.SetInt("LaunchCounter", store.GetInt("LaunchCounter") + 1);
    }
    {
        FileKeyValueStore store(path);
        EXPECT_EQ(store.GetInt("LaunchCounter"), 2);
        store.DeleteAll();
    }
    FileKeyValueStore store(path);
    EXPECT_FALSE(store.HasKey("LaunchCounter"));
    EXPECT_FALSE(store.HasKey("SoundState"));
}

TEST(FileKeyValueStoreTest, FreshInstallationIsQuietAndWritesNothingUntilAChange) {
    test::ScratchFolder folder;
    const std::string path = folder / "prefs.json";
    Log::Capture log;
    FileKeyValueStore store(path);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    store.SetInt("MusicState", 1);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(FileKeyValueStoreTest, UnreadableFilesAreLoggedReadAsEmptyAndRewritten) {
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"empty", ""},
        {"torn", R"({"LaunchCounter": 3, "SoundSt)"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
        {"array", "[1, 2, 3]"},
        {"number", "42"},
        {"invalid text encoding", "{\"Sound\xff\": 1}"},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchFolder folder;
        const std::string path = folder / "prefs.json";
        ASSERT_TRUE(AtomicFile::Write(path, c.content));
        {
            Log::Capture log;
            FileKeyValueStore store(path);
            EXPECT_EQ(log.Errors().size(), 1u);
            EXPECT_TRUE(log.Contains(path));
            EXPECT_FALSE(store.HasKey("LaunchCounter"));
            store.SetInt("BestScore", 9);
        }
        Log::Capture log;
        FileKeyValueStore reopened(path);
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_EQ(reopened.GetInt("BestScore"), 9);
    }
}

TEST(FileKeyValueStoreTest, BadValuesAreSkippedAndGoodOnesKept) {
    test::ScratchFolder folder;
    const std::string path = folder / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(path, R"({
        "min": -2147483648, "max": 2147483647, "zero": 0,
        "tooBig": 2147483648, "tooSmall": -2147483649, "huge": 18446744073709551615,
        "fraction": 1.5, "wholeFloat": 3.0, "text": "1", "flag": true, "none": null,
        "list": [1], "object": {"a": 1}
    })"));
    Log::Capture log;
    FileKeyValueStore store(path);
    EXPECT_EQ(store.GetInt("min"), INT32_MIN);
    EXPECT_EQ(store.GetInt("max"), INT32_MAX);
    EXPECT_TRUE(store.HasKey("zero"));
    for (const char* bad :
         {"tooBig", "tooSmall", "huge", "fraction", "wholeFloat", "text", "flag", "none", "list", "object"}) {
        EXPECT_FALSE(store.HasKey(bad)) << bad;
        EXPECT_TRUE(log.Contains(std::string("\"") + bad + "\"")) << bad;
    }
    EXPECT_EQ(log.Errors().size(), 10u);

    store.SetInt("zero", 1);
    log.Clear();
    FileKeyValueStore reopened(path);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(reopened.GetInt("min"), INT32_MIN);
    EXPECT_EQ(reopened.GetInt("zero"), 1);
}

TEST(FileKeyValueStoreTest, AFailedWriteKeepsTheValueForThisRun) {
    test::ScratchFolder folder;
    Log::Capture log;
    FileKeyValueStore store(folder / "missing/prefs.json");
    store.SetInt("SoundState", 0);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(store.GetInt("SoundState", 1), 0);
}

}  // namespace
}  // namespace zd

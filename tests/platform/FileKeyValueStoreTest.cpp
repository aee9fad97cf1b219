/*
 * Checks that the integer store keeps its values across restarts and never loses a player's file,
 * whatever state that file is in. A restart is played by destroying one store and opening another
 * on the same path. Most tests put a file or an obstacle in place first, open the store under a
 * log capture, and then compare the values, the messages and the names left in the folder. A
 * damaged file is copied aside and rewritten with what could be recovered; if it cannot be read or
 * kept, the store works in memory only and leaves the disk alone.
 */
#include "platform/FileKeyValueStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "platform/AtomicFile.h"
#include "platform/KeyValueFileCodec.h"
#include "platform/Log.h"
#include "support/ScratchFolder.h"
#include "support/Unprivileged.h"

namespace zd {
namespace {

TEST(FileKeyValueStoreTest, ValuesSurviveARestart) {
    test::ScratchFolder folder;
    const std::string path = folder / "prefs.json";
    {
        // Each block destroys its store at the end, so the next one can know the values only from
        // the file.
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
        // The fallback 1 differs from the stored 0, so a lost key would show.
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
    // Opening alone must not create the file; the first change does.
    EXPECT_FALSE(std::filesystem::exists(path));
    store.SetInt("MusicState", 1);
    EXPECT_TRUE(std::filesystem::exists(path));
}

// Gives a marker text for an unreadable file, so a comparison fails with a clear message instead
// of dereferencing an empty result.
std::string ReadText(const std::string& path) {
    auto bytes = AtomicFile::Read(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
}

// The kept copies of a damaged file in its folder.
std::vector<std::string> KeptCopies(const test::ScratchFolder& folder) {
    // Holds full paths, ready for reading, while the folder lists bare names.
    std::vector<std::string> copies;
    for (const std::string& name : folder.Names())
        if (name.starts_with("prefs.json.bad-")) copies.push_back(folder / name);
    return copies;
}

TEST(FileKeyValueStoreTest, ADamagedFileIsKeptAsideAndEveryReadableValueStays) {
    using Values = std::map<std::string, int32_t>;
    // The content is written as the damaged file, and recovered lists the pairs that must come
    // back from it.
    struct Case {
        const char* what;
        std::string content;
        Values recovered;
    };
    // Valid JSON can count as damaged too: an array, a bare number, or an object with values that
    // do not fit int32_t, such as 2147483648, one past the maximum. The 100000 nested brackets
    // would exhaust the stack of a parser that recurses at each level. The binary case passes its
    // length of 11 because its zero bytes would otherwise end the string early.
    const Case cases[] = {
        // A number cut off by the end of the file may be missing digits: it is not taken.
        {"torn",
         R"({"LaunchCounter": 3, "SoundState": 0, "BestScore": 12)",
         {{"LaunchCounter", 3}, {"SoundState", 0}}},
        // Only the pair the flipped byte falls in is lost: it could have been a digit.
        {"one flipped byte",
         R"({"LaunchCounter": 3, "SoundState": 0; "IsLevelUnlocked2": 1, "BestScore": 1200})",
         {{"LaunchCounter", 3}, {"IsLevelUnlocked2", 1}, {"BestScore", 1200}}},
        {"leading zeros",
         R"({"IsLevelUnlocked7": 007, "BestScore": 50})",
         {{"IsLevelUnlocked7", 7}, {"BestScore", 50}}},
        {"number out of range", R"({"BestScore": 1e400, "LaunchCounter": 4})", {{"LaunchCounter", 4}}},
        {"deeply nested",
         R"({"BestScore": 77, "junk": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         {{"BestScore", 77}}},
        {"nested pairs are not ours", R"({"a": {"BestScore": 5}, "b": 1,)", {{"b", 1}}},
        {"values that are not integers",
         R"({"min": -2147483648, "max": 2147483647, "tooBig": 2147483648, "fraction": 1.5, "text": "1",
             "flag": true, "none": null, "list": [1], "object": {"a": 1}})",
         {{"min", INT32_MIN}, {"max", INT32_MAX}}},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), {}},
        {"array", "[1, 2, 3]", {}},
        {"number", "42", {}},
        {"invalid text encoding", "{\"Sound\xff\": 1, \"MusicState\": 0}", {{"MusicState", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchFolder folder;
        const std::string path = folder / "prefs.json";
        ASSERT_TRUE(AtomicFile::Write(path, c.content));
        {
            // This scope closes the first store and its capture, so the reopening below is judged
            // by its own messages alone.
            Log::Capture log;
            FileKeyValueStore store(path);
            EXPECT_TRUE(store.IsWritable());
            EXPECT_FALSE(log.Errors().empty());
            EXPECT_TRUE(log.Contains(path));
            // No case stores -99, so a missing key cannot pass for a recovered one.
            for (const auto& [key, value] : c.recovered) EXPECT_EQ(store.GetInt(key, -99), value) << key;
            const std::vector<std::string> copies = KeptCopies(folder);
            ASSERT_EQ(copies.size(), 1u);
            // The copy must hold the damaged bytes exactly, including whatever could not be
            // recovered.
            EXPECT_EQ(ReadText(copies[0]), c.content);
            EXPECT_TRUE(log.Contains(copies[0]));
        }
        // Rewritten at once with what was recovered: the next start reads it without a word.
        Log::Capture log;
        FileKeyValueStore reopened(path);
        EXPECT_TRUE(log.Errors().empty());
        for (const auto& [key, value] : c.recovered) EXPECT_EQ(reopened.GetInt(key, -99), value) << key;
        // Still one copy: the second start found a sound file and put nothing aside.
        EXPECT_EQ(KeptCopies(folder).size(), 1u);
    }
}

TEST(FileKeyValueStoreTest, ALaterDamagedFileNeverReplacesAnEarlierCopy) {
    test::ScratchFolder folder;
    const std::string path = folder / "prefs.json";
    for (const char* damage : {R"({"BestScore": 1)", R"({"BestScore": 2)", R"({"BestScore": 3)"}) {
        ASSERT_TRUE(AtomicFile::Write(path, damage));
        // Opening is enough to put the damaged file aside. The store is gone at the end of each
        // round, before the next damage is written over the same path.
        FileKeyValueStore store(path);
    }
    std::vector<std::string> kept;
    for (const std::string& copy : KeptCopies(folder)) kept.push_back(ReadText(copy));
    // The copies' names are not tied to the order of the damage, so the contents are sorted before
    // comparing.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept,
              (std::vector<std::string>{R"({"BestScore": 1)", R"({"BestScore": 2)", R"({"BestScore": 3)"}));
}

TEST(FileKeyValueStoreTest, AnEmptyFileIsReadAsEmptyWithNothingToKeep) {
    test::ScratchFolder folder;
    ASSERT_TRUE(AtomicFile::Write(folder / "prefs.json", ""));
    Log::Capture log;
    FileKeyValueStore store(folder / "prefs.json");
    // An empty file is reported once, but it holds nothing worth a copy. The store stays writable,
    // as the save below shows.
    EXPECT_EQ(log.Errors().size(), 1u);
    store.SetInt("BestScore", 9);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.json"});
    // A second store reads the file while the first is still open, so the value must already be on
    // disk.
    EXPECT_EQ(FileKeyValueStore(folder / "prefs.json").GetInt("BestScore"), 9);
}

TEST(FileKeyValueStoreTest, AFileThatCannotBeReadIsNeverWrittenInThatRun) {
    const std::string valid = "{\n  \"BestScore\": 900,\n  \"IsLevelUnlocked5\": 1\n}\n";
    // The make function puts the obstacle at the path. With asPlayer set, the store is opened with
    // reduced rights, because root can read a file whatever its permission bits say.
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        bool asPlayer = false;
    };
    const Case cases[] = {
        {"a folder in its place", [](const std::string& path) { std::filesystem::create_directory(path); }},
        // Opening a pipe without a writer the ordinary way would hang the start.
        {"a pipe in its place", [](const std::string& path) { mkfifo(path.c_str(), 0644); }},
        {"no permission to read it",
         [&](const std::string& path) {
             AtomicFile::Write(path, valid);
             std::filesystem::permissions(path, std::filesystem::perms::none);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchFolder folder;
        const std::string path = folder / "prefs.json";
        c.make(path);
        const auto typeBefore = std::filesystem::status(path).type();
        Log::Capture log;
        // Optional, so that the store can be created inside the scope with reduced rights and
        // still be used after it.
        std::optional<FileKeyValueStore> store;
        {
            test::Unprivileged player;
            // Without a real drop of rights the file would be readable and the case would prove
            // nothing, so it is passed over.
            if (c.asPlayer && !player.Effective()) continue;
            store.emplace(path);
        }
        // The earlier rights are back by now, so in the permission case a save could reach the
        // disk. That the file stays unchanged below shows the decision made at opening holds for
        // the whole run.
        EXPECT_FALSE(store->IsWritable());
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_TRUE(log.Contains(path));
        EXPECT_FALSE(store->HasKey("BestScore"));
        // The run goes on with its changes in memory, and the file stays as the player had it.
        store->SetInt("LaunchCounter", 1);
        store->SetInt("SoundState", 0);
        EXPECT_EQ(store->GetInt("SoundState", 1), 0);
        // Still the one error from opening: changes kept only in memory add no message of their
        // own.
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(std::filesystem::status(path).type(), typeBefore);
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.json"});
        if (c.asPlayer) {
            // The file was left with no permissions at all, so the owner's are restored before its
            // content is compared.
            std::filesystem::permissions(
                path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
            EXPECT_EQ(ReadText(path), valid);
            EXPECT_EQ(FileKeyValueStore(path).GetInt("BestScore"), 900);  // there once the cause is gone
        }
    }
}

TEST(FileKeyValueStoreTest, ADamagedFileThatCannotBeKeptIsLeftAlone) {
    test::ScratchFolder folder;
    namespace fs = std::filesystem;
    const std::string damaged = R"({"BestScore": 5, "IsLevelUnlocked2": 1)";
    // The user with reduced rights is neither owner nor group here, so others need read and search
    // rights to reach the file.
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory(folder / "data");
    const std::string path = folder / "data/prefs.json";
    ASSERT_TRUE(AtomicFile::Write(path, damaged));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    // Without write permission on the folder, no copy can be created in it and the file cannot be
    // renamed, though it can still be read.
    fs::permissions(folder / "data", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
    Log::Capture log;
    std::optional<FileKeyValueStore> store;
    {
        test::Unprivileged player;
        if (!player.Effective()) GTEST_SKIP() << "cannot give up root's rights here";
        store.emplace(path);
    }
    // Makes the folder writable again before the change below, so the file stays the same because
    // the store refuses to write, not because the disk does.
    fs::permissions(folder / "data", fs::perms::owner_all);
    EXPECT_FALSE(store->IsWritable());
    // What was readable still serves this run, although nothing could be put aside.
    EXPECT_EQ(store->GetInt("BestScore"), 5);
    store->SetInt("LaunchCounter", 2);
    EXPECT_EQ(ReadText(path), damaged);
    EXPECT_EQ(folder.Names("data"), std::vector<std::string>{"prefs.json"});
    EXPECT_TRUE(log.Contains("could not be kept"));
}

TEST(FileKeyValueStoreTest, AnOversizedFileIsKeptAsideWithoutBeingRead) {
    test::ScratchFolder folder;
    const std::string path = folder / "prefs.json";
    // The padding alone is as long as the limit, so the text around it takes the file over. The
    // JSON is otherwise valid, which leaves size as the only reason to refuse it.
    std::string huge =
        "{\"BestScore\": 1, \"pad\": \"" + std::string(KeyValueFileCodec::MAX_BYTES, 'x') + "\"}";
    ASSERT_TRUE(AtomicFile::Write(path, huge));
    Log::Capture log;
    FileKeyValueStore store(path);
    EXPECT_TRUE(log.Contains("larger than"));
    EXPECT_FALSE(store.HasKey("BestScore"));
    const std::vector<std::string> copies = KeptCopies(folder);
    ASSERT_EQ(copies.size(), 1u);
    // The copy has its full length, while the file in its place is a new one of under 100 bytes.
    EXPECT_EQ(std::filesystem::file_size(copies[0]), huge.size());
    EXPECT_LT(std::filesystem::file_size(path), 100u);
}

TEST(FileKeyValueStoreTest, LeftoversOfAnInterruptedSaveAreRemovedAtOpening) {
    test::ScratchFolder folder;
    const std::string path = folder / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(path, R"({"BestScore": 3})"));
    // Two forms of temporary name are covered. The leftover's 4 must not win over the 3 in the
    // real file.
    ASSERT_TRUE(AtomicFile::Write(path + ".tmp4242.0", R"({"BestScore": 4)"));
    ASSERT_TRUE(AtomicFile::Write(path + ".tmp-00aa11bb22cc", R"({"Best)"));
    FileKeyValueStore store(path);
    EXPECT_EQ(store.GetInt("BestScore"), 3);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.json"});
}

TEST(FileKeyValueStoreTest, AFailedWriteKeepsTheValueForThisRun) {
    test::ScratchFolder folder;
    Log::Capture log;
    FileKeyValueStore store(folder / "missing/prefs.json");
    store.SetInt("SoundState", 0);
    // One error for opening and saving together: a missing folder is no error until a write fails.
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(store.GetInt("SoundState", 1), 0);
}

}  // namespace
}  // namespace zd

/*
 * Checks the integer store kept in one preferences file, from a quiet first start to damaged,
 * unreadable, oversized, linked and shared files. Opening a store does most of the work: it clears
 * leftovers, reads the file, and if that is damaged keeps a copy aside and rewrites it with the
 * values that could be recovered. After that each change is saved at once, unless the file could
 * not be read or its copy could not be kept; then changes live in memory only. A restart is played
 * by opening a second store on the same path, so what it returns has been through the disk.
 */
#include "platform/FileKeyValueStore.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/AtomicFile.h"
#include "platform/KeyValueFileCodec.h"
#include "platform/Log.h"
#include "support/ScratchFolder.h"
#include "support/Unprivileged.h"

namespace zd {
namespace {

// Each block is one run of the game, and the store is destroyed at its end, so the next block can
// only know what reached the file.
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
        // The fallback differs from the stored 0, so a lost key would show up as 1.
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

// A missing file is the normal first start and no error. The file appears while the store is still
// open, which shows that SetInt saves by itself and does not wait for the destructor.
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

// The marker is not valid file content, so a missing file can never equal an expected text.
std::string ReadText(const std::string& path) {
    auto bytes = AtomicFile::Read(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
}

// The kept copies of a damaged file in its folder.
std::vector<std::string> KeptCopies(const test::ScratchFolder& folder) {
    // Full paths, so that a result can be passed straight to ReadText.
    std::vector<std::string> copies;
    for (const std::string& name : folder.Names())
        if (name.starts_with("prefs.json.bad-")) copies.push_back(folder / name);
    return copies;
}

TEST(FileKeyValueStoreTest, ADamagedFileIsKeptAsideAndEveryReadableValueStays) {
    using Values = std::map<std::string, int32_t>;
    // Values in recovered must be readable from the store. Keys in absent do appear in the damaged
    // text, but in a place that must not be trusted, so they have to be missing from the store.
    struct Case {
        const char* what;
        std::string content;
        Values recovered;
        std::vector<std::string> absent = {};
    };
    // Besides torn and doubled text, the rows try the edges of the number range: both limits of
    // int32_t must come back exactly, 007 counts as 7, and 1e400 is too large even for a double.
    // The 100000 nested brackets would exhaust the stack of a reader that calls itself for each
    // level.
    const Case cases[] = {
        // The first value of a key counts; a later one is damage, never a silent change.
        {"a key given twice",
         R"({"BestScore": 900, "SoundState": 0, "BestScore": 5})",
         {{"BestScore", 900}, {"SoundState", 0}}},
        {"a key given twice, the second not a number",
         R"({"BestScore": 900, "BestScore": "x"})",
         {{"BestScore", 900}}},
        {"a key given twice in a torn file",
         R"({"BestScore": 900, "MusicState": 0, "BestScore": 5, "Sound)",
         {{"BestScore", 900}, {"MusicState", 0}}},
        // Only the first object is the file; what follows it is junk, whole or torn.
        {"a second object after the first",
         R"({"BestScore": 900} {"SoundState": 0, "BestScore": 1})",
         {{"BestScore", 900}},
         {"SoundState"}},
        {"an object after a zero byte",
         std::string(R"({"BestScore": 5})") + '\0' + R"({"BestScore": 9, "SoundState": 0})",
         {{"BestScore", 5}},
         {"SoundState"}},
        {"junk after the first object",
         R"({"MusicState": 0}, "SoundState": 0, "x)",
         {{"MusicState", 0}},
         {"SoundState"}},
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
        // A new folder for each row, so the copies counted below come from this row alone.
        test::ScratchFolder folder;
        const std::string path = folder / "prefs.json";
        ASSERT_TRUE(AtomicFile::Write(path, c.content));
        {
            // Set up before the store, because reading, copying and rewriting all happen in its
            // constructor, and so do the messages about them.
            Log::Capture log;
            FileKeyValueStore store(path);
            EXPECT_TRUE(store.IsWritable());
            EXPECT_FALSE(log.Errors().empty());
            EXPECT_TRUE(log.Contains(path));
            // No row uses -99 as a value, so a key that was not recovered cannot pass for one that
            // was.
            for (const auto& [key, value] : c.recovered) EXPECT_EQ(store.GetInt(key, -99), value) << key;
            for (const std::string& key : c.absent) EXPECT_FALSE(store.HasKey(key)) << key;
            const std::vector<std::string> copies = KeptCopies(folder);
            ASSERT_EQ(copies.size(), 1u);
            // The copy is the damaged file byte for byte, zero bytes included, not the recovered
            // part of it.
            EXPECT_EQ(ReadText(copies[0]), c.content);
            EXPECT_TRUE(log.Contains(copies[0]));
        }
        // Rewritten at once with what was recovered: the next start reads it without a word.
        Log::Capture log;
        FileKeyValueStore reopened(path);
        EXPECT_TRUE(log.Errors().empty());
        for (const auto& [key, value] : c.recovered) EXPECT_EQ(reopened.GetInt(key, -99), value) << key;
        // Still one: the second opening found an intact file and had nothing to set aside.
        EXPECT_EQ(KeptCopies(folder).size(), 1u);
    }
}

TEST(FileKeyValueStoreTest, ALaterDamagedFileNeverReplacesAnEarlierCopy) {
    test::ScratchFolder folder;
    const std::string path = folder / "prefs.json";
    // Each text lacks its closing brace. Opening the store is what sets it aside, and the next
    // round then writes new damage over the rewritten file.
    for (const char* damage : {R"({"BestScore": 1)", R"({"BestScore": 2)", R"({"BestScore": 3)"}) {
        ASSERT_TRUE(AtomicFile::Write(path, damage));
        FileKeyValueStore store(path);
    }
    std::vector<std::string> kept;
    for (const std::string& copy : KeptCopies(folder)) kept.push_back(ReadText(copy));
    // The names of the copies need not sort in the order they were made, so contents are compared
    // as a sorted list.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept,
              (std::vector<std::string>{R"({"BestScore": 1)", R"({"BestScore": 2)", R"({"BestScore": 3)"}));
}

// An empty file is reported once, but it holds no bytes worth a copy. The store stays writable,
// and the value set afterwards is there for the next store.
TEST(FileKeyValueStoreTest, AnEmptyFileIsReadAsEmptyWithNothingToKeep) {
    test::ScratchFolder folder;
    ASSERT_TRUE(AtomicFile::Write(folder / "prefs.json", ""));
    Log::Capture log;
    FileKeyValueStore store(folder / "prefs.json");
    EXPECT_EQ(log.Errors().size(), 1u);
    store.SetInt("BestScore", 9);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(FileKeyValueStore(folder / "prefs.json").GetInt("BestScore"), 9);
}

// A file that cannot be read differs from a damaged one: its content is unknown and may be
// perfectly good, as in the last case, so saving over it could destroy real progress.
TEST(FileKeyValueStoreTest, AFileThatCannotBeReadIsNeverWrittenInThatRun) {
    const std::string valid = "{\n  \"BestScore\": 900,\n  \"IsLevelUnlocked5\": 1\n}\n";
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        // Set where only missing rights make the file unreadable. Root would read it all the same,
        // so the case is passed over if the rights cannot be given up.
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
        // Compared again after the changes: a save that renamed a new file into place would turn
        // the pipe into a regular file.
        const auto typeBefore = std::filesystem::status(path).type();
        Log::Capture log;
        // Optional so that the store can be opened inside the block and used after it. By then the
        // rights are back and a save might succeed, so it is the store's own decision that keeps
        // the file untouched.
        std::optional<FileKeyValueStore> store;
        {
            test::Unprivileged player;
            if (c.asPlayer && !player.Effective()) continue;
            store.emplace(path);
        }
        EXPECT_FALSE(store->IsWritable());
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_TRUE(log.Contains(path));
        EXPECT_FALSE(store->HasKey("BestScore"));
        // The run goes on with its changes in memory, and the file stays as the player had it.
        store->SetInt("LaunchCounter", 1);
        store->SetInt("SoundState", 0);
        EXPECT_EQ(store->GetInt("SoundState", 1), 0);
        // Still the one error from opening: changes made in memory do not complain again.
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(std::filesystem::status(path).type(), typeBefore);
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.json"});
        if (c.asPlayer) {
            // The file has no permission bits at all until here, so its content can only be
            // compared after they are given back.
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
    // Others need to enter this folder and the one inside it. The file itself is readable to them
    // too, so it is read and found damaged, and only creating the copy fails.
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory(folder / "data");
    const std::string path = folder / "data/prefs.json";
    ASSERT_TRUE(AtomicFile::Write(path, damaged));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    fs::permissions(folder / "data", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
    Log::Capture log;
    std::optional<FileKeyValueStore> store;
    {
        test::Unprivileged player;
        if (!player.Effective()) GTEST_SKIP() << "cannot give up root's rights here";
        store.emplace(path);
    }
    // The folder can be written again before the next change is made. The file still keeps its
    // damaged bytes, so the refusal made at opening lasts for the whole run.
    fs::permissions(folder / "data", fs::perms::owner_all);
    EXPECT_FALSE(store->IsWritable());
    // The recovered values still serve this run, even though they are not written back.
    EXPECT_EQ(store->GetInt("BestScore"), 5);
    store->SetInt("LaunchCounter", 2);
    EXPECT_EQ(ReadText(path), damaged);
    EXPECT_EQ(folder.Names("data"), std::vector<std::string>{"prefs.json"});
    EXPECT_TRUE(log.Contains("could not be kept"));
}

TEST(FileKeyValueStoreTest, AnOversizedFileIsKeptAsideWithoutBeingRead) {
    test::ScratchFolder folder;
    const std::string path = folder / "prefs.json";
    // The padding alone is as long as the bound, so the text around it takes the file past it.
    std::string huge =
        "{\"BestScore\": 1, \"pad\": \"" + std::string(KeyValueFileCodec::MAX_BYTES, 'x') + "\"}";
    ASSERT_TRUE(AtomicFile::Write(path, huge));
    Log::Capture log;
    FileKeyValueStore store(path);
    EXPECT_TRUE(log.Contains("larger than"));
    // The pair stands whole at the very start of the file, so finding it would mean that an
    // oversized file had been searched for values after all.
    EXPECT_FALSE(store.HasKey("BestScore"));
    const std::vector<std::string> copies = KeptCopies(folder);
    ASSERT_EQ(copies.size(), 1u);
    // The copy has the full size and is not cut at the bound, while the file itself is rewritten
    // with next to nothing in it.
    EXPECT_EQ(std::filesystem::file_size(copies[0]), huge.size());
    EXPECT_LT(std::filesystem::file_size(path), 100u);
}

TEST(FileKeyValueStoreTest, LeftoversOfAnInterruptedSaveAreRemovedAtOpening) {
    test::ScratchFolder folder;
    const std::string path = folder / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(path, R"({"BestScore": 3})"));
    // A leftover can hold a newer value, here 4 against 3. It is still thrown away, because only
    // the renamed file counts as saved.
    ASSERT_TRUE(AtomicFile::Write(path + ".tmp4242.0", R"({"BestScore": 4)"));
    ASSERT_TRUE(AtomicFile::Write(path + ".tmp-00aa11bb22cc", R"({"Best)"));
    FileKeyValueStore store(path);
    EXPECT_EQ(store.GetInt("BestScore"), 3);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.json"});
}

TEST(FileKeyValueStoreTest, AFailedWriteKeepsTheValueForThisRun) {
    test::ScratchFolder folder;
    // Covers the opening as well as the change, so the two together may log only one error.
    Log::Capture log;
    FileKeyValueStore store(folder / "missing/prefs.json");
    store.SetInt("SoundState", 0);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(store.GetInt("SoundState", 1), 0);
}

// Two games on one data folder, as two stores on one file: each save applies only what its own
// game changed, so neither undoes the other's progress.
TEST(FileKeyValueStoreTest, TwoGamesOnOneFileKeepEachOthersChanges) {
    using Rule = IKeyValueStore::MergeRule;
    // The rules are given to each store after it is opened. "IsLevelUnlocked" stands for all keys
    // that begin with it, as the checks on IsLevelUnlocked3 below rely on.
    auto open = [](const std::string& path) {
        auto store = std::make_unique<FileKeyValueStore>(path);
        store->SetMergeRule("LaunchCounter", Rule::COUNT);
        store->SetMergeRule("BestScore", Rule::HIGHEST);
        store->SetMergeRule("IsLevelUnlocked", Rule::HIGHEST);
        return store;
    };
    test::ScratchFolder folder;
    const std::string path = folder / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(path, R"({"LaunchCounter": 7, "BestScore": 100, "SoundState": 1})"));
    // Both are open before either saves, so both start from the same values, with the counter at
    // 7.
    auto first = open(path);
    auto second = open(path);
    first->SetInt("LaunchCounter", first->GetInt("LaunchCounter") + 1);
    // Both games count one start from 7, and each arrives at 8. Written as it stands, the second 8
    // would hide a start. Under COUNT the difference of 1 is added to the 8 already in the file,
    // which gives 9.
    second->SetInt("LaunchCounter", second->GetInt("LaunchCounter") + 1);
    second->SetInt("BestScore", 900);
    first->SetInt("BestScore", 300);  // a lower game of its own: the other's 900 stays
    first->SetInt("SoundState", 0);
    second->SetInt("IsLevelUnlocked3", 1);
    first->SetInt("IsLevelUnlocked3", 0);  // its own stale view: an unlock never goes
    second->SetInt("MusicState", 0);       // written after first's SoundState: both stay
    second->SetInt("IsLevelUnlocked4", 1);
    second->DeleteKey("IsLevelUnlocked4");

    // A third store without merge rules sees just what is on disk.
    const FileKeyValueStore after(path);
    EXPECT_EQ(after.GetInt("LaunchCounter"), 9);
    EXPECT_EQ(after.GetInt("BestScore"), 900);
    EXPECT_EQ(after.GetInt("SoundState", 1), 0);
    EXPECT_EQ(after.GetInt("MusicState", 1), 0);
    EXPECT_EQ(after.GetInt("IsLevelUnlocked3"), 1);
    EXPECT_FALSE(after.HasKey("IsLevelUnlocked4"));
    // A save takes in what the other game wrote.
    EXPECT_EQ(second->GetInt("SoundState", 1), 0);

    // Alone, a game's own change is what it wrote, lower or not.
    first->SetInt("BestScore", 50);
    // By its last save the first game had already taken in the 900, and nobody has changed the
    // score since. There is nothing to merge, so 50 replaces 900 in spite of HIGHEST.
    EXPECT_EQ(FileKeyValueStore(path).GetInt("BestScore"), 50);
    // A counter the other game pushed to the top stays there.
    second->SetInt("LaunchCounter", INT32_MAX);
    // The first game's step of 1 falls on a file that already holds INT32_MAX. Plain addition
    // would overflow, so the sum has to stop at the limit.
    first->SetInt("LaunchCounter", first->GetInt("LaunchCounter") + 1);
    EXPECT_EQ(FileKeyValueStore(path).GetInt("LaunchCounter"), INT32_MAX);
}

TEST(FileKeyValueStoreTest, StartUpRemovesOnlyItsOwnLeftovers) {
    test::ScratchFolder folder;
    const std::string path = folder / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(path, R"({"BestScore": 3})"));
    // Near misses of the two temporary forms, which are ".tmp-" with twelve lower-case hex digits
    // and ".tmp" with a number, a dot and a number. Among them are upper-case digits, a thirteenth
    // digit, a missing process id and another file's name. Any looser match would delete a
    // player's own file.
    const std::vector<std::string> players = {"prefs.json.tmpl",
                                              "prefs.json.tmp.orig",
                                              "prefs.json.tmp-notmine",
                                              "prefs.json.tmp-00AA11BB22CC",
                                              "prefs.json.tmp-00aa11bb22cc0",
                                              "prefs.json.tmp12.x",
                                              "prefs.json.tmp.1",
                                              "prefs.jsonx.tmp-00aa11bb22cc"};
    for (const std::string& name : players) ASSERT_TRUE(AtomicFile::Write(folder / name, "mine"));
    // The two real leftovers, one of each form; they are the only names not expected afterwards.
    ASSERT_TRUE(AtomicFile::Write(folder / "prefs.json.tmp-00aa11bb22cc", "{"));
    ASSERT_TRUE(AtomicFile::Write(folder / "prefs.json.tmp4242.0", "{"));
    FileKeyValueStore store(path);
    std::vector<std::string> expected = players;
    expected.push_back("prefs.json");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.Names(), expected);
}

// Another game's save in progress: its temporary file is not a leftover, and its save
// completes while this game starts.
TEST(FileKeyValueStoreTest, StartUpLeavesAnotherGamesSaveInProgressAlone) {
    test::ScratchFolder folder;
    const std::string path = folder / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(path, R"({"BestScore": 3})"));
    // The child sends one byte through this pipe once it holds the lock and its temporary file is
    // complete.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // The other game, between writing its temporary file and renaming it, holding the lock.
        int lock = ::open((folder / AtomicFile::LOCK_FILE).c_str(), O_RDWR | O_CREAT, 0666);
        // _exit leaves without running destructors or the test runner's exit code, which belong to
        // the parent. Each step has its own number, so the status printed below tells which one
        // failed.
        if (lock < 0 || ::flock(lock, LOCK_EX) != 0) ::_exit(2);
        // Has exactly the form of a leftover, so only waiting for the lock keeps the starting
        // store from deleting it.
        const std::string temp = path + ".tmp-0123456789ab";
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        const std::string text = R"({"BestScore": 40})";
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) ::_exit(3);
        ::close(fd);
        if (::write(ready[1], "r", 1) != 1) ::_exit(4);
        ::usleep(300 * 1000);
        ::_exit(::rename(temp.c_str(), path.c_str()) == 0 ? 0 : 5);
    }
    char byte = 0;
    // Blocks until the child is ready. Without it the store might open before the lock is taken,
    // and the test would prove nothing.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    // Has to wait here while the child sleeps for 300 ms and renames its file. The lock goes when
    // the child exits.
    FileKeyValueStore store(path);
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    ::close(ready[0]);
    ::close(ready[1]);
    // Had the start removed the temporary file, the child's rename would have failed and its exit
    // code would be 5.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(store.GetInt("BestScore"), 40) << "the start waited for the other save";
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.json"});
}

// Many keys, written indented as the game writes them: the file is never one the next start
// refuses, and every value comes back.
TEST(FileKeyValueStoreTest, AFileWithManyKeysIsReadBackWhole) {
    test::ScratchFolder folder;
    const std::string path = folder / "prefs.json";
    std::map<std::string, int32_t> values;
    // With two spaces of indent, a five-digit level takes 29 bytes, so the whole comes to a little
    // over two million bytes. The assertion below makes sure that the file really is past 1 MiB.
    for (int level = 1; level <= 75000; ++level) values["IsLevelUnlocked" + std::to_string(level)] = 1;
    values["SoundState"] = 0;
    ASSERT_TRUE(AtomicFile::Write(path, KeyValueFileCodec::Encode(values)));
    ASSERT_GT(std::filesystem::file_size(path), size_t{1} << 20);
    {
        Log::Capture log;
        FileKeyValueStore store(path);
        EXPECT_TRUE(log.Errors().empty());
        // One more key makes the store write the whole large file again, so the second opening
        // reads the store's own output and not the text prepared above.
        store.SetInt("BestScore", 77);
    }
    EXPECT_LE(std::filesystem::file_size(path), KeyValueFileCodec::MAX_BYTES);
    Log::Capture log;
    FileKeyValueStore store(path);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(store.GetInt("SoundState", 1), 0);
    EXPECT_EQ(store.GetInt("BestScore"), 77);
    EXPECT_EQ(store.GetInt("IsLevelUnlocked75000"), 1);
}

TEST(FileKeyValueStoreTest, TheFileNeverOutgrowsWhatTheGameReadsBack) {
    // Indented past the bound, the codec writes one line instead.
    std::map<std::string, int32_t> values;
    // Starting at 1000000000 gives each number ten digits, so every key is 24 characters long and
    // the size depends on the count alone.
    for (int n = 0; n < 135000; ++n) values["key" + std::to_string(1000000000 + n) + "xxxxxxxxxxx"] = 1;
    const std::string text = KeyValueFileCodec::Encode(values);
    EXPECT_LE(text.size(), KeyValueFileCodec::MAX_BYTES);
    const KeyValueFileCodec::Decoded decoded = KeyValueFileCodec::Decode(text);
    EXPECT_TRUE(decoded.intact);
    EXPECT_EQ(decoded.values, values);

    // A change that would pass the bound even so is not written: the file keeps its values.
    test::ScratchFolder folder;
    const std::string path = folder / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(path, text));
    FileKeyValueStore store(path);
    Log::Capture log;
    // The key by itself has one character more than the room left: text.size() + (MAX_BYTES -
    // text.size() + 1) is MAX_BYTES + 1, even before its quotes and value. The subtraction cannot
    // wrap, as the text was found to be within the bound.
    store.SetInt(std::string(KeyValueFileCodec::MAX_BYTES - text.size() + 1, 'k'), 1);
    EXPECT_TRUE(log.Contains("more than"));
    EXPECT_EQ(ReadText(path), text);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.json"});
}

TEST(FileKeyValueStoreTest, AFileThatIsALinkIsWrittenThroughIt) {
    test::ScratchFolder folder;
    std::filesystem::create_directory(folder / "data");
    std::filesystem::create_directory(folder / "real");
    const std::string path = folder / "data/prefs.json";
    ASSERT_TRUE(AtomicFile::Write(folder / "real/prefs.json", R"({"BestScore": 3})"));
    // A relative target is resolved from the folder the link is in, here data, hence the "..".
    std::filesystem::create_symlink("../real/prefs.json", path);
    {
        FileKeyValueStore store(path);
        EXPECT_EQ(store.GetInt("BestScore"), 3);
        store.SetInt("BestScore", 8);
    }
    // Renaming a new file onto the link's own path would replace the link and leave the real file
    // at 3. The target has to be found first, and neither folder may keep a temporary file.
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(FileKeyValueStore(folder / "real/prefs.json").GetInt("BestScore"), 8);
    EXPECT_EQ(folder.Names("data"), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(folder.Names("real"), std::vector<std::string>{"prefs.json"});

    // Damaged behind the link: the copy kept is of its bytes, and the link stays a link.
    const std::string damaged = R"({"BestScore": 8, "Sou)";
    ASSERT_TRUE(AtomicFile::Write(folder / "real/prefs.json", damaged));
    FileKeyValueStore store(path);
    std::vector<std::string> kept;
    // The copy is looked for beside the link, under the name the game knows, and not beside the
    // real file.
    for (const std::string& name : folder.Names("data"))
        if (name.starts_with("prefs.json.bad-")) kept.push_back(folder / ("data/" + name));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_FALSE(std::filesystem::is_symlink(kept[0]));
    EXPECT_EQ(ReadText(kept[0]), damaged);
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    // The pair before the tear was recovered and written back through the link, so the real file
    // is intact again.
    EXPECT_EQ(FileKeyValueStore(folder / "real/prefs.json").GetInt("BestScore"), 8);

    // A link that goes round in a loop is refused, with a word, and left as it is.
    const std::string loop = folder / "data/loop.json";
    // The link names itself, so following it never reaches a file.
    std::filesystem::create_symlink("loop.json", loop);
    Log::Capture log;
    FileKeyValueStore looped(loop);
    looped.SetInt("BestScore", 1);
    EXPECT_TRUE(log.Contains("loop"));
    EXPECT_TRUE(std::filesystem::is_symlink(loop));
}

}  // namespace
}  // namespace zd

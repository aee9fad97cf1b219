/*
 * Checks that a save either replaces a file whole or leaves the old one as it was, and that
 * reading tells an absent file from one that is there but cannot be used. Tests work in scratch
 * folders and compare returned values, the lines caught by Log::Capture, and the names left in the
 * folder, where a stray temporary file is a failure. FileSizeLimit and test::Unprivileged make
 * writes or reads fail for the length of a block, and the results are checked after it closes. The
 * change hook is process-wide state, so the test that installs it also takes it away.
 */
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "support/ScratchFolder.h"
#include "support/Unprivileged.h"

namespace zd {
namespace {

// Sorted because directory_iterator gives names in no fixed order. Nothing is filtered out, so a
// forgotten temporary file makes the comparison fail.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// An absent or unreadable file becomes a visible marker, so a failed comparison prints it instead
// of dereferencing an empty optional. An empty file gives "".
std::string ReadText(const std::string& path) {
    auto bytes = AtomicFile::Read(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
}

// Caps the size of files this process may write, as a full disk would.
class FileSizeLimit {
  public:
    // Going over RLIMIT_FSIZE raises SIGXFSZ, which kills the process by default. With the signal
    // ignored, the write call fails with an error instead, so the handler has to be set before the
    // limit is lowered.
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        // Starting from the present limits keeps rlim_max as it is. Only the soft limit drops, so
        // the destructor may raise it again without special rights.
        rlimit limit = previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse order: the signal stays ignored until the small limit is gone.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

  private:
    rlimit previous{};
    void (*previousHandler)(int);
};

TEST(AtomicFileTest, WritesReplaceContentAndLeaveNoTemporaryFiles) {
    test::ScratchFolder folder;
    const std::string path = folder / "data.json";
    // The order matters: a short text after a long one would show a tail left from the old
    // content, and the empty one must still give a file. The last needs its length of 4 spelled
    // out, since a plain C string would end at the zero byte after "a".
    const std::vector<std::string> contents = {"first, and rather long", "short", "",
                                               std::string("a\0b\xff", 4)};
    for (const auto& content : contents) {
        ASSERT_TRUE(AtomicFile::Write(path, content));
        auto bytes = AtomicFile::Read(path);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);
    }
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"data.json"});
}

TEST(AtomicFileTest, MissingFileReadsAsNothingWithoutComplaint) {
    test::ScratchFolder folder;
    Log::Capture log;
    EXPECT_FALSE(AtomicFile::Read(folder / "absent").has_value());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(AtomicFileTest, FolderReadsAsNothingWithAnError) {
    test::ScratchFolder folder;
    Log::Capture log;
    EXPECT_FALSE(AtomicFile::Read(folder.Path()).has_value());
    EXPECT_TRUE(log.Contains(folder.Path()));
}

TEST(AtomicFileTest, WriteIntoMissingFolderFailsWithTheReason) {
    test::ScratchFolder folder;
    const std::string path = folder / "no/such/folder/data.json";
    Log::Capture log;
    EXPECT_FALSE(AtomicFile::Write(path, "x"));
    // Exactly one error, naming both the path and the system's reason, so that a failed save is
    // reported once and not at every level.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(path), std::string::npos);
    EXPECT_NE(log.Errors()[0].find("No such file"), std::string::npos);
}

TEST(AtomicFileTest, FailedReplaceKeepsWhatWasThere) {
    test::ScratchFolder folder;
    // A folder cannot be replaced by a file: the last step fails after the data was written.
    std::filesystem::create_directory(folder / "target");
    // Having a file inside makes the target a folder that is not empty. This write is not checked
    // here: the ReadText below would return "<missing>" if it had failed.
    AtomicFile::Write(folder / "target/inside", "kept");
    Log::Capture log;
    EXPECT_FALSE(AtomicFile::Write(folder / "target", "new"));
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(ReadText(folder / "target/inside"), "kept");
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"target"});
}

TEST(AtomicFileTest, FullDiskKeepsTheOldFile) {
    test::ScratchFolder folder;
    const std::string path = folder / "save.dat";
    ASSERT_TRUE(AtomicFile::Write(path, "old content"));
    // 64 KiB against a limit of 1024 bytes: the write is stopped part way, while the 11 bytes of
    // old content fit easily.
    std::string big(64 * 1024, 'x');
    Log::Capture log;
    bool written;
    {
        // The limit holds for the whole process, test runner included, so only the write happens
        // inside the block and its result is carried out in a variable.
        FileSizeLimit limit(1024);
        written = AtomicFile::Write(path, big);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Contains(path));
    EXPECT_EQ(ReadText(path), "old content");
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"save.dat"});
}

TEST(AtomicFileTest, ReplacingKeepsThePermissionsOfTheOldFile) {
    test::ScratchFolder folder;
    const std::string path = folder / "prefs";
    ASSERT_TRUE(AtomicFile::Write(path, "a"));
    namespace fs = std::filesystem;
    // Read and write for the owner alone is narrower than what a new file usually gets. As a
    // replacement is a new file renamed into place, the old permissions survive only if they are
    // carried over.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(AtomicFile::Write(path, "b"));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

using Status = AtomicFile::ReadResult::Status;

TEST(AtomicFileTest, LoadTellsAMissingFileFromOneThatCannotBeRead) {
    test::ScratchFolder folder;
    ASSERT_TRUE(AtomicFile::Write(folder / "file", "12345"));
    std::filesystem::create_directory(folder / "folder");
    // A pipe has no writer: opening it for reading in the ordinary way would wait for ever.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0644), 0);
    ASSERT_EQ(symlink((folder / "file").c_str(), (folder / "link").c_str()), 0);
    // The name is looked up in the scratch folder. An empty error matches any text, since find("")
    // gives 0, so those rows check status and size only. Compare "absent/inside" with
    // "file/inside": in the first nothing is there, in the second a plain file stands where a
    // folder is needed, and only the first counts as missing.
    const struct {
        const char* name;
        Status status;
        const char* error;
    } cases[] = {
        {"file", Status::OK, ""},
        {"link", Status::OK, ""},
        {"absent", Status::MISSING, ""},
        {"absent/inside", Status::MISSING, ""},
        {"folder", Status::UNREADABLE, "folder"},
        {"pipe", Status::UNREADABLE, "pipe"},
        {"file/inside", Status::UNREADABLE, "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Capture log;
        AtomicFile::ReadResult result = AtomicFile::Load(folder / c.name);
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        // "12345" is five bytes; any status other than OK must come with no bytes at all.
        EXPECT_EQ(result.bytes.size(), c.status == Status::OK ? 5u : 0u);
        EXPECT_TRUE(log.Lines().empty());  // the caller says what the file was for
    }
    // The null device opens and reads without error and ends at once, so it could pass for an
    // empty file if only the reading were judged.
    EXPECT_EQ(AtomicFile::Load("/dev/null").status, Status::UNREADABLE);
}

TEST(AtomicFileTest, AFileWithoutReadPermissionIsUnreadableNotMissing) {
    test::ScratchFolder folder;
    ASSERT_TRUE(AtomicFile::Write(folder / "prefs.json", "{}"));
    std::filesystem::permissions(folder / "prefs.json", std::filesystem::perms::none);
    AtomicFile::ReadResult result;
    {
        // Root reads a file whatever its permission bits say, so the rights are given up just for
        // the Load. If that has no effect the test is skipped, as the file would simply be read.
        test::Unprivileged asPlayer;
        if (!asPlayer.Effective()) GTEST_SKIP() << "cannot give up root's rights here";
        result = AtomicFile::Load(folder / "prefs.json");
    }
    EXPECT_EQ(result.status, Status::UNREADABLE);
    EXPECT_NE(result.error.find("Permission denied"), std::string::npos) << result.error;
}

TEST(AtomicFileTest, LoadReadsNoMoreThanItsBound) {
    test::ScratchFolder folder;
    ASSERT_TRUE(AtomicFile::Write(folder / "big", std::string(4096, 'x')));
    // The bound is inclusive: 4096 bytes pass a bound of 4096 and are refused at 4095, with the
    // bound named in the error. Load hands that error back, while Read below logs it and returns
    // nothing.
    EXPECT_EQ(AtomicFile::Load(folder / "big", 4096).status, Status::OK);
    AtomicFile::ReadResult result = AtomicFile::Load(folder / "big", 4095);
    EXPECT_EQ(result.status, Status::TOO_LARGE);
    EXPECT_TRUE(result.bytes.empty());
    EXPECT_NE(result.error.find("4095"), std::string::npos);
    Log::Capture log;
    EXPECT_FALSE(AtomicFile::Read(folder / "big", 100).has_value());
    EXPECT_TRUE(log.Contains("larger than 100 bytes"));
}

TEST(AtomicFileTest, KeptCopiesHoldTheBytesAndNeverReplaceAnEarlierOne) {
    test::ScratchFolder folder;
    const std::string path = folder / "cookie.dat";
    std::vector<std::string> copies;
    // The copies are made in quick succession, so a name built from the time alone could come up
    // twice. The three must still be different files.
    for (const char* content : {"first damage", "second damage", "third damage"}) {
        ASSERT_TRUE(AtomicFile::Write(path, content));
        std::optional<std::string> copy = AtomicFile::KeepCopy(path);
        ASSERT_TRUE(copy.has_value());
        // rfind with position 0 can only match at the start, so this asks whether the copy's name
        // begins with the file's full path and ".bad-".
        EXPECT_EQ(copy->rfind(path + ".bad-", 0), 0u) << *copy;
        EXPECT_EQ(ReadText(*copy), content);
        EXPECT_EQ(ReadText(path), content);  // the file itself is untouched
        copies.push_back(*copy);
    }
    // The copies stay as they were when the file is replaced again.
    ASSERT_TRUE(AtomicFile::Write(path, "healthy"));
    EXPECT_EQ(ReadText(copies[0]), "first damage");
    EXPECT_EQ(ReadText(copies[1]), "second damage");
    EXPECT_EQ(ReadText(copies[2]), "third damage");
    // Three copies and the file itself.
    EXPECT_EQ(folder.Names().size(), 4u);

    Log::Capture log;
    EXPECT_FALSE(AtomicFile::KeepCopy(folder / "absent").has_value());
    EXPECT_TRUE(log.Contains("absent"));
}

TEST(AtomicFileTest, NoCopyIsKeptWhereTheFolderCannotBeWritten) {
    test::ScratchFolder folder;
    namespace fs = std::filesystem;
    // Others may enter and list the scratch folder, so that the process without its rights still
    // reaches data/cookie.dat. Otherwise the copy would fail for the wrong reason.
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory(folder / "data");
    ASSERT_TRUE(AtomicFile::Write(folder / "data/cookie.dat", "damaged"));
    fs::permissions(folder / "data/cookie.dat",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    // The folder loses its write permission only after the file is in it. The file stays readable,
    // so creating the copy is the one step that can fail.
    fs::permissions(folder / "data", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
    std::optional<std::string> copy;
    Log::Capture log;
    {
        test::Unprivileged asPlayer;
        if (!asPlayer.Effective()) GTEST_SKIP() << "cannot give up root's rights here";
        copy = AtomicFile::KeepCopy(folder / "data/cookie.dat");
    }
    // Without write permission on the folder, an ordinary owner could not delete the file in it
    // afterwards.
    fs::permissions(folder / "data", fs::perms::owner_all);
    EXPECT_FALSE(copy.has_value());
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_EQ(folder.Names("data"), std::vector<std::string>{"cookie.dat"});
}

TEST(AtomicFileTest, LeftoversOfAnInterruptedSaveGoAndTheNextSaveWorks) {
    test::ScratchFolder folder;
    const std::string path = folder / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(path, "kept"));
    // What a kill between create and rename leaves, in the old naming (process id and a count,
    // which a later run with the same id would hit) and in the current one.
    const std::string oldStyle = path + ".tmp" + std::to_string(getpid()) + ".0";
    for (const std::string& leftover : {oldStyle, path + ".tmp-0123456789ab"})
        std::ofstream(leftover) << "half a file";
    // Two names that must survive: a temporary name belonging to another file, and a kept copy of
    // this one.
    ASSERT_TRUE(AtomicFile::Write(folder / "other.json.tmp-1", "not ours"));
    ASSERT_TRUE(AtomicFile::Write(folder / "prefs.json.bad-20260101T000000Z", "a kept copy"));

    Log::Capture log;
    // The result is the number of files removed, with one info line for each. A second call finds
    // nothing and gives 0.
    EXPECT_EQ(AtomicFile::RemoveLeftovers(path), 2);
    EXPECT_EQ(log.Infos().size(), 2u);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"other.json.tmp-1", "prefs.json",
                                                        "prefs.json.bad-20260101T000000Z"}));
    EXPECT_EQ(ReadText(path), "kept");
    EXPECT_EQ(AtomicFile::RemoveLeftovers(path), 0);

    // Temporary names are random: many saves in a row never meet a name already taken.
    std::ofstream(oldStyle) << "again";
    // The old-style leftover is back on disk during these saves and must not stop any of them. The
    // loop runs from 0 to 49, so "49" is the last content.
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(AtomicFile::Write(path, std::to_string(i)));
    EXPECT_EQ(ReadText(path), "49");
}

}  // namespace
}  // namespace zd

namespace zd {
namespace {

// Outside the test because CountChange is a plain function with no object to keep the count in.
int changes = 0;
void CountChange() {
    ++changes;
}

// Where files live in memory first (the browser), the platform flushes them to lasting storage
// on this hook: it must follow every change that reached the folder, and nothing else.
TEST(AtomicFileTest, TheChangeHookFollowsEveryChangeThatWasMade) {
    test::ScratchFolder folder;
    const std::string file = folder / "prefs.json";
    const FileSystem files(folder.Path(), folder.Path());
    changes = 0;
    AtomicFile::SetOnChanged(&CountChange);
    // The expected counts are running totals, so a step with the same number as the one before it
    // must not call the hook: the failed write stays at 1, and deleting a file already gone stays
    // at 3.
    struct Step {
        const char* what;
        // Returns true when the step went as expected, which is why the write that must fail is
        // negated. Deleting a missing file counts as success.
        std::function<bool()> run;
        int changes;  // after the step
    };
    const std::vector<Step> steps = {
        {"a write", [&] { return AtomicFile::Write(file, "{}"); }, 1},
        {"a write into a missing folder", [&] { return !AtomicFile::Write(folder / "none/x", "{}"); }, 1},
        {"a kept copy", [&] { return AtomicFile::KeepCopy(file).has_value(); }, 2},
        {"a file deleted", [&] { return files.DeleteFile(file); }, 3},
        {"a missing file deleted", [&] { return files.DeleteFile(file); }, 3},
        {"a write through FileSystem", [&] { return files.WriteAllText(file, "{}"); }, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Log::Capture log;
        EXPECT_TRUE(step.run());
        EXPECT_EQ(changes, step.changes);
    }
    // The hook would otherwise stay installed for whatever runs later in this process.
    AtomicFile::SetOnChanged(nullptr);
    EXPECT_TRUE(AtomicFile::Write(file, "{}"));
    EXPECT_EQ(changes, 4) << "no hook once taken away";
}

}  // namespace
}  // namespace zd

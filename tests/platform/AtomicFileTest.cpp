#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "platform/Log.h"
#include "support/ScratchFolder.h"

namespace zd {
namespace {

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadText(const std::string& path) {
    auto bytes = AtomicFile::Read(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
}

// Caps the size of files this process may write, as a full disk would.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limit = previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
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
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(path), std::string::npos);
    EXPECT_NE(log.Errors()[0].find("No such file"), std::string::npos);
}

TEST(AtomicFileTest, FailedReplaceKeepsWhatWasThere) {
    test::ScratchFolder folder;
    // A folder cannot be replaced by a file: the last step fails after the data was written.
    std::filesystem::create_directory(folder / "target");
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
    std::string big(64 * 1024, 'x');
    Log::Capture log;
    bool written;
    {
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
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(AtomicFile::Write(path, "b"));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace zd

/*
 * Checks how the data folders are chosen and how whole files are read, written, listed and
 * deleted. Everything happens in a scratch folder, with the environment variables set only for the
 * length of a test case. Failures are reported twice, through the return value and through one
 * logged error that names the path, and the tests compare both.
 */
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/Log.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"

namespace zd {
namespace {

TEST(FileSystemTest, ResolvePicksFoldersByPriority) {
    struct Case {
        std::string arg;
        // An unset variable and an empty one are different inputs here, hence the optional.
        std::optional<std::string> dataDirEnv, appDataDirEnv;
        std::string persistent, appData;  // relative to the scratch folder
    };
    // The argument beats both variables and sets both folders. ZD_DATA_DIR also sets both, but
    // ZD_APP_DATA_DIR overrides it for application data: "env" with "envApp" gives "env" and
    // "envApp". Defaults fill whatever is left.
    const Case cases[] = {
        {"", std::nullopt, std::nullopt, "defP", "defA"},
        {"arg", std::nullopt, std::nullopt, "arg", "arg"},
        {"arg", "env", "envApp", "arg", "arg"},
        {"", "env", std::nullopt, "env", "env"},
        {"", "env", "envApp", "env", "envApp"},
        {"", std::nullopt, "envApp", "defP", "envApp"},
        {"", "", "", "defP", "defA"},  // empty variables count as unset
    };
    for (const auto& c : cases) {
        test::ScratchFolder folder;
        auto inFolder = [&](const std::optional<std::string>& name) -> std::optional<std::string> {
            // Unset and empty must pass through as they are; joining an empty name to the folder
            // would turn it into a real path.
            if (!name || name->empty()) return name;
            return folder / *name;
        };
        test::ScopedEnv dataDir("ZD_DATA_DIR", inFolder(c.dataDirEnv));
        test::ScopedEnv appDataDir("ZD_APP_DATA_DIR", inFolder(c.appDataDirEnv));
        SCOPED_TRACE("arg='" + c.arg + "' ZD_DATA_DIR='" + c.dataDirEnv.value_or("(unset)") +
                     "' ZD_APP_DATA_DIR='" + c.appDataDirEnv.value_or("(unset)") + "'");
        // The argument and the first default are given a trailing slash that the expected paths
        // lack, so Resolve has to remove it.
        FileSystem files =
            FileSystem::Resolve(c.arg.empty() ? "" : folder / c.arg + "/", folder / "defP/", folder / "defA");
        EXPECT_EQ(files.PersistentDataPath(), folder / c.persistent);
        EXPECT_EQ(files.ApplicationDataPath(), folder / c.appData);
        // Resolve also creates the folders it picks.
        EXPECT_TRUE(files.DirectoryExists(files.PersistentDataPath()));
        EXPECT_TRUE(files.DirectoryExists(files.ApplicationDataPath()));
    }
}

TEST(FileSystemTest, ResolveReportsAFolderThatCannotBeCreated) {
    test::ScratchFolder folder;
    test::ScopedEnv dataDir("ZD_DATA_DIR", std::nullopt);
    test::ScopedEnv appDataDir("ZD_APP_DATA_DIR", std::nullopt);
    FileSystem plain(folder.Path(), folder.Path());
    ASSERT_TRUE(plain.WriteAllText(folder / "file", "x"));
    Log::Capture log;
    // A regular file stands where the parent folder should be, so creation must fail. Resolve
    // still returns an object, and the failure shows only in the log and in the missing folder.
    FileSystem files = FileSystem::Resolve(folder / "file/sub", "", "");
    EXPECT_FALSE(files.DirectoryExists(files.PersistentDataPath()));
    EXPECT_TRUE(log.Contains(folder / "file/sub"));
}

TEST(FileSystemTest, WholeFilesAndFolders) {
    test::ScratchFolder folder;
    FileSystem files(folder.Path(), folder.Path());
    const std::string levels = folder / "app/CreatedLevels";
    EXPECT_FALSE(files.DirectoryExists(levels));
    ASSERT_TRUE(files.CreateDirectory(levels));
    EXPECT_TRUE(files.CreateDirectory(levels + "/"));  // already there
    EXPECT_TRUE(files.DirectoryExists(levels));

    // The zero byte at the end would be lost if the content were handled as a C string.
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0};
    ASSERT_TRUE(files.WriteAllBytes(levels + "/7.png", png));
    ASSERT_TRUE(files.WriteAllText(levels + "/12.png", "twelve"));
    ASSERT_TRUE(files.CreateDirectory(levels + "/sub"));
    EXPECT_TRUE(files.FileExists(levels + "/7.png"));
    EXPECT_FALSE(files.FileExists(levels));
    EXPECT_FALSE(files.DirectoryExists(levels + "/7.png"));
    EXPECT_EQ(files.ReadAllBytes(levels + "/7.png"), png);
    EXPECT_EQ(files.ReadAllText(levels + "/12.png"), "twelve");
    // Bare names come back, without the subfolder, in text order: "12.png" precedes "7.png"
    // although it was written later.
    EXPECT_EQ(files.ListFiles(levels), (std::vector<std::string>{"12.png", "7.png"}));

    Log::Capture log;
    EXPECT_TRUE(files.DeleteFile(levels + "/7.png"));
    EXPECT_FALSE(files.FileExists(levels + "/7.png"));
    // A missing file counts as deleted as long as its folder exists; a missing folder is an error,
    // as the failure cases below show.
    EXPECT_TRUE(files.DeleteFile(levels + "/7.png"));  // never saved: nothing to do
    EXPECT_TRUE(log.Errors().empty());
}

TEST(FileSystemTest, FailuresAreLoggedErrors) {
    test::ScratchFolder folder;
    FileSystem files(folder.Path(), folder.Path());
    ASSERT_TRUE(files.WriteAllText(folder / "file", "x"));
    ASSERT_TRUE(files.CreateDirectory(folder / "dir"));
    struct Case {
        const char* what;
        // ListFiles has no failure value of its own, so its case treats an empty list as the
        // failed result.
        std::function<bool()> run;  // true when the call reported success
        std::string path;
    };
    const Case cases[] = {
        {"read missing", [&] { return files.ReadAllBytes(folder / "absent").has_value(); }, "absent"},
        {"read text of folder", [&] { return files.ReadAllText(folder / "dir").has_value(); }, "dir"},
        {"write into missing folder", [&] { return files.WriteAllText(folder / "none/f", "x"); }, "none/f"},
        {"create folder over file", [&] { return files.CreateDirectory(folder / "file"); }, "file"},
        {"create folder under file", [&] { return files.CreateDirectory(folder / "file/sub"); }, "file/sub"},
        {"delete in missing folder", [&] { return files.DeleteFile(folder / "none/f"); }, "none/f"},
        {"delete a folder", [&] { return files.DeleteFile(folder / "dir"); }, "dir"},
        {"list missing folder", [&] { return !files.ListFiles(folder / "none").empty(); }, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so that exactly one error can be demanded of each call.
        Log::Capture log;
        EXPECT_FALSE(c.run());
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(folder / c.path), std::string::npos) << log.Errors()[0];
    }
    // The refused calls must also leave the existing folder and file as they were.
    EXPECT_TRUE(files.DirectoryExists(folder / "dir"));
    EXPECT_EQ(files.ReadAllText(folder / "file"), "x");
}

}  // namespace
}  // namespace zd

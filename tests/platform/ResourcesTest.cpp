/*
 * Checks loading text by a path below a root folder, the refusal of paths that lead out of it, and
 * the search for the root itself. The fixture builds a small tree in a scratch folder, and the
 * tests point Resources at it or let FindRoot choose among folders made one by one.
 */
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(folder / "root/Data/Levels");
        AtomicFile::Write(folder / "root/Data/Levels/levels.txt", "1,2,3\r\n4,5,6\n");
        // The name begins with two dots but is no step to the parent folder, so refusing each path
        // that contains ".." would be too strict.
        AtomicFile::Write(folder / "root/Data/..notes.txt", "dots in a name");
        // A real file just outside the root: a path that got out would return its text instead of
        // failing as merely missing.
        AtomicFile::Write(folder / "secret.txt", "outside");
    }
    test::ScratchFolder folder;
};

TEST_F(ResourcesTest, LoadsTextByResourcePath) {
    // The root is given with a trailing slash here and without one in the other tests.
    Resources resources(folder / "root/");
    EXPECT_EQ(resources.LoadText("Data/Levels/levels"), "1,2,3\r\n4,5,6\n");
    EXPECT_EQ(resources.LoadText("Data/..notes"), "dots in a name");
}

TEST_F(ResourcesTest, MissingResourceIsAnError) {
    Resources resources(folder / "root");
    Log::Capture log;
    EXPECT_EQ(resources.LoadText("Data/Levels/missing"), std::nullopt);
    EXPECT_EQ(resources.LoadText("Data/Levels/levels.txt"), std::nullopt);  // the extension is implied
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find("Data/Levels/missing"), std::string::npos);
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefused) {
    Resources resources(folder / "root");
    // The explicit length 18 keeps what follows the embedded zero; without it the string would end
    // after "Data".
    const std::string escapes[] = {"../secret",
                                   "Data/../../secret",
                                   "Data/Levels/../../../secret",
                                   folder / "secret",
                                   "..",
                                   "",
                                   std::string("Data\0/../../secret", 18),
                                   "..\\secret"};
    for (const auto& path : escapes) {
        Log::Capture log;
        EXPECT_EQ(resources.LoadText(path), std::nullopt) << path;
        EXPECT_EQ(log.Errors().size(), 1u) << path;
    }
}

TEST_F(ResourcesTest, FindRootPrefersEnvironmentThenInstallThenBesideTheProgram) {
    const std::string exeDir = folder / "prefix/bin";
    const std::string installed = folder / "prefix/bin/../share/zorizu-duvazuv/Resources";
    const std::string beside = folder / "prefix/bin/Resources";
    fs::create_directories(exeDir);
    // Unset first, so a value from the surrounding environment cannot decide the result.
    test::ScopedEnv noEnv("ZD_RESOURCE_DIR", std::nullopt);

    {
        Log::Capture quiet;  // the checkout folder may be missing too
        // Here the name is a compile-time macro, the last resort when no other folder exists; the
        // quoted one is the environment variable.
        EXPECT_EQ(Resources::FindRoot(exeDir), ZD_RESOURCE_DIR);
    }
    // The folders appear from the weakest candidate to the strongest, so each check shows the new
    // one winning over those before.
    fs::create_directories(beside);
    EXPECT_EQ(Resources::FindRoot(exeDir), beside);
    fs::create_directories(installed);
    EXPECT_EQ(Resources::FindRoot(exeDir), installed);
    {
        test::ScopedEnv env("ZD_RESOURCE_DIR", folder / "root");
        EXPECT_EQ(Resources::FindRoot(exeDir), folder / "root");
    }
    {
        test::ScopedEnv env("ZD_RESOURCE_DIR", folder / "nowhere");
        Log::Capture log;
        // A variable naming a missing folder is logged and passed over, and the search goes on.
        EXPECT_EQ(Resources::FindRoot(exeDir), installed);
        EXPECT_TRUE(log.Contains(folder / "nowhere"));
    }
}

}  // namespace
}  // namespace zd

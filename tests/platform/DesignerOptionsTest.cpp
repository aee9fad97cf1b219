// The designer's options on the game's command line: the level report and the picture import.
#include <gtest/gtest.h>

#include "platform/LaunchOptions.h"

namespace zd {
namespace {

// A bare --level-report is valid: no files and 20 games. File names are collected up to the next
// option, so "a.txt" and "3.png" are files while "c.png" belongs to --report-picture. A value may
// follow "=" or come as the next argument.
TEST(DesignerOptionsTest, TheReportAndTheImportTakeTheirFilesAndValues) {
    std::string error;
    const auto shipped = LaunchOptions::Parse({"--level-report"}, error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_TRUE(shipped->levelReport);
    EXPECT_TRUE(shipped->levelReportFiles.empty());
    EXPECT_EQ(shipped->games, 20);

    const auto report = LaunchOptions::Parse(
        {"--level-report", "a.txt", "3.png", "--games=5", "--report-picture", "c.png"}, error);
    ASSERT_TRUE(report) << error;
    EXPECT_EQ(report->levelReportFiles, (std::vector<std::string>{"a.txt", "3.png"}));
    EXPECT_EQ(report->games, 5);
    EXPECT_EQ(report->reportPicture, "c.png");

    const auto import =
        LaunchOptions::Parse({"--import-levels", "1.png", "2.png", "--catalogue", "x.txt"}, error);
    ASSERT_TRUE(import) << error;
    EXPECT_TRUE(import->importLevels);
    EXPECT_EQ(import->importLevelsFiles, (std::vector<std::string>{"1.png", "2.png"}));
    EXPECT_EQ(import->catalogue, "x.txt");
}

TEST(DesignerOptionsTest, AnImportNeedsPicturesAndACatalogueAndGamesAreCounted) {
    // In turn: pictures without a catalogue, a catalogue without pictures, a count of zero, and a
    // count that is not a number.
    const std::vector<std::vector<std::string>> refused = {
        {"--import-levels", "1.png"},
        {"--import-levels", "--catalogue", "x.txt"},
        {"--level-report", "--games", "0"},
        {"--level-report", "--games", "many"},
    };
    for (const auto& args : refused) {
        // Fresh for each round, so a message left by an earlier refusal cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(LaunchOptions::Parse(args, error)) << args.back();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace zd

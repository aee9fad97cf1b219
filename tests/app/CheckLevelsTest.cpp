#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/GameProcess.h"

namespace zd {
namespace {
namespace fs = std::filesystem;

TEST(CheckLevelsTest, ShippedCatalogueIsCleanAndProblemsAreListedWithTheirCells) {
    test::GameRun shipped = test::RunGame("--check-levels");
    EXPECT_EQ(shipped.status, 0) << shipped.output;
    EXPECT_NE(shipped.output.find("levels OK"), std::string::npos) << shipped.output;

    fs::path file = fs::temp_directory_path() / ("zd-check-levels-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(file);
        std::string cells(108, 'R');
        std::string line;
        for (size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + std::string(i == 5 ? "Q" : "R");
        out << line << "\n";
    }
    test::GameRun bad = test::RunGame("--check-levels '" + file.string() + "'");
    fs::remove(file);
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find("level 1, row 0, column 5"), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("level 1, row 11"), std::string::npos) << bad.output;  // the last row is full
}

TEST(CheckLevelsTest, ALevelPastTheCatalogueIsRefusedOnTheCommandLine) {
    test::GameRun past = test::RunGame("--headless --scene LevelBased --frames 1 --level 100000");
    EXPECT_EQ(past.status, 2) << past.output;
    EXPECT_NE(past.output.find("--level 100000: the level catalogue has levels 1 to "), std::string::npos)
        << past.output;
}

}  // namespace
}  // namespace zd

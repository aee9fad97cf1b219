/*
 * Runs the real game executable's level tools and checks exit status, messages and files. Levels
 * reach the checker as the shipped catalogue, as text files written here and as a picture the game
 * exported. In these runs a status of 0 means the levels passed, 1 that a tool found a problem,
 * and 2 that a command-line option was refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "content/data/GameColorMappings.h"
#include "levels/CatalogueLevels.h"
#include "levels/CatalogueText.h"
#include "levels/LevelImage.h"
#include "platform/AtomicFile.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "support/GameProcess.h"
#include "support/ScratchFolder.h"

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
        // 108 cells are 12 rows of 9. Index 5 is therefore row 0, column 5, where the Q stands in
        // for a bad cell; the last nine, 99 to 107, fill row 11, which is a problem of its own.
        // The string serves only for its length.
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

// A shipped level exported as a picture reads back to the catalogue's grid, and the checker
// takes it (with catalogue text beside it) as it takes the catalogue.
TEST(CheckLevelsTest, AnExportedLevelPictureHoldsTheCatalogueLevelAndPassesTheChecks) {
    test::ScratchFolder folder;
    const std::string picture = folder / "3.png";
    const test::GameRun exported = test::RunGame("--export-level 3 '" + picture + "'");
    ASSERT_EQ(exported.status, 0) << exported.output;

    const auto table = GameColorMappings();
    const std::optional<std::string> text = Resources(Resources::FindRoot("")).LoadText("Data/Levels/levels");
    ASSERT_TRUE(text.has_value());
    // The catalogue's lines are indexed from 0, so at(2) is level 3, the level exported above.
    const LevelGrid level3 =
        CatalogueLevels::Decode(CatalogueText::Read(*text).at(2), 3, 12, 9, table->mappings);
    const std::optional<Image> image = Image::DecodePng(*AtomicFile::Read(picture));
    ASSERT_TRUE(image.has_value());
    // The picture has one pixel per cell: 9 columns wide and 12 rows high.
    EXPECT_EQ(image->Width(), 9);
    EXPECT_EQ(image->Height(), 12);
    EXPECT_EQ(LevelImage::ToGrid(&*image, table->mappings), level3);

    const test::GameRun checked = test::RunGame("--check-levels '" + picture + "'");
    EXPECT_EQ(checked.status, 0) << checked.output;
    EXPECT_NE(checked.output.find("1 level OK"), std::string::npos) << checked.output;

    const test::GameRun missing = test::RunGame("--export-level 100000 '" + (folder / "x.png") + "'");
    EXPECT_EQ(missing.status, 1) << missing.output;
    // The message is matched up to the last level's number, so the test does not depend on the
    // catalogue's size.
    EXPECT_NE(missing.output.find("level 100000: the catalogue has levels 1 to "), std::string::npos);
    // A refused export must not leave a file behind.
    EXPECT_FALSE(fs::exists(folder / "x.png"));
}

// A file of many bad levels is reported in a few hundred lines, and a .png that is no picture
// says so, from the real executable.
TEST(CheckLevelsTest, AHostileFileGetsAShortReport) {
    test::ScratchFolder folder;
    AtomicFile::Write(folder / "lines.txt", std::string(100'000, '\n'));
    // Plain text under a .png name, so that decoding it as a picture has to fail.
    AtomicFile::Write(folder / "4.png", "R,B,G\n");
    const test::GameRun run =
        test::RunGame("--check-levels '" + folder / "lines.txt" + "' '" + folder / "4.png" + "'");
    EXPECT_EQ(run.status, 1);
    const size_t lines = static_cast<size_t>(std::count(run.output.begin(), run.output.end(), '\n'));
    // The 100,000 empty lines make 200,000 problems, two per line. The report prints 300 of them,
    // one line for the 199,700 left out, one for the total and one for 4.png: 303 lines.
    EXPECT_EQ(lines, 300u + 3u) << run.output.substr(0, 1000);
    EXPECT_NE(run.output.find("lines.txt: 199700 more problems not shown\n"), std::string::npos);
    EXPECT_NE(run.output.find("lines.txt: 200000 problems\n"), std::string::npos);
    EXPECT_NE(run.output.find("4.png: not a PNG picture\n"), std::string::npos) << run.output;
}

// Here the level number is an option for playing, not a level to check, so the status is 2 where
// the export above gives 1.
TEST(CheckLevelsTest, ALevelPastTheCatalogueIsRefusedOnTheCommandLine) {
    test::GameRun past = test::RunGame("--headless --scene LevelBased --frames 1 --level 100000");
    EXPECT_EQ(past.status, 2) << past.output;
    EXPECT_NE(past.output.find("--level 100000: the level catalogue has levels 1 to "), std::string::npos)
        << past.output;
}

}  // namespace
}  // namespace zd

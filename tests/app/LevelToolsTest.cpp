// The designer's command-line tools on the real executable: the bot's level report, and level
// pictures imported back into a catalogue text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "support/GameProcess.h"
#include "support/ScratchFolder.h"

namespace zd {
namespace {

// The catalogue text as the resource loader finds it, read afresh on each call. A resource that
// can't be loaded gives an empty string, not a failure here.
std::string Shipped() {
    return Resources(Resources::FindRoot("")).LoadText("Data/Levels/levels").value_or("");
}

// Splits at line feeds and drops them. A closing line feed adds no empty last line: "a\nb\n" gives
// two lines, so the size of a catalogue's result is its number of levels.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A file that can't be read gives empty text, so the comparison in the calling test reports it.
std::string Read(const std::string& file) {
    const auto bytes = AtomicFile::Read(file);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// The assertion marks the test as failed but returns only from this helper; the calling test runs
// on.
void Write(const std::string& file, const std::string& text) {
    ASSERT_TRUE(AtomicFile::Write(file, std::string_view(text)));
}

// The report's table and summary: the lines from its header on.
std::string Report(const std::string& output) {
    // Cutting off what is printed before the header puts the header at index 0 and the first
    // level's row at index 1. Without a header the result is empty.
    const size_t at = output.find("level  games");
    return at == std::string::npos ? "" : output.substr(at);
}

TEST(LevelToolsTest, TheReportRatesEachLevelTheSameWayEveryTimeAndFromAPictureToo) {
    test::ScratchFolder folder;
    const std::vector<std::string> shipped = Lines(Shipped());
    ASSERT_GE(shipped.size(), 2u);
    // Level 3 has a floating bubble: reported as the checker reports it, and not played.
    std::string floating = "R";
    // Cell 0 is the R above, and each pass adds a comma and one cell, 108 in all. Rows have nine
    // cells, so cell 29 = 3 * 9 + 2 is the row 3, column 2 of the message below, both counted from
    // 0.
    for (int k = 1; k < 108; ++k) floating += k == 29 ? ",R" : ",";
    Write(folder / "mine.txt", shipped[0] + "\n" + shipped[1] + "\n" + floating + "\n");
    const test::GameRun first = test::RunGame("--level-report '" + folder / "mine.txt" +
                                              "' --games 3 --report-picture '" + folder / "c.png" + "'");
    EXPECT_EQ(first.status, 1) << first.output;  // the broken level
    EXPECT_NE(first.output.find("level 3, row 3, column 2: a floating bubble"), std::string::npos)
        << first.output;
    const std::vector<std::string> table = Lines(Report(first.output));
    // The header, a row for each of the two playable levels and two summary lines; the broken
    // level has no row.
    ASSERT_GE(table.size(), 5u) << first.output;
    EXPECT_EQ(table[0], "level  games  wins  win rate  median  p90  difficulty");
    EXPECT_EQ(table[1].substr(0, 22), "    1      3     3    ") << table[1];
    // The prefix ends before the wins, so level 2 may lose games; "never won: none" below still
    // asks for at least one win.
    EXPECT_EQ(table[2].substr(0, 14), "    2      3  ") << table[2];
    EXPECT_EQ(table[3], "out of order: none");
    EXPECT_EQ(table[4], "never won: none");

    const test::GameRun again = test::RunGame("--level-report '" + folder / "mine.txt" + "' --games 3");
    // A new process must give the same rows, so the games may not depend on the clock or on a seed
    // that differs between runs.
    EXPECT_EQ(Lines(Report(again.output)).at(1), table[1]);
    EXPECT_EQ(Lines(Report(again.output)).at(2), table[2]);

    const auto curve = Image::DecodePng(*AtomicFile::Read(folder / "c.png"));
    ASSERT_TRUE(curve.has_value());
    // A bar a level, each won (green) at its foot.
    EXPECT_EQ(curve->Width(), 40 + 20 + 2 * 12);  // the numbers' margin, a bar a level
    // The two columns are one bar's width, 12, apart, so each level's bar is sampled once. Image
    // rows count up from the bottom.
    for (int x : {45, 57}) {
        const Color32 foot = curve->GetPixel(x, 22);
        EXPECT_TRUE(foot.g > foot.r && foot.g > foot.b) << x;
    }

    // The picture of level 1 plays the games of catalogue level 1.
    ASSERT_EQ(test::RunGame("--export-level 1 '" + folder / "1.png" + "'").status, 0);
    const test::GameRun picture = test::RunGame("--level-report '" + folder / "1.png" + "' --games 3");
    EXPECT_EQ(picture.status, 0) << picture.output;
    // The whole row must match, the level number included, which a picture takes from its file
    // name.
    EXPECT_EQ(Lines(Report(picture.output)).at(1), table[1]);
}

TEST(LevelToolsTest, PicturesGoBackIntoTheirLinesAndARoundTripChangesNoByte) {
    test::ScratchFolder folder;
    const std::string original = Shipped();
    const size_t total = Lines(original).size();
    const std::string catalogue = folder / "levels.txt";
    Write(catalogue, original);
    // The last level is among them because its line ends the text, where a lost or doubled line
    // feed would show.
    for (int n : {2, 9, static_cast<int>(total)})
        ASSERT_EQ(test::RunGame("--export-level " + std::to_string(n) + " '" +
                                folder / (std::to_string(n) + ".png") + "'")
                      .status,
                  0);
    const std::string pictures = "'" + folder / "2.png" + "' '" + folder / "9.png" + "' '" +
                                 folder / (std::to_string(total) + ".png") + "'";
    const test::GameRun same =
        test::RunGame("--import-levels " + pictures + " --catalogue '" + catalogue + "'");
    EXPECT_EQ(same.status, 0) << same.output;
    EXPECT_EQ(Read(catalogue), original);

    // Level 9's picture saved as the next level adds a line; the others stay as they are.
    const std::string next = folder / (std::to_string(total + 1) + ".png");
    // Only the name makes this a new level: the pixels are still those of level 9, found at
    // lines[8] since levels count from 1.
    std::filesystem::copy_file(folder / "9.png", next);
    const test::GameRun added =
        test::RunGame("--import-levels '" + next + "' --catalogue '" + catalogue + "'");
    EXPECT_EQ(added.status, 0) << added.output;
    const std::vector<std::string> lines = Lines(Read(catalogue));
    ASSERT_EQ(lines.size(), total + 1);
    EXPECT_EQ(lines.back(), lines[8]);
    // Comparing the raw text also catches a changed line ending, which Lines would hide.
    EXPECT_EQ(Read(catalogue), original + lines[8] + "\n");
}

TEST(LevelToolsTest, AnImportWithAProblemPrintsTheCheckersLinesAndWritesNothing) {
    test::ScratchFolder folder;
    const std::string catalogue = folder / "levels.txt";
    Write(catalogue, Shipped());
    ASSERT_EQ(test::RunGame("--export-level 4 '" + folder / "4.png" + "'").status, 0);
    // A bubble in the bottom row of the picture (its bottom pixel row).
    Image bad = *Image::DecodePng(*AtomicFile::Read(folder / "4.png"));
    // One pixel is one cell, so this is column 4 of the lowest row. Its colour is copied from the
    // picture's top left cell.
    bad.SetPixel(4, 0, bad.GetPixel(0, bad.Height() - 1));
    ASSERT_TRUE(AtomicFile::Write(folder / "5.png", bad.EncodePng()));
    std::filesystem::copy_file(folder / "4.png", folder / "500.png");

    const test::GameRun checked = test::RunGame("--check-levels '" + folder / "5.png" + "'");
    const std::string problem =
        "level 5, row 11, column 4: a bubble in the bottom row loses the game at once";
    EXPECT_NE(checked.output.find(problem), std::string::npos) << checked.output;

    // In the first case a good picture comes before the bad one, and the import must still be
    // refused as a whole.
    const struct {
        std::string pictures;
        std::string expected;
    } cases[] = {
        {"'" + folder / "4.png" + "' '" + folder / "5.png" + "'", problem},
        {"'" + folder / "500.png" + "'", "level 500 would leave a gap"},
        {"'" + catalogue + "'", "not a PNG level picture"},
        {"'" + folder / "missing.png" + "'", "cannot be read"},
    };
    // The cases share one catalogue, so each relies on the one before having left it untouched.
    for (const auto& c : cases) {
        const test::GameRun run =
            test::RunGame("--import-levels " + c.pictures + " --catalogue '" + catalogue + "'");
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("not changed"), std::string::npos) << run.output;
        EXPECT_EQ(Read(catalogue), Shipped());
    }
}

}  // namespace
}  // namespace zd

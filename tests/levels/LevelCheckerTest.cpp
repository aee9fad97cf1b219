/*
 * Runs LevelChecker over catalogue lines, level pictures and whole files, and compares what it
 * reports with the expected positions, messages and exit status. Boards are written as rows of
 * characters. Line turns them into a catalogue line and Picture into an image, so the same board
 * can go through Check and CheckPicture. The first tests use a 4 x 3 board, while the RunCommand
 * tests write files of 12 x 9 levels to a scratch folder and read the printed report. Where
 * reduces problems to their positions, which keeps the expectations free of message texts.
 */
#include "levels/LevelChecker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "content/data/GameColorMappings.h"
#include "levels/LevelImage.h"
#include "platform/AtomicFile.h"
#include "platform/Image.h"
#include "support/ScratchFolder.h"

namespace zd {
namespace {
using ::testing::HasSubstr;

using Found = std::tuple<int, int, int>;  // level, row, column

std::vector<Found> Where(const std::vector<LevelChecker::Problem>& problems) {
    std::vector<Found> out;
    for (const auto& p : problems) out.emplace_back(p.level, p.row, p.column);
    return out;
}

// A catalogue line of a 4 x 3 board from a picture of four rows, '.' for an empty cell.
std::string Line(const std::vector<std::string>& rows) {
    // The comma goes in front of each cell but the first, also across row ends, so 4 rows of 3
    // cells give 12 codes and 11 commas. A '.' adds nothing between its commas, which makes an
    // empty code.
    std::string line;
    bool first = true;
    for (const std::string& row : rows)
        for (char cell : row) {
            if (!first) line += ',';
            if (cell != '.') line += cell;
            first = false;
        }
    return line;
}

TEST(LevelCheckerTest, FindsEveryKindOfProblem) {
    const LevelChecker checker(GameColorMappings(), 4, 3);
    struct Case {
        const char* what;
        std::string line;
        // Row and column are -1 when the problem concerns the level as a whole, such as a wrong
        // number of codes. An unknown code does not count as a bubble, so a level holding only 'r'
        // is also reported as having none.
        std::vector<Found> found;
    };
    const Case cases[] = {
        {"valid", Line({"RRB", "G.B", "..Y", "..."}), {}},
        {"odd rows reach down and to the right", Line({"..R", ".R.", "..B", "..."}), {}},
        {"short", "R,B,G", {{1, -1, -1}}},
        {"long", Line({"RRB", "...", "...", "..."}) + ",R", {{1, -1, -1}}},
        {"unknown codes", Line({"RxB", "...", "...", "..."}), {{1, 0, 1}}},
        {"lower case is unknown", Line({"r..", "...", "...", "..."}), {{1, 0, 0}, {1, -1, -1}}},
        {"no bubbles", Line({"...", "...", "...", "..."}), {{1, -1, -1}}},
        {"bottom row", Line({"R..", "R..", "R..", "R.."}), {{1, 3, 0}}},
        // Row 1 is shifted right, so its last cell touches only the last cell of row 0.
        {"floating", Line({"R..", "..G", "...", "..."}), {{1, 1, 2}}},
        {"floating chain", Line({"..R", "...", "GG.", "..."}), {{1, 2, 0}, {1, 2, 1}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Where(checker.Check(c.line)), c.found) << c.what;

    // Problems name their level.
    const auto problems =
        checker.Check(Line({"RRB", "...", "...", "..."}) + "\n\n" + Line({"R..", "..G", "...", "..."}));
    // The blank line is level 2 and has two problems: one code instead of twelve, and no bubbles.
    // It still takes a number, so the floating bubble after it belongs to level 3.
    EXPECT_EQ(Where(problems), (std::vector<Found>{{2, -1, -1}, {2, -1, -1}, {3, 1, 2}}));
    EXPECT_EQ(LevelChecker::Describe(problems[2]),
              "level 3, row 1, column 2: a floating bubble: not linked to the top row");
    // A text without lines has no level to blame, so its one problem carries level 0.
    EXPECT_EQ(Where(checker.Check("")), (std::vector<Found>{{0, -1, -1}}));
}

// The level picture of rows in the same notation, as the level editor saves it.
Image Picture(const std::vector<std::string>& rows) {
    const auto table = GameColorMappings();
    LevelGrid grid;
    for (const std::string& row : rows) {
        std::vector<int>& cells = grid.emplace_back();
        for (char cell : row) {
            // A character without a table entry, '.' among them, stays -1, the empty cell.
            int type = -1;
            for (const ColorToBubbleType& e : table->mappings)
                if (e.sprite == std::string(1, cell)) type = e.bubbleType;
            cells.push_back(type);
        }
    }
    // The result is dereferenced unchecked, so rows must describe a grid that FromGrid can turn
    // into an image.
    return *LevelImage::FromGrid(grid, table->mappings);
}

// Both readers must find the same positions for the same board. The boards use known codes only,
// because Picture turns an unknown one into an empty cell.
TEST(LevelCheckerTest, PicturesGetTheSameChecksAsCatalogueLines) {
    const LevelChecker checker(GameColorMappings(), 4, 3);
    const std::vector<std::vector<std::string>> levels = {
        {"RRB", "G.B", "..Y", "..."}, {"..R", ".R.", "..B", "..."}, {"...", "...", "...", "..."},
        {"R..", "R..", "R..", "R.."}, {"R..", "..G", "...", "..."}, {"..R", "...", "GG.", "..."},
    };
    for (const auto& rows : levels)
        EXPECT_EQ(Where(checker.CheckPicture(1, Picture(rows))), Where(checker.Check(Line(rows)))) << rows[0];

    // A colour of no table entry, and a picture of another size.
    Image odd = Picture({"RRB", "...", "...", "..."});
    // Image y counts up from the bottom, so row 0 of four rows is y = 3.
    odd.SetPixel(1, 3, {1, 2, 3, 255});  // row 0, column 1
    const auto unknown = checker.CheckPicture(4, odd);
    ASSERT_EQ(Where(unknown), (std::vector<Found>{{4, 0, 1}}));
    EXPECT_EQ(LevelChecker::Describe(unknown[0]), "level 4, row 0, column 1: unknown colour #010203ff");
    // Two rows instead of four give one problem for the whole level and none for cells.
    EXPECT_EQ(Where(checker.CheckPicture(1, Picture({"RRB", "..."}))), (std::vector<Found>{{1, -1, -1}}));
}

TEST(LevelCheckerTest, CommandChecksSeveralFilesOfEitherKind) {
    test::ScratchFolder folder;
    // 107 commas separate 108 codes, a full 12 x 9 board; the "R" put in front fills the top left
    // cell.
    const std::string good(107, ',');
    AtomicFile::Write(folder / "good.txt", "R" + good + "\nB" + good + "\n");
    std::vector<std::string> rows(12, ".........");
    rows[0] = "RRYYGGBBP";
    AtomicFile::Write(folder / "7.png", Picture(rows).EncodePng());
    // Rows 1 to 4 are empty, so this bubble has no chain up to row 0.
    rows[5] = "....C....";
    AtomicFile::Write(folder / "8.png", Picture(rows).EncodePng());
    {
        std::ostringstream out;
        // Two lines of the catalogue and one picture add up to 3 levels; the OK line counts over
        // all files.
        EXPECT_EQ(LevelChecker::RunCommand({folder / "good.txt", folder / "7.png"}, out, GameColorMappings()),
                  0);
        EXPECT_EQ(out.str(), "3 levels OK\n");
    }
    {
        std::ostringstream out;
        EXPECT_EQ(LevelChecker::RunCommand({folder / "7.png", folder / "8.png", folder / "good.txt"}, out,
                                           GameColorMappings()),
                  1);
        // The picture's level number comes from its file name, 8.png. Once a file has a problem no
        // OK line is printed, not even for the two good files.
        EXPECT_EQ(out.str(), "level 8, row 5, column 4: a floating bubble: not linked to the top row\n" +
                                 (folder / "8.png") + ": 1 problem\n");
    }
}

TEST(LevelCheckerTest, CommandPrintsTheProblemsAndSetsTheExitStatus) {
    test::ScratchFolder folder;
    const std::string good(107, ',');
    AtomicFile::Write(folder / "good.txt", "R" + good + "\nB" + good + "\n");
    // The second line has one comma before its R and 106 after it, so it is a full level with the
    // bubble in column 1. Only the third line, with 2 codes, is wrong.
    AtomicFile::Write(folder / "bad.txt", "R" + good + "\n,R" + good.substr(1) + "\nR,B\n");
    {
        std::ostringstream out;
        EXPECT_EQ(LevelChecker::RunCommand(folder / "good.txt", out, GameColorMappings()), 0);
        EXPECT_EQ(out.str(), "2 levels OK\n");
    }
    {
        std::ostringstream out;
        EXPECT_EQ(LevelChecker::RunCommand(folder / "bad.txt", out, GameColorMappings()), 1);
        EXPECT_THAT(out.str(), HasSubstr("level 3: 2 codes where the board has 108 cells (12 x 9)\n"));
        EXPECT_THAT(out.str(), HasSubstr("bad.txt: 1 problem\n"));
        EXPECT_THAT(out.str(), Not(HasSubstr("level 2")));
    }
    {
        // A hostile code reaches the terminal escaped and cut, on one short line.
        AtomicFile::Write(folder / "hostile.txt", "\x1b]0;owned\x07" + std::string(1'000'000, 'Q') + good);
        std::ostringstream out;
        EXPECT_EQ(LevelChecker::RunCommand(folder / "hostile.txt", out, GameColorMappings()), 1);
        EXPECT_THAT(out.str(), HasSubstr("level 1, row 0, column 0: unknown code '\\x1b]0;owned\\x07QQQ"));
        // The length is that of the raw code: 10 bytes of escape sequence plus 1,000,000 letters,
        // not the longer escaped form.
        EXPECT_THAT(out.str(), HasSubstr("... (1000010 bytes)'\n"));
        EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
        EXPECT_LT(out.str().size(), 300u);
    }
    {
        std::ostringstream out;
        // A file that can't be read sets the same exit status as a bad level and is named in the
        // report.
        EXPECT_EQ(LevelChecker::RunCommand(folder / "missing.txt", out, GameColorMappings()), 1);
        EXPECT_THAT(out.str(), HasSubstr("missing.txt: cannot be read"));
    }
}

}  // namespace
}  // namespace zd

namespace zd {
namespace {

// PNG stores its integers with the high byte first: 8192 is 0x2000 and becomes 00 00 20 00.
void PutBigEndian(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// The CRC-32 that ends each PNG chunk, worked out bit by bit. The factor 0u - (crc & 1u) is all
// ones when the low bit is set and zero otherwise, so the polynomial is applied only for a set
// bit.
uint32_t Crc(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Whatever a file holds, its report is a few hundred lines at most and names what is wrong; a
// picture far larger than the board is judged by its header alone.
TEST(LevelCheckerTest, CommandReportsAnyFileInBoundedLines) {
    test::ScratchFolder folder;
    std::vector<std::string> rows(12, ".........");
    rows[0] = "RRYYGGBBP";
    const std::vector<uint8_t> level = Picture(rows).EncodePng();
    std::vector<uint8_t> huge = level;  // the same picture claiming 8192 x 8192 pixels
    // Width and height sit at bytes 16 and 20, after the 8-byte signature and the header chunk's
    // length and type. The checksum at byte 29 covers the type and 13 data bytes, 17 from byte 12,
    // so it must be computed after both sizes are written.
    PutBigEndian(&huge[16], 8192);
    PutBigEndian(&huge[20], 8192);
    PutBigEndian(&huge[29], Crc(&huge[12], 17));
    AtomicFile::Write(folder / "5.png", huge);
    // The closing chunk takes 12 bytes, so losing 30 also cuts into what precedes it, while the
    // header stays whole.
    AtomicFile::Write(folder / "6.png", std::span(level).first(level.size() - 30));
    // Each of the 1000 empty lines is a level with two problems. Of those 2000, 300 are shown and
    // 1700 only counted; those two closing lines are the + 2 in the expected count.
    AtomicFile::Write(folder / "empty-lines.txt", std::string(1000, '\n'));
    // The name decides how a file is read: catalogue text under .png is refused as a picture, and
    // upper case .PNG is treated alike.
    AtomicFile::Write(folder / "levels.png", "R,B,G\n");
    AtomicFile::Write(folder / "7.PNG", "");
    // Wider than any picture that is decoded: one line for its size, none per pixel.
    Image wide(300, 12);
    // y = 11 is the top row of 12, so all 300 pixels would be unknown colours if the cells were
    // checked.
    for (int x = 0; x < 300; ++x) wide.SetPixel(x, 11, {1, 2, 3, 255});
    AtomicFile::Write(folder / "8.png", wide.EncodePng());

    struct Case {
        std::string file;
        std::vector<std::string> lines;  // the first lines, then the last ones
        size_t count;
    } cases[] = {
        {"5.png",
         {"level 5: a picture of 8192 x 8192 pixels where the board has 9 columns and 12 rows",
          folder / "5.png" + ": 1 problem"},
         2},
        {"6.png", {folder / "6.png" + ": not a readable PNG picture ("}, 1},
        {"empty-lines.txt",
         {"level 1: 1 code where the board has 108 cells (12 x 9)", "level 1: no bubbles",
          folder / "empty-lines.txt" + ": 1700 more problems not shown",
          folder / "empty-lines.txt" + ": 2000 problems"},
         LevelChecker::kMaxShownProblems + 2},
        {"levels.png", {folder / "levels.png" + ": not a PNG picture"}, 1},
        {"7.PNG", {folder / "7.PNG" + ": not a PNG picture"}, 1},
        {"8.png",
         {"level 8: a picture of 300 x 12 pixels where the board has 9 columns and 12 rows",
          folder / "8.png" + ": 1 problem"},
         2},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        EXPECT_EQ(LevelChecker::RunCommand(folder / c.file, out, GameColorMappings()), 1) << c.file;
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        EXPECT_EQ(lines.size(), c.count) << c.file << "\n" << out.str().substr(0, 2000);
        const size_t head = std::min<size_t>(c.lines.size(), 2);
        for (size_t k = 0; k < c.lines.size() && k < lines.size(); ++k) {
            // The first two expectations are matched from the top and the rest from the bottom.
            // With four expected lines, k = 2 looks at the last but one and k = 3 at the last,
            // however many lines lie between.
            const std::string& line = k < head ? lines[k] : lines[lines.size() - (c.lines.size() - k)];
            // Only the start is compared, so the decoder's own words after "(" may vary.
            EXPECT_TRUE(line.starts_with(c.lines[k])) << c.file << ": " << line;
        }
    }
}

}  // namespace
}  // namespace zd

/*
 * Validates levels given as catalogue text or as PNG pictures and hands each fault, as a Problem,
 * straight to a sink; the overloads that return a vector only collect what the sink ones report.
 * Text is cut line by line into codes, while a picture is first translated pixel by pixel into the
 * same codes, so both end in the four-argument CheckLevel, which holds the board's rules.
 * RunCommand picks the shipped catalogue or the named files, prints through a ProblemPrinter and
 * folds the file reports into an exit code. Checking changes no state of the checker.
 */
#include "levels/LevelChecker.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>

#include "grid/HoneycombGrid.h"
#include "levels/LevelImage.h"
#include "platform/AtomicFile.h"
#include "platform/Resources.h"

namespace zd {
namespace {

bool NamedAsPicture(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    // Lower-cased so that "7.PNG" counts too. The cast matters: std::tolower is undefined for
    // negative char values other than EOF.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".png";
}

// The level a picture stands for: its name "N.png", else 1.
int LevelOfPicture(const std::string& path) {
    const std::string stem = std::filesystem::path(path).stem().string();
    int n = 0;
    const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), n);
    // The number must fill the whole stem and be positive: "12.png" gives 12, while "12b.png",
    // "0.png", "-3.png" and a number too large for int all give 1.
    return error == std::errc() && end == stem.data() + stem.size() && n > 0 ? n : 1;
}

std::string Hex(Color32 c) {
    // Exactly '#', four pairs of hex digits and the terminating zero: channels 255, 128, 0, 255
    // give "#ff8000ff".
    char text[10];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
    return text;
}

}  // namespace

// A negative size becomes 0, since the later casts to size_t would turn it into a huge cell count.
LevelChecker::LevelChecker(ColorMappingsPtr table, int rows, int columns)
    : table(std::move(table)), rows(rows > 0 ? rows : 0), columns(columns > 0 ? columns : 0) {}

std::vector<LevelChecker::Problem> LevelChecker::Check(std::string_view catalogueText) const {
    std::vector<Problem> problems;
    Check(catalogueText, [&](const Problem& problem) { problems.push_back(problem); });
    return problems;
}

size_t LevelChecker::Check(std::string_view catalogueText, const ProblemSink& onProblem) const {
    // One line at a time: a text of millions of lines holds one line's codes, no more.
    const std::string_view text = CatalogueText::WithoutByteOrderMark(catalogueText);
    const size_t cells = static_cast<size_t>(rows) * static_cast<size_t>(columns);
    size_t levels = 0;
    std::string_view line;
    for (size_t pos = 0; CatalogueText::NextLine(text, pos, line);) {
        ++levels;
        size_t total = 0;
        // `codes` is capped at the board's cells while `total` counts the whole line, so an
        // overlong line is reported with its true length without being stored.
        const LevelCodes codes = CatalogueText::CutCodes(CatalogueText::CleanLine(line), cells, total);
        // The count is a size_t but a Problem's level is an int, so numbers past INT_MAX stay at
        // INT_MAX.
        CheckLevel(static_cast<int>(std::min<size_t>(levels, INT_MAX)), codes, total, onProblem);
    }
    // Level 0 makes Describe print "catalogue: no levels" instead of naming a level.
    if (levels == 0) onProblem({0, -1, -1, "no levels"});
    return levels;
}

std::vector<LevelChecker::Problem> LevelChecker::CheckLevel(int levelNumber, const LevelCodes& codes) const {
    std::vector<Problem> problems;
    // The size of `codes` is taken as the line's length, so the caller must pass the uncut line;
    // otherwise surplus codes go unnoticed.
    CheckLevel(levelNumber, codes, codes.size(),
               [&](const Problem& problem) { problems.push_back(problem); });
    return problems;
}

// Works in stages: the number of codes, each code by itself, whether any bubble is left, and last
// the bottom row and the links to the top, which need a filled grid. A wrong count does not stop
// the later stages, so one run shows as much as possible.
void LevelChecker::CheckLevel(int levelNumber, const LevelCodes& codes, size_t totalCodes,
                              const ProblemSink& onProblem) const {
    const size_t cells = static_cast<size_t>(rows) * static_cast<size_t>(columns);
    // On a 12 x 9 board a line of 107 codes reports "107 codes where the board has 108 cells (12 x
    // 9)"; the missing last cell, row 11, column 8, then counts as empty.
    if (totalCodes != cells)
        onProblem({levelNumber, -1, -1,
                   std::to_string(totalCodes) + (totalCodes == 1 ? " code" : " codes") +
                       " where the board has " + std::to_string(cells) + " cells (" + std::to_string(rows) +
                       " x " + std::to_string(columns) + ")"});

    // Unknown codes are reported and count as empty. Levels start with row 0 unshifted.
    std::vector<int> types(cells, -1);
    bool anyBubble = false;
    // Both bounds are needed: a short line has fewer codes than cells, and a caller may pass more
    // codes than `types` has room for. With no cells the body never runs, so the division by
    // `columns` below cannot meet a zero.
    for (size_t k = 0; k < cells && k < codes.size(); ++k) {
        if (codes[k].empty()) continue;
        int type = -1;
        // The first entry with this sprite wins. Without a table each non-empty code is unknown.
        if (table)
            for (const ColorToBubbleType& entry : table->mappings)
                if (entry.sprite == codes[k]) {
                    type = entry.bubbleType;
                    break;
                }
        // Codes run row by row from the top left: with 9 columns, k = 22 is row 2, column 4.
        const int r = static_cast<int>(k / static_cast<size_t>(columns));
        const int c = static_cast<int>(k % static_cast<size_t>(columns));
        // The cell keeps its -1 and does not count as a bubble, so a level made only of unknown
        // codes also gets "no bubbles".
        if (type < 0) {
            onProblem({levelNumber, r, c, "unknown code '" + CatalogueText::Printable(codes[k]) + "'"});
            continue;
        }
        types[k] = type;
        anyBubble = true;
    }
    if (!anyBubble) {
        onProblem({levelNumber, -1, -1, "no bubbles"});
        return;
    }
    // Unknown codes leave gaps in the grid, so a bubble that hangs only from such a cell is
    // reported as floating too.
    HoneycombGrid grid(rows, columns);
    for (size_t k = 0; k < cells; ++k)
        if (types[k] >= 0)
            grid.SetType({static_cast<int>(k / static_cast<size_t>(columns)),
                          static_cast<int>(k % static_cast<size_t>(columns))},
                         types[k]);
    if (rows > 0)
        for (int c = 0; c < columns; ++c)
            if (IsBubble(grid.Type({rows - 1, c})))
                onProblem({levelNumber, rows - 1, c, "a bubble in the bottom row loses the game at once"});

    // What hangs from nothing would fall at the first burst; reported row by row.
    std::vector<bool> floating(cells, false);
    for (const Index2D cell : grid.FindFloatingGroups().Cells())
        floating[static_cast<size_t>(cell.i) * columns + cell.j] = true;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (floating[static_cast<size_t>(r) * columns + c])
                onProblem({levelNumber, r, c, "a floating bubble: not linked to the top row"});
}

// Shared by CheckPicture and by CheckFile, which reports a picture too large to decode from its
// header size alone.
LevelChecker::Problem LevelChecker::SizeProblem(int levelNumber, int width, int height) const {
    return {levelNumber, -1, -1,
            "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels where the board has " + std::to_string(columns) + " columns and " +
                std::to_string(rows) + " rows"};
}

std::vector<LevelChecker::Problem> LevelChecker::CheckPicture(int levelNumber, const Image& picture) const {
    std::vector<Problem> problems;
    CheckPicture(levelNumber, picture, [&](const Problem& problem) { problems.push_back(problem); });
    return problems;
}

void LevelChecker::CheckPicture(int levelNumber, const Image& picture, const ProblemSink& onProblem) const {
    // A wrong size does not end the check yet: the pixels are still searched for unknown colours,
    // wherever they lie in the picture.
    const bool wrongSize = picture.Width() != columns || picture.Height() != rows;
    if (wrongSize) onProblem(SizeProblem(levelNumber, picture.Width(), picture.Height()));
    // Each pixel as its colour's code, so the catalogue's checks apply unchanged.
    LevelCodes codes;
    for (int r = 0; r < picture.Height(); ++r)
        for (int c = 0; c < picture.Width(); ++c) {
            // Image counts y upwards while rows count down from the top: in a picture 12 high, row
            // 0 reads y = 11 and row 11 reads y = 0.
            const Color32 pixel = picture.GetPixel(c, picture.Height() - 1 - r);
            std::string code;
            // The default pixel is an empty cell and needs no table entry. An unknown pixel also
            // leaves `code` empty, so CheckLevel does not report it a second time.
            bool known = pixel == Color32{};
            if (table)
                for (const ColorToBubbleType& entry : table->mappings)
                    if (LevelImage::ColorsMatch(Color::FromBytes(pixel.r, pixel.g, pixel.b, pixel.a),
                                                entry.color)) {
                        code = entry.sprite;
                        known = true;
                        break;
                    }
            if (!known) onProblem({levelNumber, r, c, "unknown colour " + Hex(pixel)});
            if (r < rows && c < columns) codes.push_back(code);
        }
    // CheckLevel finds cells by counting codes with the board's width. In a picture 8 wide, the
    // first pixel of row 1 would be taken for row 0, column 8, so the cell rules run only at the
    // right size.
    if (wrongSize) return;
    CheckLevel(levelNumber, codes, codes.size(), onProblem);
}

std::string LevelChecker::Describe(const Problem& problem) {
    std::string where = problem.level > 0 ? "level " + std::to_string(problem.level) : "catalogue";
    // The row alone decides whether a cell is named, so a Problem with a row must set its column
    // as well.
    if (problem.row >= 0)
        where += ", row " + std::to_string(problem.row) + ", column " + std::to_string(problem.column);
    return where + ": " + problem.message;
}

namespace {

// Prints problem lines as they come, up to a bound, and counts them all.
class ProblemPrinter {
  public:
    ProblemPrinter(std::ostream& out, size_t maxShown) : out(out), maxShown(maxShown) {}
    void operator()(const LevelChecker::Problem& problem) {
        // The counter goes up for unprinted problems too, as Finish needs the full number. With a
        // bound of 300 and 301 problems, 300 lines appear, then 1 is given as not shown and 301 as
        // the total.
        if (count++ < maxShown) out << LevelChecker::Describe(problem) << '\n';
    }
    // The closing lines for `source`; the number of problems.
    size_t Finish(const std::string& source) {
        if (count > maxShown) out << source << ": " << count - maxShown << " more problems not shown\n";
        if (count > 0) out << source << ": " << count << (count == 1 ? " problem\n" : " problems\n");
        return count;
    }

  private:
    std::ostream& out;
    size_t maxShown;
    size_t count = 0;
};

}  // namespace

LevelChecker::FileReport LevelChecker::Report(const std::string& source, std::string_view text,
                                              std::ostream& out) const {
    ProblemPrinter printer(out, kMaxShownProblems);
    FileReport report;
    // ProblemSink is a std::function, which copies what it is given. Without std::ref the copy
    // would do the counting and Finish would find 0 here.
    report.levels = Check(text, std::ref(printer));
    report.problems = printer.Finish(source);
    return report;
}

LevelChecker::FileReport LevelChecker::CheckFile(const std::string& path, std::ostream& out) const {
    FileReport report;
    const AtomicFile::ReadResult file = AtomicFile::Load(path);
    if (file.status != AtomicFile::ReadResult::Status::OK) {
        out << path << ": cannot be read" << (file.error.empty() ? "" : " (" + file.error + ")") << '\n';
        report.unusable = true;
        return report;
    }
    // A view into `file`, which must stay alive until the checks below are done.
    const std::span<const uint8_t> bytes = file.bytes;
    // Either sign is enough: a PNG under another name is checked as a picture, and a file named
    // ".png" with other content is reported as unusable instead of being read as text.
    if (!NamedAsPicture(path) && !Image::IsPng(bytes))
        return Report(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), out);

    // A picture: its size is read first, and only a picture near the board's size is decoded.
    std::string error;
    const std::optional<Image::Size> size = Image::ReadPngSize(bytes, &error);
    const bool decodable = size && size->width <= kMaxPictureSide && size->height <= kMaxPictureSide;
    std::optional<Image> picture;
    if (decodable) picture = Image::DecodePng(bytes, kMaxPictureSide, &error);
    // Unusable means no readable size, or a failed decode of a picture within the limit. An
    // oversized picture was never decoded and is an ordinary problem: one of 300 x 10 pixels gets
    // only the size line.
    if (!size || (decodable && !picture)) {
        out << path << ": " << (Image::IsPng(bytes) ? "not a readable PNG picture (" + error + ")" : error)
            << '\n';
        report.unusable = true;
        return report;
    }
    const int level = LevelOfPicture(path);
    ProblemPrinter printer(out, kMaxShownProblems);
    if (picture)
        CheckPicture(level, *picture, std::ref(printer));
    else
        printer(SizeProblem(level, size->width, size->height));
    report.levels = 1;
    report.problems = printer.Finish(path);
    return report;
}

int LevelChecker::RunCommand(const std::string& fileOrEmpty, std::ostream& out, ColorMappingsPtr table,
                             const std::string& exeDir) {
    std::vector<std::string> files;
    // An empty name leaves the list empty, which selects the shipped catalogue in the other
    // overload.
    if (!fileOrEmpty.empty()) files.push_back(fileOrEmpty);
    return RunCommand(files, out, std::move(table), exeDir);
}

int LevelChecker::RunCommand(const std::vector<std::string>& files, std::ostream& out, ColorMappingsPtr table,
                             const std::string& exeDir) {
    const LevelChecker checker(std::move(table));
    size_t levels = 0;
    bool anyProblem = false;
    // Adds up one file's report; a single bad file decides the exit code, but the remaining files
    // are still checked.
    const auto count = [&](const FileReport& report) {
        levels += report.levels;
        anyProblem = anyProblem || report.unusable || report.problems > 0;
    };
    if (files.empty()) {
        const Resources resources(Resources::FindRoot(exeDir));
        const std::string source = resources.Root() + "/Data/Levels/levels.txt";
        const std::optional<std::string> text = resources.LoadText("Data/Levels/levels");
        if (!text) {
            out << source << ": cannot be read\n";
            return 1;
        }
        count(checker.Report(source, *text, out));
    }
    for (const std::string& file : files) count(checker.CheckFile(file, out));
    if (anyProblem) return 1;
    out << levels << (levels == 1 ? " level OK\n" : " levels OK\n");
    return 0;
}

}  // namespace zd

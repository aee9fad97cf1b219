/*
 * Checks levels from catalogue text or from pictures and reports what it finds as a list of
 * problems. Check splits the text and hands each line to CheckLevel; CheckPicture first translates
 * pixels into codes and then uses CheckLevel too, so both forms obey the same rules. RunCommand
 * picks the source, prints the problems through Describe and turns the outcome into an exit code.
 * A checker keeps only its table and board size, and checking changes neither.
 */
#include "levels/LevelChecker.h"

#include <algorithm>
#include <charconv>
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

// Files are told apart by content, not by name. The size test comes first because std::equal would
// otherwise read past the end of a short file.
bool IsPng(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= sizeof kSignature &&
           std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

// The level a picture stands for: its name "N.png", else 1.
int LevelOfPicture(const std::string& path) {
    // The whole stem must be a positive number: "12.png" is level 12, while "12a.png", "0.png",
    // "-3.png" and a number too large for int all give 1.
    const std::string stem = std::filesystem::path(path).stem().string();
    int n = 0;
    const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), n);
    return error == std::errc() && end == stem.data() + stem.size() && n > 0 ? n : 1;
}

std::string Hex(Color32 c) {
    // Nine characters, # and eight hex digits, plus the closing NUL.
    char text[10];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
    return text;
}

}  // namespace

// Negative sizes become 0, so the casts to size_t in the checks cannot wrap to huge values.
LevelChecker::LevelChecker(ColorMappingsPtr table, int rows, int columns)
    : table(std::move(table)), rows(rows > 0 ? rows : 0), columns(columns > 0 ? columns : 0) {}

std::vector<LevelChecker::Problem> LevelChecker::Check(std::string_view catalogueText) const {
    const std::vector<LevelCodes> levels = CatalogueText::Read(catalogueText);
    std::vector<Problem> problems;
    // Level 0 stands for the whole catalogue. Only text with no line at all gets here; a single
    // blank line already counts as level 1.
    if (levels.empty()) problems.push_back({0, -1, -1, "no levels"});
    for (size_t n = 0; n < levels.size(); ++n) {
        std::vector<Problem> found = CheckLevel(static_cast<int>(n + 1), levels[n]);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

std::vector<LevelChecker::Problem> LevelChecker::CheckLevel(int levelNumber, const LevelCodes& codes) const {
    std::vector<Problem> problems;
    const size_t cells = static_cast<size_t>(rows) * static_cast<size_t>(columns);
    // A wrong count does not end the check: the codes that fit are still examined, missing ones
    // count as empty and extra ones are passed over.
    if (codes.size() != cells)
        problems.push_back({levelNumber, -1, -1,
                            std::to_string(codes.size()) + " codes where the board has " +
                                std::to_string(cells) + " cells (" + std::to_string(rows) + " x " +
                                std::to_string(columns) + ")"});

    // Unknown codes are reported and count as empty. Levels start with row 0 unshifted.
    HoneycombGrid grid(rows, columns);
    bool anyBubble = false;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const size_t k = static_cast<size_t>(r) * columns + c;
            if (k >= codes.size() || codes[k].empty()) continue;
            int type = -1;
            if (table)
                for (const ColorToBubbleType& entry : table->mappings)
                    if (entry.sprite == codes[k]) {
                        type = entry.bubbleType;
                        break;
                    }
            // Without a table every code that is not empty ends up here.
            if (type < 0) {
                problems.push_back(
                    {levelNumber, r, c, "unknown code '" + CatalogueText::Printable(codes[k]) + "'"});
                continue;
            }
            grid.SetType({r, c}, type);
            anyBubble = true;
        }
    }
    // An empty grid has nothing for the bottom row and floating checks to find.
    if (!anyBubble) {
        problems.push_back({levelNumber, -1, -1, "no bubbles"});
        return problems;
    }
    if (rows > 0)
        for (int c = 0; c < columns; ++c)
            if (IsBubble(grid.Type({rows - 1, c})))
                problems.push_back(
                    {levelNumber, rows - 1, c, "a bubble in the bottom row loses the game at once"});

    // What hangs from nothing would fall at the first burst; reported row by row.
    std::vector<bool> floating(static_cast<size_t>(rows) * static_cast<size_t>(columns), false);
    // The cells are marked first and reported afterwards, so the output runs row by row whatever
    // order the groups come in. With 9 columns, row 4, column 5 is flag 41.
    for (const Index2D cell : grid.FindFloatingGroups().Cells())
        floating[static_cast<size_t>(cell.i) * columns + cell.j] = true;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (floating[static_cast<size_t>(r) * columns + c])
                problems.push_back({levelNumber, r, c, "a floating bubble: not linked to the top row"});
    return problems;
}

std::vector<LevelChecker::Problem> LevelChecker::CheckPicture(int levelNumber, const Image& picture) const {
    std::vector<Problem> problems;
    if (picture.Width() != columns || picture.Height() != rows)
        problems.push_back({levelNumber, -1, -1,
                            "a picture of " + std::to_string(picture.Width()) + " x " +
                                std::to_string(picture.Height()) + " pixels where the board has " +
                                std::to_string(columns) + " columns and " + std::to_string(rows) + " rows"});
    // Each pixel as its colour's code, so the catalogue's checks apply unchanged.
    LevelCodes codes;
    for (int r = 0; r < picture.Height(); ++r)
        for (int c = 0; c < picture.Width(); ++c) {
            // Level rows count from the top, the picture's y from the bottom: in a picture 12
            // pixels high, row 0 reads y 11.
            const Color32 pixel = picture.GetPixel(c, picture.Height() - 1 - r);
            std::string code;
            bool known = pixel == Color32{};
            if (table)
                for (const ColorToBubbleType& entry : table->mappings)
                    if (LevelImage::ColorsMatch(Color::FromBytes(pixel.r, pixel.g, pixel.b, pixel.a),
                                                entry.color)) {
                        code = entry.sprite;
                        known = true;
                        break;
                    }
            // The code stays empty, so CheckLevel does not report this cell again, though bubbles
            // that hung from it may now show up as floating.
            if (!known) problems.push_back({levelNumber, r, c, "unknown colour " + Hex(pixel)});
            if (r < rows && c < columns) codes.push_back(code);
        }
    // Codes from a picture of another size would land in the wrong cells: with 8 pixels a row on a
    // board of 9 columns, the first pixel of row 1 would become row 0, column 8. Unknown colours
    // alone do not stop the check.
    if (!problems.empty() && (picture.Width() != columns || picture.Height() != rows)) return problems;
    std::vector<Problem> found = CheckLevel(levelNumber, codes);
    problems.insert(problems.end(), found.begin(), found.end());
    return problems;
}

std::string LevelChecker::Describe(const Problem& problem) {
    std::string where = problem.level > 0 ? "level " + std::to_string(problem.level) : "catalogue";
    if (problem.row >= 0)
        where += ", row " + std::to_string(problem.row) + ", column " + std::to_string(problem.column);
    return where + ": " + problem.message;
}

// An empty name gives an empty list, which the other overload takes as the shipped catalogue.
int LevelChecker::RunCommand(const std::string& fileOrEmpty, std::ostream& out, ColorMappingsPtr table,
                             const std::string& exeDir) {
    std::vector<std::string> files;
    if (!fileOrEmpty.empty()) files.push_back(fileOrEmpty);
    return RunCommand(files, out, std::move(table), exeDir);
}

int LevelChecker::RunCommand(const std::vector<std::string>& files, std::ostream& out, ColorMappingsPtr table,
                             const std::string& exeDir) {
    // The command uses the constructor's default board of 12 rows and 9 columns.
    const LevelChecker checker(std::move(table));
    size_t levels = 0;
    bool anyProblem = false;
    // Prints nothing for a source without problems; otherwise it adds a total and sets anyProblem,
    // which decides the exit code.
    const auto report = [&](const std::string& source, const std::vector<Problem>& problems) {
        for (const Problem& problem : problems) out << Describe(problem) << '\n';
        if (problems.empty()) return;
        anyProblem = true;
        out << source << ": " << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
    };
    if (files.empty()) {
        const Resources resources(Resources::FindRoot(exeDir));
        // This path is only for messages; LoadText takes the name relative to the root and without
        // its extension.
        const std::string source = resources.Root() + "/Data/Levels/levels.txt";
        const std::optional<std::string> text = resources.LoadText("Data/Levels/levels");
        if (!text) {
            out << source << ": cannot be read\n";
            return 1;
        }
        report(source, checker.Check(*text));
        // Check returns problems only, so the text is read again to count its levels.
        levels = CatalogueText::Read(*text).size();
    }
    for (const std::string& file : files) {
        const std::optional<std::vector<uint8_t>> bytes = AtomicFile::Read(file);
        // A bad file is noted and the loop goes on, so one run reports on every file given.
        if (!bytes) {
            out << file << ": cannot be read\n";
            anyProblem = true;
            continue;
        }
        if (IsPng(*bytes)) {
            const std::optional<Image> picture = Image::DecodePng(*bytes);
            if (!picture) {
                out << file << ": not a readable PNG picture\n";
                anyProblem = true;
                continue;
            }
            report(file, checker.CheckPicture(LevelOfPicture(file), *picture));
            ++levels;
            continue;
        }
        const std::string text(bytes->begin(), bytes->end());
        report(file, checker.Check(text));
        levels += CatalogueText::Read(text).size();
    }
    // The count of good levels is printed only when no source had a problem.
    if (anyProblem) return 1;
    out << levels << (levels == 1 ? " level OK\n" : " levels OK\n");
    return 0;
}

}  // namespace zd

#include "levels/LevelChecker.h"

#include <optional>
#include <ostream>

#include "grid/HoneycombGrid.h"
#include "platform/AtomicFile.h"
#include "platform/Resources.h"

namespace zd {

LevelChecker::LevelChecker(ColorMappingsPtr table, int rows, int columns)
    : table(std::move(table)), rows(rows > 0 ? rows : 0), columns(columns > 0 ? columns : 0) {}

std::vector<LevelChecker::Problem> LevelChecker::Check(std::string_view catalogueText) const {
    const std::vector<LevelCodes> levels = CatalogueText::Read(catalogueText);
    std::vector<Problem> problems;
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
            if (type < 0) {
                problems.push_back(
                    {levelNumber, r, c, "unknown code '" + CatalogueText::Printable(codes[k]) + "'"});
                continue;
            }
            grid.SetType({r, c}, type);
            anyBubble = true;
        }
    }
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
    for (const Index2D cell : grid.FindFloatingGroups().Cells())
        floating[static_cast<size_t>(cell.i) * columns + cell.j] = true;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (floating[static_cast<size_t>(r) * columns + c])
                problems.push_back({levelNumber, r, c, "a floating bubble: not linked to the top row"});
    return problems;
}

std::string LevelChecker::Describe(const Problem& problem) {
    std::string where = problem.level > 0 ? "level " + std::to_string(problem.level) : "catalogue";
    if (problem.row >= 0)
        where += ", row " + std::to_string(problem.row) + ", column " + std::to_string(problem.column);
    return where + ": " + problem.message;
}

int LevelChecker::RunCommand(const std::string& fileOrEmpty, std::ostream& out, ColorMappingsPtr table,
                             const std::string& exeDir) {
    std::optional<std::string> text;
    std::string source = fileOrEmpty;
    if (fileOrEmpty.empty()) {
        const Resources resources(Resources::FindRoot(exeDir));
        source = resources.Root() + "/Data/Levels/levels.txt";
        text = resources.LoadText("Data/Levels/levels");
    } else if (std::optional<std::vector<uint8_t>> bytes = AtomicFile::Read(fileOrEmpty)) {
        text.emplace(bytes->begin(), bytes->end());
    }
    if (!text) {
        out << source << ": cannot be read\n";
        return 1;
    }
    const std::vector<Problem> problems = LevelChecker(std::move(table)).Check(*text);
    for (const Problem& problem : problems) out << Describe(problem) << '\n';
    if (!problems.empty()) {
        out << source << ": " << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
        return 1;
    }
    out << CatalogueText::Read(*text).size() << " levels OK\n";
    return 0;
}

}  // namespace zd

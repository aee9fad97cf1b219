/*
 * Fetches the catalogue text from the packaged resources and turns one line's codes into a grid of
 * bubble types. Decode looks each code up through TypeOfCode and writes -1 for a cell without a
 * known code, so a bad line still gives a full grid. It does not check its size arguments:
 * SizeAllowed has to come first, because a negative count would become huge in the casts and
 * reserves.
 */
#include "levels/CatalogueLevels.h"

#include <cstdint>

#include "levels/CatalogueText.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"

namespace zd {
namespace {

// 1,048,576 cells: 1024 x 1024 still passes, 1024 x 1025 does not.
constexpr int64_t MAX_CELLS = 1 << 20;

}  // namespace

std::optional<std::string> CatalogueLevels::LoadText(const Runtime& runtime, std::string_view folder) {
    const Resources* resources = runtime.GetService<Resources>();
    if (!resources) {
        Log::Error("LevelLoader: no packaged resources; the level catalogue cannot be read");
        return std::nullopt;
    }
    return resources->LoadText(std::string(folder) + "/levels");
}

bool CatalogueLevels::SizeAllowed(int rows, int columns) {
    // The product is taken in 64 bits, since 65536 x 65536 would overflow an int. Zero rows or
    // columns pass.
    if (rows >= 0 && columns >= 0 && static_cast<int64_t>(rows) * columns <= MAX_CELLS) return true;
    Log::Error("LevelLoader: refusing a level size of " + std::to_string(rows) + " x " +
               std::to_string(columns));
    return false;
}

int CatalogueLevels::TypeOfCode(std::string_view code, const std::vector<ColorToBubbleType>& table) {
    for (const ColorToBubbleType& entry : table)
        if (entry.sprite == code) return entry.bubbleType;
    return -1;
}

LevelGrid CatalogueLevels::Decode(const LevelCodes& codes, int levelNumber, int rows, int columns,
                                  const std::vector<ColorToBubbleType>& table) {
    const std::string level = "Level " + std::to_string(levelNumber);
    const size_t cells = static_cast<size_t>(rows) * static_cast<size_t>(columns);
    if (codes.size() < cells)
        Log::Error(level + ": " + std::to_string(codes.size()) + " codes for " + std::to_string(cells) +
                   " cells; the missing cells are left empty");
    else if (codes.size() > cells)
        Log::Error(level + ": " + std::to_string(codes.size()) + " codes for " + std::to_string(cells) +
                   " cells; the codes after cell " + std::to_string(cells) + " are ignored");

    LevelGrid grid;
    grid.reserve(rows);
    size_t k = 0;
    for (int r = 0; r < rows; ++r) {
        std::vector<int>& row = grid.emplace_back();
        row.reserve(columns);
        // k steps in the loop header so that the continue below advances it too; with 9 columns,
        // row 2, column 3 takes code 21.
        for (int c = 0; c < columns; ++c, ++k) {
            if (k >= codes.size()) {
                row.push_back(-1);
                continue;
            }
            const std::string& code = codes[k];
            const int type = TypeOfCode(code, table);
            // An empty code is the ordinary way to write an empty cell, so it is not logged.
            if (type == -1 && !code.empty())
                Log::Error(level + ": unknown code '" + CatalogueText::Printable(code) + "' at row " +
                           std::to_string(r) + ", column " + std::to_string(c) + "; the cell is left empty");
            row.push_back(type);
        }
    }
    return grid;
}

}  // namespace zd

#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/LevelGrid.h"
#include "levels/CatalogueText.h"
#include "levels/ColorToBubbleType.h"

namespace zd {

class Runtime;

// The catalogue text as the game ships it: the packaged resource `folder` + "/levels", and the
// grids its lines decode to. Line n is level n, each line R x C codes filling the grid row by
// row; a code is the bubble type of the first colour table entry with that code, anything else
// an empty cell.
class CatalogueLevels {
  public:
    // The catalogue text; nothing when it or the packaged resources are missing (the latter
    // logged).
    static std::optional<std::string> LoadText(const Runtime& runtime, std::string_view folder);

    // Whether a level of rows x columns cells may be built: far more cells than any board has
    // are refused (logged) rather than allocated.
    static bool SizeAllowed(int rows, int columns);

    // The rows x columns grid of one line's codes. A malformed line never reads past its codes:
    // missing cells are empty, extra codes are ignored and unknown codes give empty cells, each
    // logged as an error naming the level.
    static LevelGrid Decode(const LevelCodes& codes, int levelNumber, int rows, int columns,
                            const std::vector<ColorToBubbleType>& table);

    // The bubble type of a code: the first entry with that code, else -1.
    static int TypeOfCode(std::string_view code, const std::vector<ColorToBubbleType>& table);
};

}  // namespace zd

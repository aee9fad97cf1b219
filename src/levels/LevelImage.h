#pragma once
#include <optional>
#include <vector>

#include "grid/LevelGrid.h"
#include "levels/ColorToBubbleType.h"
#include "platform/Color.h"
#include "platform/Image.h"

namespace zd {

// The picture form of a level, as the level editor saves it: one pixel per cell in the colour
// of the cell's type, grid row 0 at the top of the picture (y = height - 1 in Image's y-up
// coordinates), transparent black for an empty cell.
class LevelImage {
  public:
    // A picture of row-length x row-count pixels; nothing when the grid has no rows or its first
    // row is empty. A type without a table entry (-1 included) is transparent black; cells
    // missing from a short row are too, and cells beyond the first row's length are dropped
    // (both logged).
    static std::optional<Image> FromGrid(const LevelGrid& grid, const std::vector<ColorToBubbleType>& table);
    // The grid of height rows x width columns that a picture shows; nothing without a picture.
    // A pixel matches the first entry whose colour equals it in all four channels; other
    // pixels are empty cells.
    static std::optional<LevelGrid> ToGrid(const Image* image, const std::vector<ColorToBubbleType>& table);

    // Whether two colours are the same: squared distance of the four channels below 1e-10.
    static bool ColorsMatch(Color a, Color b);
};

}  // namespace zd

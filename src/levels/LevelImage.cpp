/*
 * Translates between a grid of bubble type numbers and a picture of one pixel per cell, with the
 * colour table as the dictionary both ways. FromGrid looks up a colour by type and ToGrid looks up
 * a type by colour; both take the first entry that fits and both turn the rows over, so a grid
 * survives the round trip when its types have distinct colours in the table.
 */
#include "levels/LevelImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/Log.h"

namespace zd {
namespace {

uint8_t ToByte(float channel) {
    // The clamp keeps the product within 0 to 255, so the cast cannot wrap; 0.5 gives 127.5, which
    // rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

Color32 ToColor32(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color ToColor(Color32 c) {
    return Color::FromBytes(c.r, c.g, c.b, c.a);
}

}  // namespace

std::optional<Image> LevelImage::FromGrid(const LevelGrid& grid,
                                          const std::vector<ColorToBubbleType>& table) {
    if (grid.empty() || grid.front().empty()) return std::nullopt;
    const size_t width = grid.front().size();
    // Tested on the unsigned sizes, before they are narrowed to int below.
    if (width > static_cast<size_t>(Image::kMaxDimension) ||
        grid.size() > static_cast<size_t>(Image::kMaxDimension)) {
        Log::Error("LevelLoader: a level of " + std::to_string(grid.size()) + " x " + std::to_string(width) +
                   " cells is too large for an image");
        return std::nullopt;
    }
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(grid.size());
    Image image(w, h);
    bool ragged = false;
    for (int r = 0; r < h; ++r) {
        const std::vector<int>& row = grid[r];
        ragged = ragged || row.size() != width;
        const int cells = std::min(w, static_cast<int>(row.size()));
        for (int x = 0; x < cells; ++x) {
            for (const ColorToBubbleType& entry : table) {
                if (entry.bubbleType != row[x]) continue;
                // Row 0 of 12 lands at y = 11, the top of the picture.
                image.SetPixel(x, h - 1 - r, ToColor32(entry.color));
                break;
            }
        }
    }
    if (ragged)
        Log::Error("LevelLoader: the rows of a level image are not all " + std::to_string(width) +
                   " cells long; missing cells are empty, extra ones dropped");
    return image;
}

std::optional<LevelGrid> LevelImage::ToGrid(const Image* image, const std::vector<ColorToBubbleType>& table) {
    if (!image) return std::nullopt;
    const int w = image->Width();
    const int h = image->Height();
    // Starts as all empty cells, so a pixel that matches no entry needs no further step.
    LevelGrid grid(h, std::vector<int>(w, -1));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color pixel = ToColor(image->GetPixel(x, y));
            for (const ColorToBubbleType& entry : table) {
                if (!ColorsMatch(pixel, entry.color)) continue;
                grid[h - 1 - y][x] = entry.bubbleType;
                break;
            }
        }
    }
    return grid;
}

bool LevelImage::ColorsMatch(Color a, Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // One byte step in a single channel is 1/255, about 1.5e-5 when squared, so neighbouring byte
    // colours stay distinct while float rounding is forgiven.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace zd

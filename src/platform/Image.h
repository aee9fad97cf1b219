#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Color.h"

namespace zd {

// An RGBA image of 8 bits per channel. Pixel coordinates count y up from the bottom row, as
// the world does; the stored rows run top-down, as PNG files and renderers expect.
class Image {
  public:
    // Larger images are refused when decoding (and when created), to bound memory.
    static constexpr int kMaxDimension = 8192;

    // Filled with transparent black. A size that is negative or above kMaxDimension is a
    // logged error and gives an empty (0 x 0) image.
    Image(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }

    // (0, 0) is the bottom-left pixel. Outside the image: get gives {0, 0, 0, 0}, set does nothing.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);

    // Top row first, RGBA, Width() * 4 bytes per row.
    const uint8_t* Pixels() const { return pixels.data(); }

    // An 8-bit RGBA PNG file; empty (with a logged error) for an empty image.
    std::vector<uint8_t> EncodePng() const;
    // Any common PNG (palette, grey, RGB, with or without alpha, 16-bit) as RGBA8. Damaged
    // data, and a picture wider or taller than `maxDimension`, are a logged error and nothing;
    // the size is known before any pixel memory is taken. `error`, if given, gets the reason.
    static std::optional<Image> DecodePng(std::span<const uint8_t> bytes, int maxDimension = kMaxDimension,
                                          std::string* error = nullptr);

    // Whether `bytes` begin as a PNG file does.
    static bool IsPng(std::span<const uint8_t> bytes);
    struct Size {
        int width = 0;
        int height = 0;
    };
    // The size a PNG file's header declares, read without decoding a pixel (any size up to
    // PNG's own limit); nothing for what is not a PNG picture, with the reason in `error`.
    static std::optional<Size> ReadPngSize(std::span<const uint8_t> bytes, std::string* error = nullptr);

  private:
    Image(int width, int height, std::vector<uint8_t> pixels);
    size_t Offset(int x, int y) const;

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

}  // namespace zd

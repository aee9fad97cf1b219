#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Texture.h"

namespace zd {

// An RGBA8 picture with premultiplied alpha that the procedural art is painted into, rows
// top-down like a Texture. Colours handed in are straight (not premultiplied) floats.
class ArtCanvas {
  public:
    ArtCanvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }

    // Replaces pixel (x, y) by `color` with its alpha scaled by `coverage`.
    void Set(int x, int y, Color color, float coverage) { Store(At(x, y), Pack(color, coverage)); }
    // Replaces the pixels x0..x1-1 of row y by one colour.
    void SetSpan(int y, int x0, int x1, Color color, float coverage);
    // Paints `color` over pixel (x, y) with `coverage` (0..1) times its alpha.
    void Blend(int x, int y, Color color, float coverage);
    // The premultiplied value of pixel (x, y).
    Color Get(int x, int y) const {
        const uint8_t* p = &pixels[At(x, y)];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }

    // A texture of the picture (premultiplied alpha, smooth filtering); the canvas is left empty.
    TexturePtr ToTexture(std::string name);
    // The picture's pixels; the canvas is left empty.
    std::vector<uint8_t> TakePixels() { return std::move(pixels); }

  private:
    struct Packed {
        uint8_t r, g, b, a;
    };
    size_t At(int x, int y) const { return (static_cast<size_t>(y) * width + x) * 4; }
    static uint8_t Byte(float v) { return static_cast<uint8_t>(v * 255.0f + 0.5f); }
    static Packed Pack(Color c, float coverage) {
        const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
        // Colour may not exceed alpha in premultiplied form, or filtering brightens edges.
        return {Byte(std::clamp(c.r * a, 0.0f, a)), Byte(std::clamp(c.g * a, 0.0f, a)),
                Byte(std::clamp(c.b * a, 0.0f, a)), Byte(a)};
    }
    void Store(size_t at, Packed p) {
        pixels[at] = p.r;
        pixels[at + 1] = p.g;
        pixels[at + 2] = p.b;
        pixels[at + 3] = p.a;
    }

    int width;
    int height;
    std::vector<uint8_t> pixels;
};

}  // namespace zd

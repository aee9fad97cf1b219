#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zd {

// RGBA8 pixels made by our own code (the game's art is procedural), drawn by the backend.
// Rows are stored top-down. `version` changes whenever the pixels change, so a backend knows
// when to upload again. A texture that knows how to paint its pixels again (SetPainter) may
// let them go while a renderer holds its own copy, and paints them anew when next asked for.
class Texture {
  public:
    Texture(std::string name, int width, int height);

    std::string name;
    int Width() const { return width; }
    int Height() const { return height; }
    // Painted again first if they were let go.
    const std::vector<uint8_t>& Pixels() const;
    // Replaces all pixels (width * height * 4 bytes, top-down rows); forgets the painter.
    void SetPixels(std::vector<uint8_t> rgba);
    // Paints exactly the pixels the texture holds now (width * height * 4 bytes).
    using Painter = std::function<std::vector<uint8_t>()>;
    void SetPainter(Painter paint) { painter = std::move(paint); }
    // Lets go of the pixels if a painter can make them again (for a renderer that has copied
    // them); false if they are kept.
    bool ReleasePixels() const;
    bool PixelsReleased() const { return released; }
    uint64_t Id() const { return id; }
    uint64_t Version() const { return version; }
    // Straight alpha by default; procedural art is often easier to make premultiplied.
    bool premultipliedAlpha = false;
    // Linear filtering when scaled (false: nearest, for pixel-exact level images).
    bool smooth = true;

  private:
    int width;
    int height;
    mutable std::vector<uint8_t> pixels;
    mutable bool released = false;
    Painter painter;
    uint64_t id;
    uint64_t version = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace zd

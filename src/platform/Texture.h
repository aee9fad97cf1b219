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
// let them go while a renderer holds its own copy, and paints them anew when next asked for;
// it can also be painted again at another pixel size (a window resized), while sprites go on
// measuring it in the size it was made at (its layout size).
class Texture {
  public:
    Texture(std::string name, int width, int height);

    std::string name;
    // The pixels' size.
    int Width() const { return width; }
    int Height() const { return height; }
    // The size sprites' rectangles are measured in: the size it was made at. Drawing maps it
    // onto the pixels.
    int LayoutWidth() const { return layoutWidth; }
    int LayoutHeight() const { return layoutHeight; }
    // Painted again first if they were let go.
    const std::vector<uint8_t>& Pixels() const;
    // Replaces all pixels (width * height * 4 bytes, top-down rows); forgets the painter.
    void SetPixels(std::vector<uint8_t> rgba);
    // Paints the texture's picture at a pixel size (width * height * 4 bytes); at the size it
    // holds now, exactly the pixels it holds.
    using Painter = std::function<std::vector<uint8_t>(int width, int height)>;
    void SetPainter(Painter paint) { painter = std::move(paint); }
    bool HasPainter() const { return static_cast<bool>(painter); }
    // Paints the picture again at another pixel size (the painter's); the layout size stays.
    // False without a painter or for a size out of 1..4096.
    bool Repaint(int pixelWidth, int pixelHeight);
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
    int layoutWidth;
    int layoutHeight;
    mutable std::vector<uint8_t> pixels;
    mutable bool released = false;
    Painter painter;
    uint64_t id;
    uint64_t version = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace zd

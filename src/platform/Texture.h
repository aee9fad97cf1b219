#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zd {

// RGBA8 pixels made by our own code (the game's art is procedural), drawn by the backend.
// Rows are stored top-down. `version` changes whenever the pixels change, so a backend knows
// when to upload again.
class Texture {
  public:
    Texture(std::string name, int width, int height);

    std::string name;
    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    // Replaces all pixels (width * height * 4 bytes, top-down rows).
    void SetPixels(std::vector<uint8_t> rgba);
    uint64_t Id() const { return id; }
    uint64_t Version() const { return version; }
    // Straight alpha by default; procedural art is often easier to make premultiplied.
    bool premultipliedAlpha = false;
    // Linear filtering when scaled (false: nearest, for pixel-exact level images).
    bool smooth = true;

  private:
    int width;
    int height;
    std::vector<uint8_t> pixels;
    uint64_t id;
    uint64_t version = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace zd

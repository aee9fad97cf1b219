/*
 * Keeps a texture's RGBA pixels, which either stay in memory or are dropped and painted again on
 * demand. ReleasePixels frees them only while a painter is set, and the next Pixels call runs that
 * painter at the current size. SetPixels and Repaint install a new picture and raise the version.
 */
#include "platform/Texture.h"

#include <atomic>

#include "platform/Log.h"

namespace zd {
namespace {
// Atomic, so textures made on different threads still get different ids; counting starts at 1.
std::atomic<uint64_t> nextTextureId{1};
}

// Sizes below zero become 0. The later initializers read this->width, the clamped member, not the
// parameter.
Texture::Texture(std::string name, int width, int height)
    : name(std::move(name)),
      width(width > 0 ? width : 0),
      height(height > 0 ? height : 0),
      layoutWidth(this->width),
      layoutHeight(this->height),
      pixels(static_cast<size_t>(this->width) * static_cast<size_t>(this->height) * 4, 0),
      id(nextTextureId++) {}

void Texture::SetPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("Texture '" + name + "': pixel data of the wrong size was ignored.");
        return;
    }
    pixels = std::move(rgba);
    released = false;
    // The old painter would bring back a different picture after a release.
    painter = nullptr;
    ++version;
}

const std::vector<uint8_t>& Texture::Pixels() const {
    if (released) {
        std::vector<uint8_t> again = painter(width, height);
        if (again.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
            pixels = std::move(again);
        else
            Log::Error("Texture '" + name + "': painted again at the wrong size; drawn clear.");
        pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        released = false;
    }
    return pixels;
}

bool Texture::Repaint(int pixelWidth, int pixelHeight) {
    if (!painter || pixelWidth < 1 || pixelHeight < 1 || pixelWidth > 4096 || pixelHeight > 4096)
        return false;
    // Painted into a local first, so a wrong size leaves the old picture and size in place.
    std::vector<uint8_t> rgba = painter(pixelWidth, pixelHeight);
    if (rgba.size() != static_cast<size_t>(pixelWidth) * static_cast<size_t>(pixelHeight) * 4) {
        Log::Error("Texture '" + name + "': painted at the wrong size; kept as it was.");
        return false;
    }
    width = pixelWidth;
    height = pixelHeight;
    pixels = std::move(rgba);
    released = false;
    ++version;
    return true;
}

bool Texture::ReleasePixels() const {
    if (!painter) return false;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(pixels);
    released = true;
    return true;
}

}  // namespace zd

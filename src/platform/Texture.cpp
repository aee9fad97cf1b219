#include "platform/Texture.h"

#include <atomic>

#include "platform/Log.h"

namespace zd {
namespace {
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture(std::string name, int width, int height)
    : name(std::move(name)),
      width(width > 0 ? width : 0),
      height(height > 0 ? height : 0),
      pixels(static_cast<size_t>(this->width) * static_cast<size_t>(this->height) * 4, 0),
      id(nextTextureId++) {}

void Texture::SetPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("Texture '" + name + "': pixel data of the wrong size was ignored.");
        return;
    }
    pixels = std::move(rgba);
    released = false;
    painter = nullptr;
    ++version;
}

const std::vector<uint8_t>& Texture::Pixels() const {
    if (released) {
        std::vector<uint8_t> again = painter();
        if (again.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
            pixels = std::move(again);
        else
            Log::Error("Texture '" + name + "': painted again at the wrong size; drawn clear.");
        pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        released = false;
    }
    return pixels;
}

bool Texture::ReleasePixels() const {
    if (!painter) return false;
    std::vector<uint8_t>().swap(pixels);
    released = true;
    return true;
}

}  // namespace zd

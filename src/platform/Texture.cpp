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
    if (rgba.size() != pixels.size()) {
        Log::Error("Texture '" + name + "': pixel data of the wrong size was ignored.");
        return;
    }
    pixels = std::move(rgba);
    ++version;
}

}  // namespace zd

/*
 * Paints straight colours into a premultiplied RGBA byte buffer, by replacing or blending pixels,
 * and finally moves the buffer into a texture.
 */
#include "content/art/ArtCanvas.h"

namespace zd {

ArtCanvas::ArtCanvas(int width, int height)
    : width(std::max(width, 0)),
      height(std::max(height, 0)),
      pixels(static_cast<size_t>(this->width) * static_cast<size_t>(this->height) * 4, 0) {}

void ArtCanvas::SetSpan(int y, int x0, int x1, Color color, float coverage) {
    const Packed p = Pack(color, coverage);
    // Only x is clipped; y must already lie in 0..height-1.
    for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) Store(At(x, y), p);
}

void ArtCanvas::Blend(int x, int y, Color color, float coverage) {
    const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    const Color under = Get(x, y);
    // Premultiplied "over": half-covered white on opaque black gives colour 0.5 and alpha 1,
    // stored as 128 and 255.
    const float k = 1 - a;
    const float outA = a + under.a * k;
    Store(At(x, y),
          {Byte(std::min(color.r * a + under.r * k, outA)), Byte(std::min(color.g * a + under.g * k, outA)),
           Byte(std::min(color.b * a + under.b * k, outA)), Byte(outA)});
}

TexturePtr ArtCanvas::ToTexture(std::string name) {
    auto texture = std::make_shared<Texture>(std::move(name), width, height);
    texture->SetPixels(std::move(pixels));
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    pixels.clear();
    texture->premultipliedAlpha = true;
    texture->smooth = true;
    return texture;
}

}  // namespace zd

#pragma once
#include <memory>
#include <string>

#include "platform/Rect.h"
#include "platform/Texture.h"
#include "platform/Vector2.h"

namespace zd {

// A region of a texture drawn at a size in world units: `rect` (the texture's layout pixels,
// origin top-left of the texture) divided by `pixelsPerUnit`, centred on `pivot` (0..1 of the rect, from its
// lower-left corner).
class Sprite {
  public:
    std::string name;
    TexturePtr texture;
    Rect rect;
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};

    // Size in world units before the object's scale.
    Vector2 WorldSize() const {
        return pixelsPerUnit > 0 ? Vector2{rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}
                                 : Vector2{};
    }

    // A sprite covering the whole texture.
    static std::shared_ptr<const Sprite> Create(std::string name, TexturePtr texture, float pixelsPerUnit,
                                                Vector2 pivot = {0.5f, 0.5f}) {
        auto s = std::make_shared<Sprite>();
        s->name = std::move(name);
        s->rect = texture ? Rect{0, 0, static_cast<float>(texture->LayoutWidth()),
                                 static_cast<float>(texture->LayoutHeight())}
                          : Rect{};
        s->texture = std::move(texture);
        s->pixelsPerUnit = pixelsPerUnit;
        s->pivot = pivot;
        return s;
    }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace zd

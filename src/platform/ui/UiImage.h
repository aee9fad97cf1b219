#pragma once
#include "platform/Sprite.h"
#include "platform/ui/Graphic.h"

namespace zd {

// A picture over the element's rectangle: the sprite tinted by `color`, or a plain colour
// without a sprite. Sliced images keep their borders at a fixed size and stretch the middle,
// for panels and buttons of any size. (Named apart from Image, the pixel image.)
class UiImage : public Graphic {
  public:
    enum class Type { SIMPLE, SLICED };
    // Border widths in sprite pixels.
    struct Border {
        float left = 0, top = 0, right = 0, bottom = 0;
    };

    SpritePtr sprite;
    Type type = Type::SIMPLE;
    // A simple image keeps the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;
    // A simple image covers the whole rectangle in the sprite's proportions, what overflows cut
    // away equally on both sides (a backdrop on a screen of any shape).
    bool envelope = false;
    Border border;
    // Canvas units per sprite pixel in the borders of a sliced image.
    float borderScale = 1;

    // A rounded rectangle (a shared procedural sprite, sliced) with corners of this radius in
    // reference units.
    void SetRoundedRect(float cornerRadius);

    void Emit(UiDrawContext& context, const RectTransform::Frame& frame, float alpha) override;

  private:
    void EmitSliced(UiDrawContext& context, Rect r, Vector2 scale, Color c) const;
};

}  // namespace zd

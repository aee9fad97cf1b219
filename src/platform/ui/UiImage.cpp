/*
 * Turns an image component into textured quads for the draw list. Emit drops what cannot be seen,
 * then picks one of three paths: a plain quad without a sprite, up to nine parts for a sliced
 * sprite, or one quad for a simple sprite, fitted by shrinking the rectangle or cropping the
 * source. SetRoundedRect only prepares the fields that the sliced path reads later.
 */
#include "platform/ui/UiImage.h"

#include <cmath>

#include "platform/ui/RoundedRectSprite.h"
#include "platform/ui/UiDrawContext.h"

namespace zd {

// One sprite of a fixed radius serves every corner size, as the scale makes up the difference: if
// the sprite's radius were 32, a corner of 16 would give a scale of 0.5. Zero or less gives
// borders of no width. The colour is left alone.
void UiImage::SetRoundedRect(float cornerRadius) {
    sprite = RoundedRectSprite::Get(RoundedRectSprite::kRadius);
    type = Type::SLICED;
    float b = static_cast<float>(RoundedRectSprite::kRadius);
    border = {b, b, b, b};
    borderScale = cornerRadius > 0 ? cornerRadius / b : 0;
}

void UiImage::Emit(UiDrawContext& context, const RectTransform::Frame& frame, float alpha) {
    Color c = DrawColor(alpha);
    if (c.a <= 0) return;
    Rect r = frame.CanvasRect();
    if (!context.Visible(context.ToWindow(r))) return;  // scrolled away or clipped
    if (!sprite) {
        context.AddQuad(r, nullptr, {}, c);
        return;
    }
    if (type == Type::SLICED) {
        // Sliced images leave here, so preserveAspect and envelope have no effect on them.
        EmitSliced(context, r, frame.scale, c);
        return;
    }
    // Shrinks the rectangle: a 200 by 100 sprite in a 100 by 100 square becomes 100 by 50, moved
    // up by 25.
    if (preserveAspect && sprite->rect.width > 0 && sprite->rect.height > 0 && r.width > 0 && r.height > 0) {
        float spriteAspect = sprite->rect.width / sprite->rect.height;
        if (spriteAspect > r.width / r.height) {
            float h = r.width / spriteAspect;
            r.y += (r.height - h) / 2;
            r.height = h;
        } else {
            float w = r.height * spriteAspect;
            r.x += (r.width - w) / 2;
            r.width = w;
        }
    }
    Rect source = sprite->rect;
    // Crops the source instead, and gives way to preserveAspect when both are set. A 200 by 100
    // sprite in a square shows its middle 100 by 100 texels, starting 50 in.
    if (envelope && !preserveAspect && source.width > 0 && source.height > 0 && r.width > 0 && r.height > 0) {
        // The middle of the picture in the rectangle's proportions.
        const float rectAspect = r.width / r.height;
        if (source.width / source.height > rectAspect) {
            const float w = source.height * rectAspect;
            source.x += (source.width - w) / 2;
            source.width = w;
        } else {
            const float h = source.width / rectAspect;
            source.y += (source.height - h) / 2;
            source.height = h;
        }
    }
    context.AddQuad(r, sprite->texture, source, c);
}

void UiImage::EmitSliced(UiDrawContext& context, Rect r, Vector2 scale, Color c) const {
    const Rect& src = sprite->rect;
    // Border sizes on the canvas, shrunk together when the rectangle is too small for them.
    float left = border.left * borderScale * std::fabs(scale.x);
    float right = border.right * borderScale * std::fabs(scale.x);
    float bottom = border.bottom * borderScale * std::fabs(scale.y);
    float top = border.top * borderScale * std::fabs(scale.y);
    if (left + right > r.width && left + right > 0) {
        // Borders of 20 and 20 in a width of 30 become 15 each. The texel borders below stay
        // whole, so corners are squeezed rather than cut.
        float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > r.height && top + bottom > 0) {
        float k = r.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    // Columns left to right, rows bottom to top on the canvas; texel rows run top-down.
    // The inner cuts fall on whole window pixels: parts meeting inside a pixel leave a seam.
    auto snap = [&context](float v) {
        return context.scale > 0 ? std::round(v * context.scale) / context.scale : v;
    };
    const float xs[4] = {r.x, snap(r.x + left), snap(r.XMax() - right), r.XMax()};
    const float ys[4] = {r.y, snap(r.y + bottom), snap(r.YMax() - top), r.YMax()};
    const float us[4] = {src.x, src.x + border.left, src.XMax() - border.right, src.XMax()};
    // Runs from the sprite's bottom edge up to its top, to match ys; that is why a part's texel
    // rectangle starts at vs[row + 1].
    const float vs[4] = {src.YMax(), src.YMax() - border.bottom, src.y + border.top, src.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect part{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            if (part.width <= 0 || part.height <= 0) continue;
            Rect texels{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
            context.AddQuad(part, sprite->texture, texels, c);
        }
    }
}

}  // namespace zd

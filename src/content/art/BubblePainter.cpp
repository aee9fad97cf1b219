#include "content/art/BubblePainter.h"

#include <algorithm>
#include <cmath>

#include "content/art/ArtGlyphs.h"
#include "content/art/PaintTools.h"

namespace zd::art {

BubbleLook LookOf(Color base) {
    BubbleLook look;
    look.base = base;
    look.light = Mix(base, kWhite, 0.5f);
    // Squaring deepens the colour without greying it: yellow shades to amber, cyan to teal.
    look.dark = Scale({base.r * base.r, base.g * base.g, base.b * base.b, 1}, 0.78f);
    // The outline leans to a warm purple so light colours keep a rich edge.
    look.deep = Mix(Scale(look.dark, 0.55f), Color{0.34f, 0.06f, 0.24f, 1}, 0.25f);
    return look;
}

void DrawBubble(ArtCanvas& canvas, const BubbleLook& look) {
    const float n = static_cast<float>(canvas.Width());
    const float radiusPx = std::max(n * 0.5f - 0.5f, 0.5f);
    const float outlinePx = std::max(1.0f, 0.045f * radiusPx);
    const float glyphScale = 0.52f;
    const float shadowBlurPx = std::max(1.2f, 0.06f * radiusPx);
    const float glyphStrokePx = std::max(0.8f, 0.035f * radiusPx);
    const Vector2 shadowOffset{0.035f, -0.06f};
    const S::Turn highlightTilt(-42);
    const Vector2 highlightAt{-0.35f, 0.47f};
    const float highlightBlurPx = 0.06f * radiusPx + 1.0f;

    Paint(canvas, n * 0.5f, n * 0.5f, radiusPx, [&](int x, int y, Vector2 p) {
        const float r = S::Length(p);
        const float edge = S::Coverage((r - 1) * radiusPx);
        if (edge <= 0) return;
        const float rc = std::min(r, 1.0f);
        const float nz = std::sqrt(1 - rc * rc);
        const float ndl = LightOn(p.x, p.y, nz);

        Color c = Ramp(look.dark, look.base, look.light, std::clamp((ndl + 0.3f) / 1.25f, 0.0f, 1.0f));
        // The glass thickens towards the edge, most on the side away from the light.
        c = Mix(c, look.deep,
                S::SmoothStep(0.7f, 1.0f, r) * (0.3f + 0.3f * std::clamp(-ndl + 0.3f, 0.0f, 1.0f)));
        // Light bounced back up into the lower right of the rim.
        if (r > 0.01f) {
            const float toward = std::clamp((p.x - p.y) / (r * 1.41421356f), 0.0f, 1.0f);
            const float band = S::SmoothStep(0.72f, 0.86f, r) * (1 - S::SmoothStep(0.88f, 0.95f, r));
            c = Mix(c, look.light, band * toward * toward * 0.6f);
        }
        c = Mix(c, look.deep, std::clamp(r * radiusPx - (radiusPx - outlinePx), 0.0f, 1.0f) * 0.85f);

        if (look.hasSymbol && r < 0.72f) {
            const float d = ArtGlyphs::Symbol(look.symbol, p / glyphScale) * glyphScale * radiusPx;
            const float ds =
                ArtGlyphs::Symbol(look.symbol, (p - shadowOffset) / glyphScale) * glyphScale * radiusPx;
            c = Mix(c, look.deep, S::Soft(ds, shadowBlurPx * 2) * 0.5f);
            c = Mix(c, look.deep, S::Coverage(d - glyphStrokePx) * 0.55f);
            const float shade = ArtGlyphs::SymbolShade(look.symbol, p / glyphScale);
            const Color glyph = Mix(Scale(kWhite, shade), Mix(kWhite, look.light, 0.6f), (0.1f - p.y) * 0.5f);
            c = Mix(c, glyph, S::Coverage(d) * 0.97f);
        }

        // The window reflected on the glass, and a small sparkle below it.
        if (S::Length(p - highlightAt) < 0.42f + highlightBlurPx / radiusPx) {
            const Vector2 hp = highlightTilt(p - highlightAt);
            const float dh = S::Ellipse(hp, {0.38f, 0.21f});
            const float hv = std::clamp(0.5f + hp.y * 2.5f, 0.0f, 1.0f);
            c = Mix(c, kWhite, S::Soft(dh * radiusPx, highlightBlurPx) * (0.12f + 0.8f * hv * hv));
        }
        c = Mix(c, kWhite, S::Soft(S::Circle(p - Vector2{-0.56f, 0.5f}, 0.075f) * radiusPx, 1.2f) * 0.75f);
        canvas.Set(x, y, c, edge);
    });
}

}  // namespace zd::art

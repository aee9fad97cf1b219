#include "content/art/InterfacePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/art/ArtGlyphs.h"
#include "content/art/PaintTools.h"

namespace zd::art {
namespace {
struct Shaded {
    Color color;
    float cover;
};

// Paints a piece made of rounded boxes centred on the canvas, in pixel units with the origin at
// the centre. Between x = -straight and +straight every box is cut straight across, so a row
// does not change there: `shade(p)` runs once per row for that middle and per pixel elsewhere.
template <class F>
void PaintRows(ArtCanvas& canvas, float straight, F shade) {
    const float cx = canvas.Width() * 0.5f, cy = canvas.Height() * 0.5f;
    for (int y = 0; y < canvas.Height(); ++y) {
        const float py = cy - (y + 0.5f);
        // Pixels xa..xb-1 lie within the straight middle.
        int xa = canvas.Width() / 2, xb = xa;
        if (straight > 0) {
            xa = std::max(0, static_cast<int>(std::floor(cx - straight - 0.5f)) + 1);
            xb = std::min(canvas.Width(), static_cast<int>(std::ceil(cx + straight - 0.5f)));
        }
        if (xb > xa) {
            const Shaded middle = shade(Vector2{0, py});
            if (middle.cover > 0) canvas.SetSpan(y, xa, xb, middle.color, middle.cover);
        }
        for (int x = 0; x < canvas.Width(); ++x) {
            if (x == xa && xb > xa) x = xb;
            if (x >= canvas.Width()) break;
            const Shaded s = shade(Vector2{x + 0.5f - cx, py});
            if (s.cover > 0) canvas.Set(x, y, s.color, s.cover);
        }
    }
}

// A raised button: `outer` is the whole shape, `face` the pressable top; both distances in pixels.
Color RaisedButton(float outer, float face, float v, float glossDistance) {
    Color c = Grey(0.6f);                                        // the lip below the face
    c = Mix(c, Grey(0.42f), 1 - S::Coverage(outer + 1.6f));      // a dark outline
    Color top = Grey(0.97f - 0.2f * std::clamp(v, 0.0f, 1.0f));  // v: 0 top .. 1 bottom of the face
    top = Mix(top, Grey(1.0f), S::Coverage(glossDistance) * 0.7f);
    return Mix(c, top, S::Coverage(face));
}

// Paints the white glyph whose distance field, in pixels, is `field(x, y)` over the pixels
// [x0, x1) x [y0, y1). Most of a glyph is plainly inside or outside: one distance at a block's
// centre settles the whole block when the edge is farther than the block's half diagonal (with
// a margin, as a few of the fields are only close to true distances); other blocks are split.
template <class Field>
void PaintGlyph(ArtCanvas& canvas, const Field& field, int x0, int y0, int x1, int y1) {
    if (x1 <= x0 || y1 <= y0) return;
    const float reach = 0.5f * std::hypot(float(x1 - x0), float(y1 - y0)) * 1.25f + 1;
    const float d = field((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
    if (d > reach) return;
    if (d < -reach) {
        for (int y = y0; y < y1; ++y) canvas.SetSpan(y, x0, x1, kWhite, 1);
        return;
    }
    if (x1 - x0 <= 4 && y1 - y0 <= 4) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const float cover = S::Coverage(field(x + 0.5f, y + 0.5f));
                if (cover > 0) canvas.Set(x, y, kWhite, cover);
            }
        return;
    }
    const int xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
    PaintGlyph(canvas, field, x0, y0, xm, ym);
    PaintGlyph(canvas, field, xm, y0, x1, ym);
    PaintGlyph(canvas, field, x0, ym, xm, y1);
    PaintGlyph(canvas, field, xm, ym, x1, y1);
}
}  // namespace

void DrawPanel(ArtCanvas& canvas, float cornerPx) {
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const float radius = std::min({cornerPx * 0.9f, w * 0.5f, h * 0.5f});
    const float border = std::max(2.0f, std::round(cornerPx * 0.3f));
    PaintRows(canvas, w * 0.5f - 0.5f - radius - 1, [&](Vector2 p) -> Shaded {
        const float d = S::Box(p, {w * 0.5f - 0.5f, h * 0.5f - 0.5f}, radius);
        const float cover = S::Coverage(d);
        if (cover <= 0) return {{}, 0};
        const float v = (h * 0.5f - p.y) / h;  // 0 top .. 1 bottom
        // The border is bevelled: lit along the top, darker towards the bottom.
        Color c = Grey(0.66f - 0.16f * v);
        const float inner = d + border;
        // Face: a gentle gradient, a lit lip under the top border, a shadow inside the bottom.
        Color face = Grey(1.0f - 0.09f * v);
        face = Mix(face, Grey(0.86f),
                   S::SmoothStep(0.75f, 1.0f, v) * S::SmoothStep(-border * 1.5f, 0.0f, inner));
        c = Mix(c, face, S::Coverage(inner));
        // A thin dark seam between border and face, and a bright line along the top of the border.
        c = Mix(c, Grey(0.42f), S::Coverage(std::fabs(inner) - 0.6f) * 0.6f);
        c = Mix(c, Grey(0.9f), S::Coverage(std::fabs(d + 1.2f) - 0.5f) * (1 - v) * 0.6f);
        return {c, cover};
    });
}

void DrawButton(ArtCanvas& canvas) {
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const float lip = std::max(2.0f, std::round(h * 0.1f));
    const float inset = std::max(1.5f, h * 0.035f);
    const float radius = h * 0.42f;
    const Vector2 fc{0, lip * 0.5f};
    const Vector2 fh{w * 0.5f - 0.5f - inset, h * 0.5f - 0.5f - inset - lip * 0.5f};
    const Vector2 gh{fh.x - radius * 0.45f, fh.y * 0.42f};
    const float straight = std::min({w * 0.5f - 0.5f - radius, fh.x - (radius - inset), gh.x - gh.y}) - 1;
    PaintRows(canvas, straight, [&](Vector2 p) -> Shaded {
        const float outer = S::Box(p, {w * 0.5f - 0.5f, h * 0.5f - 0.5f}, radius);
        const float cover = S::Coverage(outer);
        if (cover <= 0) return {{}, 0};
        const float face = S::Box(p - fc, fh, radius - inset);
        const float v = (fc.y + fh.y - p.y) / (2 * fh.y);
        const float gloss = S::Box(p - Vector2{0, fc.y + fh.y * 0.45f}, gh, gh.y);
        return {RaisedButton(outer, face, v, gloss), cover};
    });
}

void DrawCircleButton(ArtCanvas& canvas) {
    const float n = static_cast<float>(canvas.Width());
    const float lip = std::max(2.0f, std::round(n * 0.07f));
    const float inset = std::max(1.5f, n * 0.03f);
    const float r = n * 0.5f - 0.5f;
    Paint(canvas, n * 0.5f, n * 0.5f, 1, [&](int x, int y, Vector2 p) {
        const float outer = S::Circle(p, r);
        const float cover = S::Coverage(outer);
        if (cover <= 0) return;
        const float faceR = r - inset - lip * 0.5f;
        const Vector2 fc{0, lip * 0.5f};
        const float face = S::Circle(p - fc, faceR);
        const float v = (fc.y + faceR - p.y) / (2 * faceR);
        const float gloss = S::Ellipse(p - Vector2{0, fc.y + faceR * 0.48f}, {faceR * 0.68f, faceR * 0.4f});
        canvas.Set(x, y, RaisedButton(outer, face, v, gloss), cover);
    });
}

void DrawIcon(ArtCanvas& canvas, UiIcon icon) {
    const float half = canvas.Width() * 0.5f;
    auto field = [&](float x, float y) {
        return ArtGlyphs::Icon(icon, {(x - half) / half, (half - y) / half}) * half;
    };
    const int size = canvas.Width(), block = 32;
    for (int y0 = 0; y0 < size; y0 += block)
        for (int x0 = 0; x0 < size; x0 += block)
            PaintGlyph(canvas, field, x0, y0, std::min(size, x0 + block), std::min(size, y0 + block));
}

}  // namespace zd::art

/*
 * Turns a list of quads, texts and clips into pixels, for the whole target or only for the
 * rectangles that changed. Both Render calls run BeginFrame, DrawCommands and EndFrame. Quads go
 * through AddQuad, which copies them straight into the window's surface where it can and otherwise
 * queues them in a batch that Flush hands to SDL. The stacking order rests on flushing that batch
 * before texts, clip changes and direct copies. A partial frame takes FindDamage, then Render with
 * its regions, then Present with the same ones. Converted textures are cached by id and version
 * and dropped after going unused for a while.
 */
#include "platform/sdl/SdlDrawListRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/Log.h"
#include "platform/sdl/SdlTextCache.h"

namespace zd {
namespace {
// Out-of-range values are clamped first, and halves round up: 0.5 gives 127.5 and so 128. AddQuad
// and Bounds both test alpha through here, so they agree on which quads are invisible.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Straight-alpha "over" onto an opaque target, two channels per multiply; exact at 0 and 255.
void BlendRow(uint32_t* dst, const uint32_t* src, int n) {
    // Source and target must not need clipping any more: n is trusted to stay within both rows.
    for (int i = 0; i < n; ++i) {
        const uint32_t s = src[i], d = dst[i];
        uint32_t a = s >> 24;
        // Stretches 255 to 256 so that the shift by 8 gives the source back unchanged: 255 + 1 =
        // 256, 128 + 1 = 129, while 127 stays 127.
        a += a >> 7;  // 0..256
        // Red and blue share one multiply. The two weights add up to 256, so a channel reaches at
        // most 255 * 256 = 65280, which fits its 16 bits and never carries from blue into red.
        const uint32_t rb = (((s & 0xFF00FFu) * a + (d & 0xFF00FFu) * (256 - a)) >> 8) & 0xFF00FFu;
        const uint32_t g = (((s & 0x00FF00u) * a + (d & 0x00FF00u) * (256 - a)) >> 8) & 0x00FF00u;
        // The target counts as opaque, so its top byte is set to 255 whatever the source's alpha
        // was.
        dst[i] = 0xFF000000u | rb | g;
    }
}

// The same with the texels tinted first (colour and alpha multiplied, as SDL's modulation).
void BlendRowTinted(uint32_t* dst, const uint32_t* src, int n, uint32_t tr, uint32_t tg, uint32_t tb,
                    uint32_t ta) {
    // Divides by 255 with shifts only: 200 * 128 + 128 = 25728, plus 25728 >> 8 = 100 makes 25828,
    // and >> 8 gives 100 (25600 / 255 is 100.4).
    auto mul = [](uint32_t x, uint32_t y) {  // x * y / 255, rounded
        const uint32_t t = x * y + 128;
        return (t + (t >> 8)) >> 8;
    };
    for (int i = 0; i < n; ++i) {
        const uint32_t s = src[i], d = dst[i];
        uint32_t a = mul(s >> 24, ta);
        // A weight of 0 would only write the target back, so transparent texels are skipped. Runs
        // reach this with their transparent parts already left out, but stretched rows do not.
        if (a == 0) continue;
        a += a >> 7;
        const uint32_t sr = mul(s >> 16 & 0xFF, tr), sg = mul(s >> 8 & 0xFF, tg), sb = mul(s & 0xFF, tb);
        const uint32_t r = (sr * a + (d >> 16 & 0xFF) * (256 - a)) >> 8;
        const uint32_t g = (sg * a + (d >> 8 & 0xFF) * (256 - a)) >> 8;
        const uint32_t b = (sb * a + (d & 0xFF) * (256 - a)) >> 8;
        dst[i] = 0xFF000000u | r << 16 | g << 8 | b;
    }
}

// The size limit lets callers cast to int without overflow. Infinity fails it, and NaN fails the
// comparison with its own floor.
bool Whole(float v) {
    return std::floor(v) == v && std::fabs(v) < 1e6f;
}
}  // namespace

// Flush passes our vertices to SDL by a cast, so they must match SDL_Vertex byte for byte: two
// floats of position, four colour bytes, two floats of texture position.
static_assert(sizeof(SDL_Vertex) == 20 && offsetof(SDL_Vertex, color) == 8 &&
              offsetof(SDL_Vertex, tex_coord) == 12);

// Room for 512 quads is set aside up front, four vertices and six indices each. Without a window,
// software stays false, and with it both the direct copies and the partial presents are off.
SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer, SdlTextCache& text, SDL_Window* window)
    : renderer(renderer), text(text), window(window) {
    vertices.reserve(4 * 512);
    indices.reserve(6 * 512);
    clips.reserve(8);
    SDL_RendererInfo info{};
    software =
        window && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// SDL destroys a renderer's textures together with the renderer, so this must run while the
// renderer still exists.
SdlDrawListRenderer::~SdlDrawListRenderer() {
    Clear();
}

// Meant for between frames: batchTexture and batchUpload may still point at what is freed here
// until BeginFrame resets them. Textures drawn afterwards are uploaded again from their source.
void SdlDrawListRenderer::Clear() {
    for (auto& [id, t] : textures)
        if (t.texture) SDL_DestroyTexture(t.texture);
    textures.clear();
}

// Creates the SDL texture on first use and afterwards only refreshes its texels. The caller must
// have set into.opaque already, because it picks the pixel format, and must drop the old texture
// first if the size or the opacity changed.
bool SdlDrawListRenderer::MakeSdlTexture(const Texture& source, Uploaded& into, const uint32_t* argb) {
    if (!into.texture) {
        into.texture =
            SDL_CreateTexture(renderer, into.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                              SDL_TEXTUREACCESS_STATIC, source.Width(), source.Height());
        if (!into.texture) {
            Log::Error("Texture '" + source.name + "' could not be made: " + SDL_GetError());
            return false;
        }
        // Flush compares against this flag instead of asking SDL, so it has to match the blend
        // mode set on the next line.
        into.blending = false;
        SDL_SetTextureBlendMode(into.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(into.texture, source.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    // The rows are packed without padding, so one row is width * 4 bytes.
    SDL_UpdateTexture(into.texture, nullptr, argb, source.Width() * 4);
    return true;
}

// Converts RGBA bytes to ARGB words and notes whether the texture is opaque throughout. The words
// land in into.pixels if they are kept for direct drawing, else in the shared scratch buffer,
// which is good only until the next upload.
bool SdlDrawListRenderer::Upload(const Texture& source, Uploaded& into) {
    // Straight alpha for every renderer: the software one has no premultiplied blending.
    const std::vector<uint8_t>& rgba = source.Pixels();
    const size_t count = rgba.size() / 4;
    // Drawing directly needs the texels at hand; then SDL gets its copy only if it draws them.
    const bool keep = KeepsTexels(source);
    std::vector<uint32_t>& out = keep ? into.pixels : scratch;
    out.resize(count);
    bool opaque = true;
    for (size_t i = 0; i < count; ++i) {
        uint32_t r = rgba[i * 4], g = rgba[i * 4 + 1], b = rgba[i * 4 + 2], a = rgba[i * 4 + 3];
        // Undoes the premultiplication with rounding: red 64 at alpha 128 becomes (64 * 255 + 64)
        // / 128 = 128. Alpha 0 would divide by zero and 255 changes nothing, so both are passed
        // over; the min catches colours larger than their alpha.
        if (source.premultipliedAlpha && a != 0 && a != 255) {
            r = std::min(255u, (r * 255u + a / 2) / a);
            g = std::min(255u, (g * 255u + a / 2) / a);
            b = std::min(255u, (b * 255u + a / 2) / a);
        }
        opaque = opaque && a == 255;
        out[i] = a << 24 | r << 16 | g << 8 | b;  // ARGB8888 (and RGB888, which ignores the top byte)
    }
    // An SDL texture's size and format are fixed when it is made, so a change of size or of
    // opacity needs a new one.
    if (into.texture &&
        (into.opaque != opaque || into.width != source.Width() || into.height != source.Height())) {
        SDL_DestroyTexture(into.texture);
        into.texture = nullptr;
    }
    into.opaque = opaque;
    into.width = source.Width();
    into.height = source.Height();
    into.version = source.Version();
    // With the texels kept, an SDL copy is refreshed only if an earlier draw needed one; otherwise
    // AddQuad makes it when a quad cannot be drawn directly.
    if (keep) {
        BuildRuns(into);
        // Ours are the texels drawn from now on: procedural art lets its own copy go.
        source.ReleasePixels();
        return !into.texture || MakeSdlTexture(source, into, into.pixels.data());
    }
    // Emptying the texels matters: DrawDirect takes an empty vector as the sign to leave the quad
    // to SDL, and TextureFor as the sign to upload again once texels are to be kept.
    into.pixels = {};
    into.runs = {};
    into.rowRuns = {};
    return MakeSdlTexture(source, into, scratch.data());
}

// Splits each row into stretches that are opaque or blended and leaves out transparent texels. Row
// y owns the runs from rowRuns[y] up to rowRuns[y + 1], which is why there is one entry more than
// rows. Alphas 0, 255, 255, 255, 255, 128, 0 give an opaque run at 1 of 4 and a blended run at 5
// of 1.
void SdlDrawListRenderer::BuildRuns(Uploaded& into) {
    into.runs.clear();
    into.rowRuns.assign(static_cast<size_t>(into.height) + 1, 0);
    for (int y = 0; y < into.height; ++y) {
        into.rowRuns[static_cast<size_t>(y)] = static_cast<uint32_t>(into.runs.size());
        const uint32_t* row = into.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(into.width);
        int x = 0;
        while (x < into.width) {
            const uint32_t a = row[x] >> 24;
            if (a == 0) {
                ++x;
                continue;
            }
            const int start = x;
            const bool opaque = a == 255;
            while (x < into.width && ((row[x] >> 24) == 255) == opaque && (row[x] >> 24) != 0) ++x;
            // Short stretches of opaque texels among blended ones are cheaper blended than cut
            // out, so a blended run right before takes them in (and the blended run after).
            const bool rowHasRun = into.rowRuns[static_cast<size_t>(y)] < into.runs.size();
            // Alphas 128, 255, 255, 128 end as a single blended run of 4: the two opaque texels
            // are under the limit of 4 and join the run before, then the last texel joins too.
            // Checking rowHasRun keeps a row from extending the last run of the row above.
            if (rowHasRun && !into.runs.back().opaque && into.runs.back().x + into.runs.back().n == start &&
                (!opaque || x - start < 4)) {
                into.runs.back().n = static_cast<uint16_t>(into.runs.back().n + (x - start));
                continue;
            }
            Run& last = into.runs.emplace_back();
            // Start and length are stored in 16 bits, so only textures up to 0xFFFF wide can be
            // described by runs.
            last.x = static_cast<uint16_t>(start);
            last.n = static_cast<uint16_t>(x - start);
            last.opaque = opaque;
        }
    }
    // The closing entry ends the last row's runs.
    into.rowRuns[static_cast<size_t>(into.height)] = static_cast<uint32_t>(into.runs.size());
}

// Finds the converted texture, uploading it if it is new, has a new version, or now needs kept
// texels it does not have. Null means an empty size or a failed upload, and the quad is then not
// drawn. The batch holds on to a returned pointer while others are added, so the container must
// not move its elements.
SdlDrawListRenderer::Uploaded* SdlDrawListRenderer::TextureFor(const Texture& source) {
    if (source.Width() <= 0 || source.Height() <= 0) return nullptr;
    auto it = textures.find(source.Id());
    if (it == textures.end()) {
        Uploaded fresh;
        if (!Upload(source, fresh)) return nullptr;
        it = textures.emplace(source.Id(), std::move(fresh)).first;
    } else if (it->second.version != source.Version() || (it->second.pixels.empty() && KeepsTexels(source))) {
        if (!Upload(source, it->second)) {
            // A failed refresh drops the entry, so the next request starts afresh instead of
            // drawing old texels.
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            textures.erase(it);
            return nullptr;
        }
    }
    // Marks the texture as used in this frame; EndFrame frees by this number.
    it->second.lastUsed = frame;
    return &it->second;
}

// Sends the queued quads to SDL in one call. With nothing queued it does nothing, so it can be
// called before any change of state.
void SdlDrawListRenderer::Flush() {
    if (indices.empty()) return;
    // Setting a texture's state makes SDL run its queued commands, so it is set only on change.
    const SDL_BlendMode mode = batchBlends ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (batchUpload) {
        if (batchUpload->blending != batchBlends) SDL_SetTextureBlendMode(batchTexture, mode);
        batchUpload->blending = batchBlends;
    } else {
        // Without a texture, SDL takes the blend mode for geometry from the renderer.
        SDL_SetRenderDrawBlendMode(renderer, mode);
    }
    SDL_RenderGeometry(renderer, batchTexture, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
    vertices.clear();
    indices.clear();
}

// Draws the quad straight into the window's surface. True means it is dealt with, even if nothing
// of it was visible; false means nothing of it was drawn and AddQuad must pass it to SDL. The
// corners in c are the snapped ones, not those in q.
bool SdlDrawListRenderer::DrawDirect(const DrawQuad& q, Uploaded& up, const std::array<Vector2, 4>& c) {
    // Only what a copy can draw: no scaling, no flip, whole texels.
    if (up.pixels.empty()) return false;
    const bool tinted = !(q.color == Color::White());
    const uint32_t tr = Byte(q.color.r), tg = Byte(q.color.g), tb = Byte(q.color.b), ta = Byte(q.color.a);
    if (!Whole(q.source.x) || !Whole(q.source.y) || !Whole(q.source.width) || !Whole(q.source.height))
        return false;
    const int sx = static_cast<int>(q.source.x), sy = static_cast<int>(q.source.y);
    const int sw = static_cast<int>(q.source.width), sh = static_cast<int>(q.source.height);
    // The copy loops read texels without further checks, so the source rectangle has to lie inside
    // the texture.
    if (sx < 0 || sy < 0 || sw <= 0 || sh <= 0 || sx + sw > up.width || sy + sh > up.height) return false;
    if (!(c[0].x < c[1].x) || !(c[0].y < c[3].y) || std::fabs(c[0].x) > 1e6f || std::fabs(c[0].y) > 1e6f)
        return false;
    const int dx = static_cast<int>(c[0].x), dy = static_cast<int>(c[0].y);
    const int dw = static_cast<int>(c[1].x) - dx, dh = static_cast<int>(c[3].y) - dy;
    // Equal sizes mean one texel per pixel and go on below.
    if (dw != sw || dh != sh) return DrawStretched(q, up, dx, dy, dw, dh);

    // The visible part of the target: the clip, within the surface.
    int X0 = 0, Y0 = 0, X1 = surface->w, Y1 = surface->h;
    if (!clips.empty()) {
        const ClipRect& k = clips.back();
        X0 = std::max(X0, k.x), Y0 = std::max(Y0, k.y);
        X1 = std::min(X1, k.x + k.w), Y1 = std::min(Y1, k.y + k.h);
    }
    // Texel columns and rows that land inside it.
    const int lo = std::max(sx, X0 - dx + sx), hi = std::min(sx + sw, X1 - dx + sx);
    // Worked through for columns: with sx = 16, sw = 8, dx = -3 and the clip starting at 0, lo =
    // max(16, 0 + 3 + 16) = 19 and hi is at most 24, so the three columns left of the clip are
    // dropped.
    const int top = std::max(sy, Y0 - dy + sy), bottom = std::min(sy + sh, Y1 - dy + sy);
    // Wholly clipped counts as drawn; false would queue it for SDL for nothing.
    if (lo >= hi || top >= bottom) return true;

    // Our batch goes to SDL first and SDL's queue to the surface second. Without both, quads
    // queued earlier would be painted later, over this one.
    Flush();
    SDL_RenderFlush(renderer);  // what SDL has queued lies below this
    const bool locked = SDL_MUSTLOCK(surface);
    if (locked && SDL_LockSurface(surface) != 0) return false;
    auto* base = static_cast<uint8_t*>(surface->pixels);
    for (int ty = top; ty < bottom; ++ty) {
        // The row pointer is shifted by dx - sx so that the same column number indexes source and
        // target. With sx = 16 and dx = -3, texel column 19 lands on pixel 0.
        auto* drow =
            reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(dy + ty - sy) * surface->pitch) +
            (dx - sx);
        const uint32_t* srow = up.pixels.data() + static_cast<size_t>(ty) * static_cast<size_t>(up.width);
        const Run* run = up.runs.data() + up.rowRuns[static_cast<size_t>(ty)];
        const Run* end = up.runs.data() + up.rowRuns[static_cast<size_t>(ty) + 1];
        for (; run != end; ++run) {
            // Cuts the run to the visible columns; one that lies outside them ends up empty.
            const int a = std::max<int>(run->x, lo), b = std::min<int>(run->x + run->n, hi);
            if (a >= b) continue;
            // The tint is tested first because it can change the colour of opaque texels or make
            // them translucent, so a plain copy would be wrong for them.
            if (tinted)
                BlendRowTinted(drow + a, srow + a, b - a, tr, tg, tb, ta);
            else if (run->opaque)
                std::memcpy(drow + a, srow + a, static_cast<size_t>(b - a) * 4);
            else
                BlendRow(drow + a, srow + a, b - a);
        }
    }
    if (locked) SDL_UnlockSurface(surface);
    return true;
}

bool SdlDrawListRenderer::DrawStretched(const DrawQuad& q, Uploaded& up, int dx, int dy, int dw, int dh) {
    // Each target pixel takes the texel under its centre (or the four around it, smooth), from
    // its own position alone: the same pixel whether or not a clip cuts the sprite.
    if (dw <= 0 || dh <= 0 || dw > 0x7FFF || dh > 0x7FFF) return false;
    const int sx = static_cast<int>(q.source.x), sy = static_cast<int>(q.source.y);
    const int sw = static_cast<int>(q.source.width), sh = static_cast<int>(q.source.height);
    int X0 = 0, Y0 = 0, X1 = surface->w, Y1 = surface->h;
    if (!clips.empty()) {
        const ClipRect& k = clips.back();
        X0 = std::max(X0, k.x), Y0 = std::max(Y0, k.y);
        X1 = std::min(X1, k.x + k.w), Y1 = std::min(Y1, k.y + k.h);
    }
    // Only the visible pixels are worked out, but place() is still given their distance from dx
    // and dy, which keeps the result independent of the clip.
    const int x0 = std::max(X0, dx), x1 = std::min(X1, dx + dw);
    const int y0 = std::max(Y0, dy), y1 = std::min(Y1, dy + dh);
    if (x0 >= x1 || y0 >= y1) return true;

    const bool smooth = q.texture->smooth;
    // Source positions in 1/256 texels: the texel under the pixel's centre, or (smooth) the
    // one before it and its weight towards the next.
    auto place = [smooth](int i, int size, int texels) {
        // Two texels over four pixels give centres 64, 192, 320 and 448, so texels 0, 0, 1, 1.
        // Smooth takes 128 off: pixel 1 gets 64, which is texel 0 with a weight of 64 in 256
        // towards texel 1.
        const int64_t centre = (static_cast<int64_t>(2 * i + 1) * texels * 256) / (2 * size);
        return static_cast<int32_t>(smooth ? centre - 128 : centre);
    };
    // The column positions are the same for each row, so they are worked out once.
    taps.resize(static_cast<size_t>(x1 - x0));
    bool columnsWhole = true;  // every column on a texel centre: no blending across columns
    for (int x = x0; x < x1; ++x) {
        const int32_t u = place(x - dx, dw, sw);
        Tap& t = taps[static_cast<size_t>(x - x0)];
        // Clamped to the source rectangle, not the texture, so that neighbours in a sheet do not
        // bleed in. Smooth scaling needs it at the edges: pixel 0 of the example above is at -64,
        // which shifts to texel -1 and becomes 0.
        t.a = static_cast<uint32_t>(sx + std::clamp(u >> 8, 0, sw - 1));
        t.b = static_cast<uint32_t>(sx + std::clamp((u >> 8) + 1, 0, sw - 1));
        t.w = smooth ? static_cast<uint32_t>(u & 0xFF) : 0;
        // Holds for unsmoothed textures and for a width that is not scaled, where the centre 256 *
        // i + 128 less 128 has no fraction. The row loops then skip the blend across columns.
        columnsWhole = columnsWhole && t.w == 0;
    }
    row.resize(static_cast<size_t>(x1 - x0));

    const bool tinted = !(q.color == Color::White());
    const uint32_t tr = Byte(q.color.r), tg = Byte(q.color.g), tb = Byte(q.color.b), ta = Byte(q.color.a);
    // Blending between opaque texels keeps them opaque, so these rows can be copied even when
    // smooth.
    const bool copy = up.opaque && !tinted;
    auto lerp = [](uint32_t a, uint32_t b, uint32_t w) {  // per channel, w of 256 towards b
        const uint32_t rb = ((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w) >> 8 & 0xFF00FFu;
        // Alpha and green are shifted down before the multiply, so the products already stand in
        // their final bytes and only need the mask.
        const uint32_t ag = ((a >> 8 & 0xFF00FFu) * (256 - w) + (b >> 8 & 0xFF00FFu) * w) & 0xFF00FF00u;
        return rb | ag;
    };

    // Nothing may stay queued before the surface is written, as in DrawDirect.
    Flush();
    SDL_RenderFlush(renderer);
    const bool locked = SDL_MUSTLOCK(surface);
    if (locked && SDL_LockSurface(surface) != 0) return false;
    auto* base = static_cast<uint8_t*>(surface->pixels);
    const size_t n = row.size();
    for (int y = y0; y < y1; ++y) {
        const int32_t v = place(y - dy, dh, sh);
        const uint32_t wy = smooth ? static_cast<uint32_t>(v & 0xFF) : 0;
        const uint32_t* r0 = up.pixels.data() + static_cast<size_t>(sy + std::clamp(v >> 8, 0, sh - 1)) *
                                                    static_cast<size_t>(up.width);
        const uint32_t* r1 =
            up.pixels.data() +
            static_cast<size_t>(sy + std::clamp((v >> 8) + 1, 0, sh - 1)) * static_cast<size_t>(up.width);
        if (columnsWhole && wy == 0)
            for (size_t i = 0; i < n; ++i) row[i] = r0[taps[i].a];
        else if (columnsWhole)
            for (size_t i = 0; i < n; ++i) row[i] = lerp(r0[taps[i].a], r1[taps[i].a], wy);
        else if (wy == 0)
            for (size_t i = 0; i < n; ++i) row[i] = lerp(r0[taps[i].a], r0[taps[i].b], taps[i].w);
        else
            for (size_t i = 0; i < n; ++i) {
                const Tap& t = taps[i];
                row[i] = lerp(lerp(r0[t.a], r0[t.b], t.w), lerp(r1[t.a], r1[t.b], t.w), wy);
            }
        // The row buffer starts at the first visible pixel, so the target pointer starts at x0.
        auto* drow = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * surface->pitch) + x0;
        if (copy)
            std::memcpy(drow, row.data(), n * 4);
        else if (tinted)
            BlendRowTinted(drow, row.data(), static_cast<int>(n), tr, tg, tb, ta);
        else
            BlendRow(drow, row.data(), static_cast<int>(n));
    }
    if (locked) SDL_UnlockSurface(surface);
    return true;
}

// Draws one quad by the cheapest way open to it: skipped if invisible, copied directly if upright
// and unscaled or stretched, else added to the batch for SDL. Invisible quads leave before
// TextureFor, so they cause no upload.
void SdlDrawListRenderer::AddQuad(const DrawQuad& q) {
    const uint8_t r = Byte(q.color.r), g = Byte(q.color.g), b = Byte(q.color.b), a = Byte(q.color.a);
    if (a == 0) return;
    Uploaded* uploaded = q.texture ? TextureFor(*q.texture) : nullptr;
    if (q.texture && !uploaded) return;

    std::array<Vector2, 4> c = q.corners;
    // An upright quad (flipped or not) lands on whole pixels: sharper, and a plain copy for SDL.
    auto same = [](float x, float y) { return std::fabs(x - y) < 1e-3f; };
    if (same(c[0].y, c[1].y) && same(c[2].y, c[3].y) && same(c[0].x, c[3].x) && same(c[1].x, c[2].x)) {
        // Round the position and the size apart, so a moving sprite keeps its exact size (a
        // copy at 1:1 is much cheaper than a scaled one).
        auto snap = [](float& a, float& b) {
            float lo = std::round(std::min(a, b)), size = std::round(std::fabs(b - a));
            if (a <= b)
                a = lo, b = lo + size;
            else
                b = lo, a = lo + size;
        };
        // From 10.4 to 26.6 the start rounds to 10 and the size 16.2 to 16, giving 10 to 26;
        // rounding the edges would give 10 to 27, a pixel wider. For a flipped quad the larger
        // value stays in its place, so the flip survives.
        snap(c[0].x, c[1].x);
        snap(c[0].y, c[3].y);
        // The corners run top left, top right, bottom right, bottom left, so the other two are
        // rebuilt from the snapped ones to keep the sides straight.
        c[3].x = c[0].x, c[2].x = c[1].x, c[1].y = c[0].y, c[2].y = c[3].y;
        if (direct && uploaded && DrawDirect(q, *uploaded, c)) return;
    }
    // Reached without an SDL texture only when the texels were kept, since Upload makes the
    // texture at once in the other case.
    if (uploaded && !uploaded->texture && !MakeSdlTexture(*q.texture, *uploaded, uploaded->pixels.data()))
        return;

    SDL_Texture* texture = uploaded ? uploaded->texture : nullptr;
    const bool blends = a < 255 || (uploaded && !uploaded->opaque);
    // A batch has one texture and one blend mode. Flush draws with the old values, so it must run
    // before they are replaced.
    if (texture != batchTexture || blends != batchBlends) {
        Flush();
        batchTexture = texture;
        batchUpload = uploaded;
        batchBlends = blends;
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture) {
        float w = static_cast<float>(q.texture->Width()), h = static_cast<float>(q.texture->Height());
        // SDL wants positions as fractions of the texture: in one 64 wide, a source at 16 of width
        // 8 runs from 0.25 to 0.375.
        u0 = q.source.x / w;
        v0 = q.source.y / h;
        u1 = (q.source.x + q.source.width) / w;
        v1 = (q.source.y + q.source.height) / h;
    }
    const int base = static_cast<int>(vertices.size());
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) vertices.push_back({c[i].x, c[i].y, r, g, b, a, us[i], vs[i]});
    // Two triangles along the diagonal from corner 0 to corner 2. With 12 vertices queued already,
    // the indices are 12, 13, 14 and 12, 14, 15.
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

// Looking at the innermost clip is enough, as PUSH_CLIP has already cut it to those around it.
bool SdlDrawListRenderer::ClippedAway() const {
    return !clips.empty() && (clips.back().w <= 0 || clips.back().h <= 0);
}

void SdlDrawListRenderer::ApplyClip() {
    // SDL reads an empty rectangle as "no clipping"; ClippedAway skips drawing instead.
    if (clips.empty() || ClippedAway()) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const ClipRect& c = clips.back();
    SDL_Rect r{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer, &r);
}

// Call it after BeginFrame: TextureFor may upload the backdrop here and stamps it with the current
// frame. A list that opens with a clip or a text answers false and gets the clear.
bool SdlDrawListRenderer::CoversTarget(const DrawList& list) {
    // A full-screen opaque backdrop first hides the clear: clearing a software screen costs
    // as much as drawing it.
    if (list.Size() == 0 || list[0].kind != DrawCommand::Kind::QUAD) return false;
    const DrawQuad& q = list[0].quad;
    if (!q.texture || Byte(q.color.a) != 255) return false;
    const Uploaded* up = TextureFor(*q.texture);
    if (!up || !up->opaque) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return false;
    const auto& c = q.corners;
    // Min and max let a flipped backdrop count as well.
    const float left = std::min(c[0].x, c[1].x), right = std::max(c[0].x, c[1].x);
    const float top = std::min(c[0].y, c[3].y), bottom = std::max(c[0].y, c[3].y);
    const bool upright = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x;
    return upright && left <= 0.5f && top <= 0.5f && right >= static_cast<float>(w) - 0.5f &&
           bottom >= static_cast<float>(h) - 0.5f;
}

// Resets what a frame builds on: the clip stack, the batch and the direct target. The window's
// surface is asked for anew each time because SDL invalidates it when the window is resized. The
// frame number goes up first, so that textures used from here on are stamped with it.
void SdlDrawListRenderer::BeginFrame() {
    ++frame;
    clips.clear();
    baseClips = 0;
    // The software renderer draws into the window's surface; our copies go there too. Only a
    // surface with the layout of our texels (32 bits, xRGB) is written.
    surface = software && directAllowed ? SDL_GetWindowSurface(window) : nullptr;
    direct = surface && surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0xFF0000u &&
             surface->format->Gmask == 0xFF00u && surface->format->Bmask == 0xFFu;
    batchTexture = nullptr;
    batchUpload = nullptr;
    batchBlends = true;
}

// Draws the whole target, after a clear unless the first quad hides it.
void SdlDrawListRenderer::Render(const DrawList& list) {
    BeginFrame();
    SDL_RenderSetClipRect(renderer, nullptr);
    const Color& bg = list.clearColor;
    if (!CoversTarget(list)) {
        SDL_SetRenderDrawColor(renderer, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
        SDL_RenderClear(renderer);
    }
    DrawCommands(list, nullptr);
    EndFrame();
}

// Draws the list once per region, with the region as the outermost clip. What lies outside the
// regions is left as it was, so the target must still hold the previous picture.
void SdlDrawListRenderer::Render(const DrawList& list, const std::vector<Region>& regions) {
    BeginFrame();
    // Bounds needs the target's size. If it cannot be read, zero makes Bounds answer false, and
    // DrawCommands then skips nothing.
    if (SDL_GetRendererOutputSize(renderer, &targetWidth, &targetHeight) != 0) targetWidth = targetHeight = 0;
    const bool covered = CoversTarget(list);
    const Color& bg = list.clearColor;
    for (const Region& r : regions) {
        if (r.w <= 0 || r.h <= 0) continue;
        clips.assign(1, {r.x, r.y, r.w, r.h});
        // Keeps a surplus POP_CLIP in the list from removing the region itself.
        baseClips = 1;
        ApplyClip();
        if (!covered) {  // SDL's clear ignores the clip
            const SDL_Rect area{r.x, r.y, r.w, r.h};
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
            SDL_RenderFillRect(renderer, &area);
        }
        DrawCommands(list, &r);
        Flush();
    }
    clips.clear();
    baseClips = 0;
    SDL_RenderSetClipRect(renderer, nullptr);
    EndFrame();
}

// Replays the list in order. With a region, commands whose bounds miss it are skipped, while one
// without bounds is still drawn. Pushes and pops are always carried out, so the clip stack stays
// right for what follows.
void SdlDrawListRenderer::DrawCommands(const DrawList& list, const Region* region) {
    Region box;
    for (const DrawCommand& c : list) {
        switch (c.kind) {
            case DrawCommand::Kind::QUAD:
                if (ClippedAway()) break;
                if (region && Bounds(c, box) &&
                    (box.x + box.w <= region->x || box.y + box.h <= region->y ||
                     box.x >= region->x + region->w || box.y >= region->y + region->h)) {
                    // Not drawn here but still on screen: its texture is kept.
                    if (c.quad.texture)
                        if (auto it = textures.find(c.quad.texture->Id()); it != textures.end())
                            it->second.lastUsed = frame;
                    break;
                }
                AddQuad(c.quad);
                break;
            case DrawCommand::Kind::TEXT:
                if (ClippedAway()) break;
                if (region && Bounds(c, box) &&
                    (box.x + box.w <= region->x || box.y + box.h <= region->y ||
                     box.x >= region->x + region->w || box.y >= region->y + region->h))
                    break;  // its strings were kept as it was measured
                // Quads queued so far lie below the text and have to reach SDL before it.
                Flush();
                text.Draw(c.text);
                break;
            case DrawCommand::Kind::PUSH_CLIP: {
                // The queued quads belong under the clip that was in force when they were added,
                // so they go out before it changes.
                Flush();
                // Rounded outwards so that partly covered pixels stay in: a clip from 10.3 to 15.5
                // becomes 10 to 16.
                int x0 = static_cast<int>(std::floor(c.clip.x)), y0 = static_cast<int>(std::floor(c.clip.y));
                int x1 = static_cast<int>(std::ceil(c.clip.x + c.clip.width));
                int y1 = static_cast<int>(std::ceil(c.clip.y + c.clip.height));
                if (!clips.empty()) {  // nested clips intersect
                    const ClipRect& o = clips.back();
                    x0 = std::max(x0, o.x);
                    y0 = std::max(y0, o.y);
                    x1 = std::min(x1, o.x + o.w);
                    y1 = std::min(y1, o.y + o.h);
                }
                // Clips that do not meet give a negative size, which becomes 0 here and makes
                // ClippedAway true until the pop.
                clips.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
                ApplyClip();
                break;
            }
            case DrawCommand::Kind::POP_CLIP:
                Flush();
                if (clips.size() > baseClips) clips.pop_back();
                ApplyClip();
                break;
        }
    }
    // Leaves nothing queued, or the last quads would be drawn under the next region's clip.
    Flush();
}

// Frees textures not used in the last kKeepFrames frames. Only rendered frames count, since the
// number goes up in BeginFrame alone.
void SdlDrawListRenderer::EndFrame() {
    text.EndFrame();
    for (auto it = textures.begin(); it != textures.end();) {
        if (frame - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Gives the pixels a command can touch, cut to its clip and the target, or false if there are
// none. targetWidth and targetHeight must have been read before. The box may be too large but must
// not be too small, or FindDamage would leave old pixels standing.
bool SdlDrawListRenderer::Bounds(const DrawCommand& c, Region& out) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (c.kind == DrawCommand::Kind::QUAD) {
        if (Byte(c.quad.color.a) == 0) return false;  // drawn as nothing
        const auto& k = c.quad.corners;
        float lx = k[0].x, hx = k[0].x, ly = k[0].y, hy = k[0].y;
        for (const Vector2& v : k) {
            lx = std::min(lx, v.x), hx = std::max(hx, v.x);
            ly = std::min(ly, v.y), hy = std::max(hy, v.y);
        }
        // Written as a negation so that a NaN among the limits lands here too. The quad then
        // counts as reaching everywhere, and the casts below stay in range.
        if (!(lx > -1e6f && hx < 1e6f && ly > -1e6f && hy < 1e6f)) {  // far off, or not a number
            lx = ly = -1e6f;
            hx = hy = 1e6f;
        }
        // A pixel of margin: upright quads are snapped to whole pixels, and SDL rounds too.
        x0 = static_cast<int>(std::floor(lx)) - 1, y0 = static_cast<int>(std::floor(ly)) - 1;
        // A quad from 10.4 to 26.4 gets the box 9 to 28.
        x1 = static_cast<int>(std::ceil(hx)) + 1, y1 = static_cast<int>(std::ceil(hy)) + 1;
    } else if (c.kind == DrawCommand::Kind::TEXT) {
        if (!text.Bounds(c.text, x0, y0, x1, y1)) return false;
    } else {
        return false;
    }
    // Each command carries the clip it was recorded under, so its bounds can be found without
    // replaying the list.
    if (c.clipped) {
        const Rect& k = c.clipInForce;
        x0 = std::max(x0, static_cast<int>(std::floor(k.x)));
        y0 = std::max(y0, static_cast<int>(std::floor(k.y)));
        x1 = std::min(x1, static_cast<int>(std::ceil(k.x + k.width)));
        y1 = std::min(y1, static_cast<int>(std::ceil(k.y + k.height)));
    }
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, targetWidth), y1 = std::min(y1, targetHeight);
    if (x1 <= x0 || y1 <= y0) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

namespace {
// Widened before the multiply, so large regions cannot overflow an int.
int64_t Area(const SdlDrawListRenderer::Region& r) {
    return static_cast<int64_t>(r.w) * r.h;
}
SdlDrawListRenderer::Region Union(const SdlDrawListRenderer::Region& a,
                                  const SdlDrawListRenderer::Region& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
// Edges that only touch do not count: 0 to 10 and 10 to 20 share no pixel.
bool Overlap(const SdlDrawListRenderer::Region& a, const SdlDrawListRenderer::Region& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

// Finds the regions to redraw to get from one list to the other. False means the whole frame must
// be drawn, and out is then empty; true with an empty out means nothing visible changed.
bool SdlDrawListRenderer::FindDamage(const DrawList& before, const DrawList& now, std::vector<Region>& out) {
    // Drawing a region walks the whole list again, so a few larger regions beat many small.
    constexpr size_t kMaxRegions = 32;
    constexpr int64_t kSlack = 48 * 48;  // joined when that adds no more than this area
    out.clear();
    if (!(before.clearColor == now.clearColor)) return false;
    if (SDL_GetRendererOutputSize(renderer, &targetWidth, &targetHeight) != 0) return false;
    // gone holds positions in the old list and came in the new. A moved sprite is in both, so the
    // place it left is repainted along with the one it reached.
    DrawList::Diff(before, now, gone, came);
    found.clear();
    Region r;
    for (uint32_t i : gone)
        if (Bounds(before[i], r)) found.push_back(r);
    for (uint32_t i : came)
        if (Bounds(now[i], r)) found.push_back(r);

    // Two 10 by 10 regions 20 apart span 40 * 10 = 400, within 200 + 2304, and are joined. Two of
    // 100 by 100 that lie 100 apart span 30000, over 20000 + 2304, and stay separate.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < found.size(); ++i)
            for (size_t j = i + 1; j < found.size(); ++j) {
                const Region u = Union(found[i], found[j]);
                if (Overlap(found[i], found[j]) || Area(u) <= Area(found[i]) + Area(found[j]) + kSlack) {
                    found[i] = u;
                    // The last region fills the gap; their order does not matter.
                    found[j] = found.back();
                    found.pop_back();
                    joined = true;
                    j = i;  // the grown region is compared with all the others again
                }
            }
    }
    // Still too many: the pair whose union adds the least area is joined, again and again until
    // the limit is met.
    while (found.size() > kMaxRegions) {
        size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (size_t i = 0; i < found.size(); ++i)
            for (size_t j = i + 1; j < found.size(); ++j) {
                const int64_t cost = Area(Union(found[i], found[j])) - Area(found[i]) - Area(found[j]);
                if (cost < best) best = cost, bi = i, bj = j;
            }
        found[bi] = Union(found[bi], found[bj]);
        found[bj] = found.back();
        found.pop_back();
    }
    // SDL's stretched and turned copies pick other texels when cut by a clip, so a region
    // that cuts one grows to take it in whole (and regions that then meet are joined).
    for (bool grown = true; grown;) {
        // Growing one region can make it cut another quad, so the list is walked until a pass
        // changes nothing. That comes to an end, as regions only grow and Bounds keeps them within
        // the target.
        grown = false;
        for (const DrawCommand& c : now) {
            if (c.kind != DrawCommand::Kind::QUAD || ClipsExactly(c.quad) || !Bounds(c, r)) continue;
            for (Region& f : found) {
                if (!Overlap(f, r)) continue;
                const Region u = Union(f, r);
                if (u == f) continue;
                f = u;
                grown = true;
            }
        }
        // Regions that come to hold one another are one.
        for (size_t i = 0; i < found.size(); ++i)
            for (size_t j = 0; j < found.size(); ++j)
                if (i != j && Union(found[i], found[j]) == found[i]) {
                    // The last region moves into the gap. If that was region i, its old index is
                    // now past the end and the inner loop stops; otherwise j wraps round to 0 and
                    // the search starts over.
                    found[j] = found.back();
                    found.pop_back();
                    if (i == found.size()) break;
                    j = static_cast<size_t>(-1);
                }
    }
    int64_t area = 0;
    for (const Region& f : found) area += Area(f);
    // Past half the target, drawing it whole is chosen: at 800 by 600 the limit is 240000 pixels.
    // Overlapping regions count their shared part twice, as it would be drawn twice.
    if (area * 2 > static_cast<int64_t>(targetWidth) * targetHeight) return false;
    // The swap hands out's old buffer back to found, to be used again next time.
    out.swap(found);
    return true;
}

// Tells whether a clip through the quad leaves its remaining pixels as they would be without it.
// It must follow the choices AddQuad and DrawDirect make, and it reads direct as the last
// BeginFrame left it.
bool SdlDrawListRenderer::ClipsExactly(const DrawQuad& q) const {
    const auto& c = q.corners;
    auto same = [](float x, float y) { return std::fabs(x - y) < 1e-3f; };
    const bool upright =
        same(c[0].y, c[1].y) && same(c[2].y, c[3].y) && same(c[0].x, c[3].x) && same(c[1].x, c[2].x);
    if (!upright) return true;    // turned: SDL's triangles are filled pixel by pixel, a clip only cuts them
    if (!q.texture) return true;  // a filled rectangle
    if (!Whole(q.source.x) || !Whole(q.source.y) || !Whole(q.source.width) || !Whole(q.source.height) ||
        !(c[0].x < c[1].x) || !(c[0].y < c[3].y))
        return false;  // flipped: SDL's
    // Our own copies, stretched or not, and SDL's plain ones at 1:1; SDL's stretched copies
    // pick other texels when a clip cuts them.
    const bool ours = direct && q.texture->Width() <= 0xFFFF;
    // The rounded size is the one AddQuad snaps to, so equality here means SDL will copy at 1:1.
    return ours ||
           (std::round(c[1].x - c[0].x) == q.source.width && std::round(c[3].y - c[0].y) == q.source.height);
}

// Shows the drawn frame. Null regions, another renderer or no window present everything; otherwise
// only the given rectangles of the window's surface are sent to the screen.
void SdlDrawListRenderer::Present(const std::vector<Region>* regions) {
    if (!regions || !software || !window) {
        SDL_RenderPresent(renderer);
        return;
    }
    // The cast below reads the regions as SDL_Rect, so Region must stay four ints in the order x,
    // y, w, h.
    static_assert(sizeof(Region) == sizeof(SDL_Rect));
    // Commands still queued in SDL have to be in the surface before its parts are shown.
    SDL_RenderFlush(renderer);
    if (!regions->empty())
        SDL_UpdateWindowSurfaceRects(window, reinterpret_cast<const SDL_Rect*>(regions->data()),
                                     static_cast<int>(regions->size()));
}

}  // namespace zd

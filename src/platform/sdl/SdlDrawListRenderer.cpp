#include "platform/sdl/SdlDrawListRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/sdl/SdlTextCache.h"

namespace zd {
namespace {
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

static_assert(sizeof(SDL_Vertex) == 20 && offsetof(SDL_Vertex, color) == 8 &&
              offsetof(SDL_Vertex, tex_coord) == 12);

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer, SdlTextCache& text)
    : renderer(renderer), text(text) {
    vertices.reserve(4 * 512);
    indices.reserve(6 * 512);
    clips.reserve(8);
}

SdlDrawListRenderer::~SdlDrawListRenderer() {
    Clear();
}

void SdlDrawListRenderer::Clear() {
    for (auto& [id, t] : textures) SDL_DestroyTexture(t.texture);
    textures.clear();
}

bool SdlDrawListRenderer::Upload(const Texture& source, Uploaded& into) {
    // Straight alpha for every renderer: the software one has no premultiplied blending.
    const std::vector<uint8_t>& rgba = source.Pixels();
    const size_t count = rgba.size() / 4;
    scratch.resize(count);
    bool opaque = true;
    for (size_t i = 0; i < count; ++i) {
        uint32_t r = rgba[i * 4], g = rgba[i * 4 + 1], b = rgba[i * 4 + 2], a = rgba[i * 4 + 3];
        if (source.premultipliedAlpha && a != 0 && a != 255) {
            r = std::min(255u, (r * 255u + a / 2) / a);
            g = std::min(255u, (g * 255u + a / 2) / a);
            b = std::min(255u, (b * 255u + a / 2) / a);
        }
        opaque = opaque && a == 255;
        scratch[i] = a << 24 | r << 16 | g << 8 | b;  // ARGB8888 (and RGB888, which ignores the top byte)
    }
    if (!into.texture || into.opaque != opaque) {
        if (into.texture) SDL_DestroyTexture(into.texture);
        into.texture = SDL_CreateTexture(renderer, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, source.Width(), source.Height());
        if (!into.texture) {
            Log::Error("Texture '" + source.name + "' could not be made: " + SDL_GetError());
            return false;
        }
        into.opaque = opaque;
        into.blending = false;
        SDL_SetTextureBlendMode(into.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(into.texture, source.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    SDL_UpdateTexture(into.texture, nullptr, scratch.data(), source.Width() * 4);
    into.version = source.Version();
    return true;
}

SdlDrawListRenderer::Uploaded* SdlDrawListRenderer::TextureFor(const Texture& source) {
    if (source.Width() <= 0 || source.Height() <= 0) return nullptr;
    auto it = textures.find(source.Id());
    if (it == textures.end()) {
        Uploaded fresh;
        if (!Upload(source, fresh)) return nullptr;
        it = textures.emplace(source.Id(), fresh).first;
    } else if (it->second.version != source.Version()) {
        if (!Upload(source, it->second)) {
            textures.erase(it);
            return nullptr;
        }
    }
    it->second.lastUsed = frame;
    return &it->second;
}

void SdlDrawListRenderer::Flush() {
    if (indices.empty()) return;
    // Setting a texture's state makes SDL run its queued commands, so it is set only on change.
    const SDL_BlendMode mode = batchBlends ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (batchUpload) {
        if (batchUpload->blending != batchBlends) SDL_SetTextureBlendMode(batchTexture, mode);
        batchUpload->blending = batchBlends;
    } else {
        SDL_SetRenderDrawBlendMode(renderer, mode);
    }
    SDL_RenderGeometry(renderer, batchTexture, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
    vertices.clear();
    indices.clear();
}

void SdlDrawListRenderer::AddQuad(const DrawQuad& q) {
    const uint8_t r = Byte(q.color.r), g = Byte(q.color.g), b = Byte(q.color.b), a = Byte(q.color.a);
    if (a == 0) return;
    Uploaded* uploaded = q.texture ? TextureFor(*q.texture) : nullptr;
    if (q.texture && !uploaded) return;
    SDL_Texture* texture = uploaded ? uploaded->texture : nullptr;
    const bool blends = a < 255 || (uploaded && !uploaded->opaque);
    if (texture != batchTexture || blends != batchBlends) {
        Flush();
        batchTexture = texture;
        batchUpload = uploaded;
        batchBlends = blends;
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture) {
        float w = static_cast<float>(q.texture->Width()), h = static_cast<float>(q.texture->Height());
        u0 = q.source.x / w;
        v0 = q.source.y / h;
        u1 = (q.source.x + q.source.width) / w;
        v1 = (q.source.y + q.source.height) / h;
    }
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
        snap(c[0].x, c[1].x);
        snap(c[0].y, c[3].y);
        c[3].x = c[0].x, c[2].x = c[1].x, c[1].y = c[0].y, c[2].y = c[3].y;
    }
    const int base = static_cast<int>(vertices.size());
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) vertices.push_back({c[i].x, c[i].y, r, g, b, a, us[i], vs[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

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

void SdlDrawListRenderer::Render(const DrawList& list) {
    ++frame;
    clips.clear();
    SDL_RenderSetClipRect(renderer, nullptr);
    const Color& bg = list.clearColor;
    SDL_SetRenderDrawColor(renderer, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(renderer);
    batchTexture = nullptr;
    batchUpload = nullptr;
    batchBlends = true;

    for (const DrawCommand& c : list) {
        switch (c.kind) {
            case DrawCommand::Kind::QUAD:
                if (!ClippedAway()) AddQuad(c.quad);
                break;
            case DrawCommand::Kind::TEXT:
                if (ClippedAway()) break;
                Flush();
                text.Draw(c.text);
                break;
            case DrawCommand::Kind::PUSH_CLIP: {
                Flush();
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
                clips.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
                ApplyClip();
                break;
            }
            case DrawCommand::Kind::POP_CLIP:
                Flush();
                if (!clips.empty()) clips.pop_back();
                ApplyClip();
                break;
        }
    }
    Flush();
    text.EndFrame();

    for (auto it = textures.begin(); it != textures.end();) {
        if (frame - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace zd

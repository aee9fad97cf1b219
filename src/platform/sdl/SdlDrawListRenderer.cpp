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

void SdlDrawListRenderer::Upload(const Texture& source, Uploaded& into) {
    const uint8_t* pixels = source.Pixels().data();
    if (source.premultipliedAlpha) {
        // The software renderer has no premultiplied blending, so every renderer gets straight alpha.
        scratch.assign(source.Pixels().begin(), source.Pixels().end());
        for (size_t i = 0; i + 3 < scratch.size(); i += 4) {
            unsigned a = scratch[i + 3];
            if (a == 0 || a == 255) continue;
            for (size_t k = 0; k < 3; ++k)
                scratch[i + k] = static_cast<uint8_t>(std::min(255u, (scratch[i + k] * 255u + a / 2) / a));
        }
        pixels = scratch.data();
    }
    SDL_UpdateTexture(into.texture, nullptr, pixels, source.Width() * 4);
    into.version = source.Version();
}

SDL_Texture* SdlDrawListRenderer::TextureFor(const Texture& source) {
    if (source.Width() <= 0 || source.Height() <= 0) return nullptr;
    auto it = textures.find(source.Id());
    if (it == textures.end()) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           source.Width(), source.Height());
        if (!t) {
            Log::Error("Texture '" + source.name + "' could not be made: " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, source.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        it = textures.emplace(source.Id(), Uploaded{t, 0, source.Width(), source.Height(), frame}).first;
        Upload(source, it->second);
    } else if (it->second.version != source.Version()) {
        Upload(source, it->second);
    }
    it->second.lastUsed = frame;
    return it->second.texture;
}

void SdlDrawListRenderer::Flush() {
    if (indices.empty()) return;
    SDL_RenderGeometry(renderer, batchTexture, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
    vertices.clear();
    indices.clear();
}

void SdlDrawListRenderer::AddQuad(const DrawQuad& q) {
    SDL_Texture* texture = q.texture ? TextureFor(*q.texture) : nullptr;
    if (q.texture && !texture) return;
    if (texture != batchTexture) {
        Flush();
        batchTexture = texture;
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture) {
        float w = static_cast<float>(q.texture->Width()), h = static_cast<float>(q.texture->Height());
        u0 = q.source.x / w;
        v0 = q.source.y / h;
        u1 = (q.source.x + q.source.width) / w;
        v1 = (q.source.y + q.source.height) / h;
    }
    const uint8_t r = Byte(q.color.r), g = Byte(q.color.g), b = Byte(q.color.b), a = Byte(q.color.a);
    if (a == 0) return;
    const int base = static_cast<int>(vertices.size());
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i)
        vertices.push_back({q.corners[i].x, q.corners[i].y, r, g, b, a, us[i], vs[i]});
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

#include "platform/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Log.h"

namespace zd {
namespace {
bool Exists(const std::string& path) {
    if (path.empty()) return false;
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (!f) return false;
    SDL_RWclose(f);
    return true;
}

// The bold face beside a regular one ("Name-Regular.ttf" -> "Name-Bold.ttf"), if installed.
std::string BoldSibling(const std::string& regular) {
    const std::string tag = "-Regular.";
    size_t at = regular.rfind(tag);
    if (at == std::string::npos) return {};
    std::string bold = regular.substr(0, at) + "-Bold." + regular.substr(at + tag.size());
    return Exists(bold) ? bold : std::string();
}

uint64_t Hash(const std::string& text, int size, bool bold, int outline, int wrapWidth, uint8_t align) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (unsigned char c : text) mix(c);
    mix(static_cast<uint64_t>(size) << 1 | (bold ? 1 : 0));
    mix(static_cast<uint64_t>(outline));
    mix(static_cast<uint64_t>(wrapWidth));
    mix(align);
    return h;
}

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

SdlTextCache::FontFiles SdlTextCache::FindFont(const std::string& path) {
    std::string wanted = path;
    if (wanted.empty())
        if (const char* env = std::getenv("ZD_FONT"); env && *env) wanted = env;
    if (!wanted.empty()) {
        if (Exists(wanted)) return {wanted, BoldSibling(wanted)};
        Log::Error("Font '" + wanted + "' cannot be read; using the system font instead.");
    }
    static const char* const kCandidates[][2] = {
        {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
         "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"},
        {"/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
         "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
         "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    };
    for (const auto& c : kCandidates)
        if (Exists(c[0])) return {c[0], Exists(c[1]) ? c[1] : ""};
    Log::Error("No font found: install fonts-comfortaa, or give one with --font.");
    return {};
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, FontFiles files)
    : renderer(renderer), files(std::move(files)) {
    fonts.reserve(16);
    entries.reserve(128);
}

SdlTextCache::~SdlTextCache() {
    Clear();
    for (auto& f : fonts) TTF_CloseFont(f.font);
}

void SdlTextCache::Clear() {
    for (auto& e : entries)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries.clear();
}

TTF_Font* SdlTextCache::FontFor(int size, bool bold, int outline) {
    for (auto& f : fonts)
        if (f.size == size && f.bold == bold && f.outline == outline) return f.font;
    if (fontFailed) return nullptr;
    const std::string& path = bold && !files.bold.empty() ? files.bold : files.regular;
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
    if (!font) {
        fontFailed = true;
        Log::Error("Font '" + path + "' cannot be opened (" + SDL_GetError() + "); text is not drawn.");
        return nullptr;
    }
    if (bold && files.bold.empty()) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts.push_back({size, bold, outline, font});
    return font;
}

SdlTextCache::Entry* SdlTextCache::Find(uint64_t hash, const DrawText& t, int size, int outline,
                                        int wrapWidth) {
    for (auto& e : entries)
        if (e.hash == hash && e.size == size && e.bold == t.bold && e.outline == outline &&
            e.wrapWidth == wrapWidth && e.align == static_cast<uint8_t>(t.align) && e.text == t.text)
            return &e;
    return nullptr;
}

SdlTextCache::Entry* SdlTextCache::Render(uint64_t hash, const DrawText& t, int size, int outline,
                                          int wrapWidth) {
    TTF_Font* font = FontFor(size, t.bold, outline);
    if (!font) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (wrapWidth > 0) {
        TTF_SetFontWrappedAlign(font, t.align == TextAlign::LEFT    ? TTF_WRAPPED_ALIGN_LEFT
                                      : t.align == TextAlign::RIGHT ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_CENTER);
        surface = TTF_RenderUTF8_Blended_Wrapped(font, t.text.c_str(), white, static_cast<Uint32>(wrapWidth));
    } else {
        surface = TTF_RenderUTF8_Blended(font, t.text.c_str(), white);
    }
    if (!surface) {
        Log::Error(std::string("Text could not be rendered: ") + TTF_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error(std::string("Text texture could not be made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    entries.push_back({hash, t.text, size, t.bold, outline, wrapWidth, static_cast<uint8_t>(t.align), texture,
                       w, h, frame});
    return &entries.back();
}

void SdlTextCache::Draw(const DrawText& t) {
    if (t.text.empty() || (t.color.a <= 0 && t.outline.a <= 0)) return;
    const int size = std::max(1, static_cast<int>(std::lround(t.pixelSize)));
    const int wrapWidth = t.wrap ? std::max(0, static_cast<int>(std::floor(t.box.width))) : 0;
    const int outline = t.outline.a > 0 ? std::max(0, static_cast<int>(std::lround(t.outlineWidth))) : 0;

    auto get = [&](int outlinePx) -> Entry* {
        uint64_t h = Hash(t.text, size, t.bold, outlinePx, wrapWidth, static_cast<uint8_t>(t.align));
        Entry* e = Find(h, t, size, outlinePx, wrapWidth);
        if (!e) e = Render(h, t, size, outlinePx, wrapWidth);
        if (e) e->lastUsed = frame;
        return e;
    };
    Entry* fill = get(0);
    if (!fill) return;
    // Place the fill's box; the outline's texture is larger by its width on every side.
    float x = t.box.x, y = t.box.y;
    if (t.align == TextAlign::CENTER) x += (t.box.width - static_cast<float>(fill->width)) / 2;
    if (t.align == TextAlign::RIGHT) x += t.box.width - static_cast<float>(fill->width);
    if (t.verticalAlign == TextVerticalAlign::MIDDLE)
        y += (t.box.height - static_cast<float>(fill->height)) / 2;
    if (t.verticalAlign == TextVerticalAlign::BOTTOM) y += t.box.height - static_cast<float>(fill->height);
    x = std::round(x);
    y = std::round(y);

    auto blit = [&](Entry& e, const Color& c, float offset) {
        SDL_SetTextureColorMod(e.texture, Byte(c.r), Byte(c.g), Byte(c.b));
        SDL_SetTextureAlphaMod(e.texture, Byte(c.a));
        SDL_FRect dst{x - offset, y - offset, static_cast<float>(e.width), static_cast<float>(e.height)};
        SDL_RenderCopyF(renderer, e.texture, nullptr, &dst);
    };
    if (outline > 0) {
        // Rendering the outline may grow the vector: look the fill up again afterwards.
        Entry* ring = get(outline);
        fill = get(0);
        if (ring) blit(*ring, t.outline, static_cast<float>(outline));
    }
    if (fill && t.color.a > 0) blit(*fill, t.color, 0);
}

void SdlTextCache::EndFrame() {
    ++frame;
    for (size_t i = 0; i < entries.size();) {
        if (frame - entries[i].lastUsed > kKeepFrames) {
            SDL_DestroyTexture(entries[i].texture);
            entries[i] = std::move(entries.back());
            entries.pop_back();
        } else {
            ++i;
        }
    }
}

}  // namespace zd

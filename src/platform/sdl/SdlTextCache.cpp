/*
 * Turns strings into textures and draws them, keeping each picture for reuse. Draw and Bounds both
 * go through Lay, which builds a key from size, weight, outline, wrap width, alignment and colour,
 * looks for an entry and renders one on a miss, opening a font if needed. EndFrame advances the
 * frame count that entries are stamped with and frees those unused for more than kKeepFrames
 * frames, while fonts stay open until the destructor. Entry pointers hold only until the entries
 * change, so one must be looked up again after a call that may render.
 */
#include "platform/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "platform/TextBreaks.h"

namespace zd {
namespace {
// Asks SDL's file layer, the one TTF_OpenFont reads through, so files inside an Android package
// are found as well.
bool Exists(const std::string& path) {
    if (path.empty()) return false;
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (!f) return false;
    SDL_RWclose(f);
    return true;
}

// Whether SDL_ttf opens `path` as a font (before SDL_ttf starts, whether it can be read);
// `why` gets the reason when not.
bool OpensAsFont(const std::string& path, std::string& why) {
    if (!TTF_WasInit()) return Exists(path);
    // Any size would do: the font is closed again at once, and only whether it opens counts.
    TTF_Font* font = TTF_OpenFont(path.c_str(), 16);
    if (!font) {
        why = TTF_GetError();
        return false;
    }
    TTF_CloseFont(font);
    return true;
}

// The bold face beside a regular one ("Name-Regular.ttf" -> "Name-Bold.ttf"), if installed.
std::string BoldSibling(const std::string& regular) {
    // The last match is replaced, so a folder with the tag in its name is left alone, and the
    // extension is kept. An empty result makes FontFor embolden the regular face.
    const std::string tag = "-Regular.";
    size_t at = regular.rfind(tag);
    if (at == std::string::npos) return {};
    std::string bold = regular.substr(0, at) + "-Bold." + regular.substr(at + tag.size());
    std::string why;
    return Exists(bold) && OpensAsFont(bold, why) ? bold : std::string();
}

uint64_t Hash(const std::string& text, int size, bool bold, int outline, int wrapWidth, uint8_t align,
              uint32_t rgb) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (unsigned char c : text) mix(c);
    // Size and weight share one value: 24 regular gives 48, 24 bold gives 49.
    mix(static_cast<uint64_t>(size) << 1 | (bold ? 1 : 0));
    mix(static_cast<uint64_t>(outline));
    mix(static_cast<uint64_t>(wrapWidth));
    mix(align);
    mix(rgb);
    return h;
}

// Clamps first, so values outside 0..1 cannot wrap around: 0.5 gives 128, 1.2 gives 255.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Packs as 0xRRGGBB, which Render takes apart again: (1, 0.5, 0) gives 0xFF8000. Alpha is left
// out, as Lay applies it when drawing.
uint32_t Rgb(const Color& c) {
    return static_cast<uint32_t>(Byte(c.r)) << 16 | Byte(c.g) << 8 | Byte(c.b);
}
}  // namespace

// ZD_FONT counts only when no path is given. A font that fails is logged and the search goes on
// with the fixed list, where the first regular face present wins, even without its bold one. With
// nothing found both names are empty, and FontFor then draws no text.
SdlTextCache::FontFiles SdlTextCache::FindFont(const std::string& path) {
    std::string wanted = path;
    if (wanted.empty())
        if (const char* env = std::getenv("ZD_FONT"); env && *env) wanted = env;
    if (!wanted.empty()) {
        std::string why;
        if (!Exists(wanted))
            Log::Error("Font '" + wanted + "' cannot be read; using the default font instead.");
        else if (!OpensAsFont(wanted, why))
            Log::Error("Font '" + wanted + "' is not a font (" + why + "); using the default font instead.");
        else
            return {wanted, BoldSibling(wanted)};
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
    // The renderer and SDL_ttf must still be running here, since the textures and fonts are freed
    // through them.
    Clear();
    for (auto& f : fonts) TTF_CloseFont(f.font);
}

void SdlTextCache::Clear() {
    for (auto& e : entries)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries.clear();
}

// Style and outline are set on the TTF_Font itself, so each combination of size, weight and
// outline width has a font of its own.
TTF_Font* SdlTextCache::FontFor(int size, bool bold, int outline) {
    for (auto& f : fonts)
        if (f.size == size && f.bold == bold && f.outline == outline) return f.font;
    // One failed open ends all further tries, so the error is logged once and not every frame.
    // Fonts already open are still found above.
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

SdlTextCache::Entry* SdlTextCache::Find(const Key& key, const std::string& text) {
    // The text is compared too, since different strings may share a hash.
    for (auto& e : entries)
        if (e.key == key && e.text == text) return &e;
    return nullptr;
}

SdlTextCache::Entry* SdlTextCache::Render(const Key& key, const std::string& text) {
    TTF_Font* font = FontFor(key.size, key.bold, key.outline);
    if (!font) return nullptr;
    const SDL_Color color{static_cast<Uint8>(key.rgb >> 16), static_cast<Uint8>(key.rgb >> 8),
                          static_cast<Uint8>(key.rgb), 255};
    // A line that fits is rendered alone: a tight picture is cheaper to draw than a box-wide one.
    int lineWidth = 0;
    bool oneLine = key.wrapWidth <= 0 ||
                   (text.find('\n') == std::string::npos &&
                    TTF_SizeUTF8(font, text.c_str(), &lineWidth, nullptr) == 0 && lineWidth <= key.wrapWidth);
    SDL_Surface* surface = nullptr;
    if (oneLine) {
        surface = TTF_RenderUTF8_Blended(font, text.c_str(), color);
    } else {
        // The alignment is kept by the font, which other texts share, so it is set before each
        // wrapped rendering.
        TTF_SetFontWrappedAlign(
            font, key.align == static_cast<uint8_t>(TextAlign::LEFT)    ? TTF_WRAPPED_ALIGN_LEFT
                  : key.align == static_cast<uint8_t>(TextAlign::RIGHT) ? TTF_WRAPPED_ALIGN_RIGHT
                                                                        : TTF_WRAPPED_ALIGN_CENTER);
        // SDL_ttf cuts a word too long for the line anywhere; a path is cut between its folders.
        const std::string broken =
            BreakLongWordsAtSlashes(text, key.wrapWidth, [font](std::string_view piece) {
                int width = 0;
                return TTF_SizeUTF8(font, std::string(piece).c_str(), &width, nullptr) == 0 ? width : 0;
            });
        surface =
            TTF_RenderUTF8_Blended_Wrapped(font, broken.c_str(), color, static_cast<Uint32>(key.wrapWidth));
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
    // 255 is the alpha a new texture starts with; Lay compares against it before telling SDL of a
    // change.
    entries.push_back({key, text, texture, w, h, frame, 255});
    return &entries.back();
}

void SdlTextCache::Draw(const DrawText& t) {
    Lay(t, nullptr);
}

// Measuring needs the real pictures, so this may render and cache them without drawing. The
// outputs are left alone when it returns false.
bool SdlTextCache::Bounds(const DrawText& t, int& x0, int& y0, int& x1, int& y1) {
    int box[4] = {0, 0, 0, 0};
    if (!Lay(t, box)) return false;
    x0 = box[0], y0 = box[1], x1 = box[2], y1 = box[3];
    return true;
}

// With a box this only measures, without one it draws. False means there is nothing to show: empty
// text, fill and outline both fully transparent, or a fill that could not be rendered.
bool SdlTextCache::Lay(const DrawText& t, int* box) {
    if (t.text.empty() || (t.color.a <= 0 && t.outline.a <= 0)) return false;
    Key key;
    key.size = std::max(1, static_cast<int>(std::lround(t.pixelSize)));
    key.bold = t.bold;
    // Rounded down, so wrapped lines stay inside the box: 120.9 gives 120.
    key.wrapWidth = t.wrap ? std::max(0, static_cast<int>(std::floor(t.box.width))) : 0;
    key.align = static_cast<uint8_t>(t.align);
    const int outline = t.outline.a > 0 ? std::max(0, static_cast<int>(std::lround(t.outlineWidth))) : 0;

    // Colours are rendered in, so drawing is a plain blend; only the alpha is applied when drawn,
    // so a fade does not render the string again.
    auto get = [&](int outlinePx, const Color& c) -> Entry* {
        key.outline = outlinePx;
        key.rgb = Rgb(c);
        key.hash = Hash(t.text, key.size, key.bold, outlinePx, key.wrapWidth, key.align, key.rgb);
        Entry* e = Find(key, t.text);
        if (!e) e = Render(key, t.text);
        if (e) e->lastUsed = frame;
        return e;
    };
    // Needed even when only the outline is visible, because the fill's size places both.
    Entry* fill = get(0, t.color);
    if (!fill) return false;
    // Place the fill's box; the outline's picture is larger by its width on every side.
    float x = t.box.x, y = t.box.y;
    // Copied now, as the lookup of the outline below may move the entries and leave `fill`
    // dangling.
    const float w = static_cast<float>(fill->width), h = static_cast<float>(fill->height);
    if (t.align == TextAlign::CENTER) x += (t.box.width - w) / 2;
    if (t.align == TextAlign::RIGHT) x += t.box.width - w;
    if (t.verticalAlign == TextVerticalAlign::MIDDLE) y += (t.box.height - h) / 2;
    if (t.verticalAlign == TextVerticalAlign::BOTTOM) y += t.box.height - h;
    // Whole pixels keep the glyphs sharp: a text 61 wide centred in a box 100 wide at 10 lands on
    // 29.5 and is drawn at 30.
    x = std::round(x);
    y = std::round(y);
    if (box) {  // a pixel of margin against SDL's rounding of the float positions
        box[0] = static_cast<int>(x) - 1, box[1] = static_cast<int>(y) - 1;
        box[2] = static_cast<int>(x + w) + 1, box[3] = static_cast<int>(y + h) + 1;
        if (outline > 0) {
            if (Entry* ring = get(outline, t.outline)) {
                // With the text at 30 and an outline of 2, the left edge becomes 27, margin
                // included.
                box[0] = std::min(box[0], static_cast<int>(x) - outline - 1);
                box[1] = std::min(box[1], static_cast<int>(y) - outline - 1);
                box[2] = std::max(box[2], static_cast<int>(x) - outline + ring->width + 1);
                box[3] = std::max(box[3], static_cast<int>(y) - outline + ring->height + 1);
            }
        }
        return true;
    }

    auto blit = [&](Entry& e, float alpha, float offset) {
        Uint8 a = Byte(alpha);
        // Texts that share a picture may differ in alpha, so it is checked before every copy.
        if (a != e.alpha) {
            SDL_SetTextureAlphaMod(e.texture, a);
            e.alpha = a;
        }
        SDL_FRect dst{x - offset, y - offset, static_cast<float>(e.width), static_cast<float>(e.height)};
        SDL_RenderCopyF(renderer, e.texture, nullptr, &dst);
    };
    // The outline goes first, so that the fill covers its inner part.
    if (outline > 0) {
        Entry* ring = get(outline, t.outline);
        if (ring) blit(*ring, t.outline.a, static_cast<float>(outline));
        fill = get(0, t.color);  // rendering the ring may have moved the entries
    }
    if (fill && t.color.a > 0) blit(*fill, t.color.a, 0);
    return true;
}

void SdlTextCache::EndFrame() {
    ++frame;
    for (size_t i = 0; i < entries.size();) {
        if (frame - entries[i].lastUsed > kKeepFrames) {
            SDL_DestroyTexture(entries[i].texture);
            // The last entry fills the gap, so `i` stays put to check it next; the order of
            // entries carries no meaning.
            entries[i] = std::move(entries.back());
            entries.pop_back();
        } else {
            ++i;
        }
    }
}

}  // namespace zd

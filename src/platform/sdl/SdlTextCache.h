#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace zd {

// Draws DrawText commands with SDL_ttf. Each distinct string (with its size, weight, colour,
// outline and wrap width) is rendered once into a texture, so a steady frame renders no text;
// the alpha is applied when drawing, so fading text is not rendered again. Strings unused for a
// while are dropped. Without a usable font, text is not drawn (logged once).
class SdlTextCache {
  public:
    struct FontFiles {
        std::string regular;
        std::string bold;  // empty: the regular face emboldened
    };
    // The font to use: `path` if given, else $ZD_FONT, else the first installed of the rounded
    // display fonts, else DejaVu Sans. A path given that is missing, or that SDL_ttf (once
    // started) cannot open as a font, is a logged error naming it and falls back.
    static FontFiles FindFont(const std::string& path);

    SdlTextCache(SDL_Renderer* renderer, FontFiles files);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    void Draw(const DrawText& text);
    // The pixels `text` covers when drawn, outline included (x1, y1 past the end); false when
    // it draws nothing. Renders the string if it is not cached yet, as drawing would.
    bool Bounds(const DrawText& text, int& x0, int& y0, int& x1, int& y1);
    // Ages the cache by one frame; strings unused for kKeepFrames are freed.
    void EndFrame();
    // Frees every rendered string (a lost device).
    void Clear();
    size_t CachedStrings() const { return entries.size(); }
    const FontFiles& Files() const { return files; }

    static constexpr uint32_t kKeepFrames = 300;

  private:
    struct Font {
        int size;
        bool bold;
        int outline;
        TTF_Font* font;
    };
    struct Key {
        uint64_t hash = 0;
        int size = 0;
        bool bold = false;
        int outline = 0;
        int wrapWidth = 0;  // 0: one line
        uint8_t align = 0;
        uint32_t rgb = 0;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        std::string text;
        SDL_Texture* texture;
        int width, height;
        uint32_t lastUsed;
        uint8_t alpha;  // the alpha modulation set on the texture now
    };
    // Draws `text`, or with `box` only finds the pixels it covers (x0, y0, x1, y1).
    bool Lay(const DrawText& text, int* box);
    TTF_Font* FontFor(int size, bool bold, int outline);
    Entry* Find(const Key& key, const std::string& text);
    Entry* Render(const Key& key, const std::string& text);

    SDL_Renderer* renderer;
    FontFiles files;
    std::vector<Font> fonts;
    std::vector<Entry> entries;
    uint32_t frame = 0;
    bool fontFailed = false;
};

}  // namespace zd

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace zd {

// Draws DrawText commands with SDL_ttf. Each distinct string (with its size, weight, outline
// and wrap width) is rendered once, in white, into a texture that is tinted when drawn; so a
// steady frame renders no text and an animated colour costs nothing. Strings unused for a
// while are dropped. Without a usable font, text is not drawn (logged once).
class SdlTextCache {
  public:
    struct FontFiles {
        std::string regular;
        std::string bold;  // empty: the regular face emboldened
    };
    // The font to use: `path` if given, else $ZD_FONT, else the first installed of the rounded
    // display fonts, else DejaVu Sans. A path given but missing is an error and falls back.
    static FontFiles FindFont(const std::string& path);

    SdlTextCache(SDL_Renderer* renderer, FontFiles files);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    void Draw(const DrawText& text);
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
    struct Entry {
        uint64_t hash;
        std::string text;
        int size;
        bool bold;
        int outline;
        int wrapWidth;  // 0: one line
        uint8_t align;
        SDL_Texture* texture;
        int width, height;
        uint32_t lastUsed;
    };
    TTF_Font* FontFor(int size, bool bold, int outline);
    Entry* Find(uint64_t hash, const DrawText& t, int size, int outline, int wrapWidth);
    Entry* Render(uint64_t hash, const DrawText& t, int size, int outline, int wrapWidth);

    SDL_Renderer* renderer;
    FontFiles files;
    std::vector<Font> fonts;
    std::vector<Entry> entries;
    uint32_t frame = 0;
    bool fontFailed = false;
};

}  // namespace zd

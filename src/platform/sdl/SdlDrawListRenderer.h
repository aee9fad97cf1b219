#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace zd {

class SdlTextCache;

// Draws a DrawList with an SDL renderer: quads through SDL_RenderGeometry (consecutive quads of
// one texture in one call), text through the text cache, clip rectangles as a stack. Textures
// are uploaded once per Texture id and again only when their version changes; textures not
// drawn for a while are freed.
class SdlDrawListRenderer {
  public:
    SdlDrawListRenderer(SDL_Renderer* renderer, SdlTextCache& text);
    ~SdlDrawListRenderer();
    SdlDrawListRenderer(const SdlDrawListRenderer&) = delete;
    SdlDrawListRenderer& operator=(const SdlDrawListRenderer&) = delete;

    // Clears the target with the list's colour and draws it (does not present).
    void Render(const DrawList& list);
    // Forgets every uploaded texture (after a lost device).
    void Clear();
    size_t CachedTextures() const { return textures.size(); }

    static constexpr uint32_t kKeepFrames = 600;

  private:
    struct Uploaded {
        SDL_Texture* texture;
        uint64_t version;
        int width, height;
        uint32_t lastUsed;
    };
    SDL_Texture* TextureFor(const Texture& texture);
    void Upload(const Texture& source, Uploaded& into);
    void AddQuad(const DrawQuad& quad);
    void Flush();
    void ApplyClip();
    bool ClippedAway() const;

    SDL_Renderer* renderer;
    SdlTextCache& text;
    std::unordered_map<uint64_t, Uploaded> textures;
    std::vector<uint8_t> scratch;  // straight-alpha copy of premultiplied pixels

    struct Vertex {  // laid out as SDL_Vertex
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
    struct ClipRect {
        int x, y, w, h;
    };
    std::vector<ClipRect> clips;
    uint32_t frame = 0;
};

}  // namespace zd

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
//
// For the software renderer (and cheap everywhere): textures are stored in the window's own
// pixel layout, wholly opaque ones without alpha and drawn without blending, and upright quads
// are snapped to whole pixels so that SDL copies them as rectangles instead of rasterizing two
// triangles.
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
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        bool opaque = false;
        bool blending = false;  // the blend mode set on the texture now
        uint32_t lastUsed = 0;
    };
    Uploaded* TextureFor(const Texture& texture);
    bool Upload(const Texture& source, Uploaded& into);
    void AddQuad(const DrawQuad& quad);
    void Flush();
    void ApplyClip();
    bool ClippedAway() const;

    SDL_Renderer* renderer;
    SdlTextCache& text;
    std::unordered_map<uint64_t, Uploaded> textures;
    std::vector<uint32_t> scratch;  // pixels converted for upload

    struct Vertex {  // laid out as SDL_Vertex
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
    Uploaded* batchUpload = nullptr;
    bool batchBlends = true;
    struct ClipRect {
        int x, y, w, h;
    };
    std::vector<ClipRect> clips;
    uint32_t frame = 0;
};

}  // namespace zd

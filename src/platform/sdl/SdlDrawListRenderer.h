#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace zd {

class SdlTextCache;

// Draws a DrawList with an SDL renderer: quads through SDL_RenderGeometry (consecutive quads of
// one texture in one call), text through the text cache, clip rectangles as a stack. Textures
// are uploaded once per Texture id and again only when their version changes; textures not
// drawn for a while are freed.
//
// With SDL's software renderer the picture is made by the CPU, and SDL's blitter blends every
// texel one at a time, opaque or not. There, upright sprites drawn at their own size (most of
// a frame: bubbles, panels, the background) are copied into the window's surface by our own
// code instead: each texture row is kept as runs of opaque texels (copied as memory), partly
// transparent ones (blended) and transparent ones (skipped). Everything else goes through SDL,
// in order. Textures are stored in the window's pixel layout, wholly opaque ones drawn without
// blending, and upright quads are snapped to whole pixels.
class SdlDrawListRenderer {
  public:
    // `window` is needed only to draw into a software renderer's surface directly.
    SdlDrawListRenderer(SDL_Renderer* renderer, SdlTextCache& text, SDL_Window* window = nullptr);
    ~SdlDrawListRenderer();
    SdlDrawListRenderer(const SdlDrawListRenderer&) = delete;
    SdlDrawListRenderer& operator=(const SdlDrawListRenderer&) = delete;

    // A rectangle of the target in pixels.
    struct Region {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Region&) const = default;
    };

    // Clears the target with the list's colour and draws it (does not present).
    void Render(const DrawList& list);
    // Draws `list` again only inside `regions`, over the picture of the last frame.
    void Render(const DrawList& list, const std::vector<Region>& regions);
    // Whether the target keeps its pixels from frame to frame (the software renderer's window
    // surface), so that a frame can be drawn again only where it changed.
    bool KeepsPicture() const { return software; }
    // The regions that differ between `before` (the picture on screen) and `now`: a few
    // rectangles covering the pixels of every command that changed, came or went. False when
    // they would cover most of the target, or the whole must be drawn (another clear colour).
    bool FindDamage(const DrawList& before, const DrawList& now, std::vector<Region>& out);
    // Shows the frame: only `regions` of it when given, else the whole.
    void Present(const std::vector<Region>* regions = nullptr);
    // Forgets every uploaded texture (after a lost device).
    void Clear();
    size_t CachedTextures() const { return textures.size(); }
    // Whether upright sprites are being copied by our own code (software renderer only).
    bool DrawsDirectly() const { return direct; }
    // Off: every quad goes through SDL (for comparing the two ways).
    void AllowDirect(bool allow) { directAllowed = allow; }

    static constexpr uint32_t kKeepFrames = 600;

  private:
    struct Run {
        uint16_t x = 0, n = 0;
        bool opaque = false;
    };
    struct Uploaded {
        SDL_Texture* texture = nullptr;  // made on first use by SDL when drawing directly
        uint64_t version = 0;
        bool opaque = false;
        bool blending = false;  // the blend mode set on the texture now
        uint32_t lastUsed = 0;
        // For drawing directly: the texels as ARGB and each row's runs (rowRuns[y] .. [y + 1]).
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
        std::vector<Run> runs;
        std::vector<uint32_t> rowRuns;
    };
    Uploaded* TextureFor(const Texture& texture);
    bool Upload(const Texture& source, Uploaded& into);
    // Whether this texture's texels are kept for drawing directly (runs index 16-bit columns).
    bool KeepsTexels(const Texture& source) const { return direct && source.Width() <= 0xFFFF; }
    bool MakeSdlTexture(const Texture& source, Uploaded& into, const uint32_t* argb);
    static void BuildRuns(Uploaded& into);
    bool DrawDirect(const DrawQuad& quad, Uploaded& uploaded, const std::array<Vector2, 4>& corners);
    bool DrawStretched(const DrawQuad& quad, Uploaded& uploaded, int dx, int dy, int dw, int dh);
    bool CoversTarget(const DrawList& list);
    void AddQuad(const DrawQuad& quad);
    void DrawCommands(const DrawList& list, const Region* region);
    // The pixels a drawing command may touch (x1, y1 past the end), within its clip; false
    // when none.
    bool Bounds(const DrawCommand& c, Region& out);
    // Whether drawing the quad under a clip gives exactly the pixels of drawing it whole.
    bool ClipsExactly(const DrawQuad& quad) const;
    void BeginFrame();
    void EndFrame();
    void Flush();
    void ApplyClip();
    bool ClippedAway() const;

    SDL_Renderer* renderer;
    SdlTextCache& text;
    SDL_Window* window;
    bool software = false;
    bool directAllowed = true;
    bool direct = false;             // this frame
    SDL_Surface* surface = nullptr;  // this frame's target when drawing directly
    std::unordered_map<uint64_t, Uploaded> textures;
    std::vector<uint32_t> scratch;  // pixels converted for upload
    struct Tap {
        uint32_t a, b, w;  // texel columns, and the weight of b in 1/256
    };
    std::vector<Tap> taps;      // a stretched copy's source of each target column
    std::vector<uint32_t> row;  // a stretched copy's row of texels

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
    size_t baseClips = 0;
    int targetWidth = 0, targetHeight = 0;  // the region being drawn, under the list's own clips
    uint32_t frame = 0;
    std::vector<uint32_t> gone, came;
    std::vector<Region> found;
};

}  // namespace zd

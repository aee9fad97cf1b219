#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Rect.h"
#include "platform/Texture.h"
#include "platform/Vector2.h"

namespace zd {

// Plain draw data for one frame, emitted by the scene renderer and the interface and drawn by
// a backend. Coordinates are window pixels with the origin at the top-left, y down.
enum class TextAlign : uint8_t { LEFT, CENTER, RIGHT };
enum class TextVerticalAlign : uint8_t { TOP, MIDDLE, BOTTOM };

struct DrawQuad {
    TexturePtr texture;  // null: a solid colour
    Rect source;         // texel rectangle (origin top-left); ignored without a texture
    // Corners in window pixels: top-left, top-right, bottom-right, bottom-left of the image.
    std::array<Vector2, 4> corners{};
    Color color = Color::White();  // multiplies the texture
    bool operator==(const DrawQuad&) const = default;
};

struct DrawText {
    std::string text;
    float pixelSize = 24;  // font size in window pixels
    bool bold = false;
    Color color = Color::White();
    Rect box;  // window pixels, x/y is the top-left corner
    TextAlign align = TextAlign::CENTER;
    TextVerticalAlign verticalAlign = TextVerticalAlign::MIDDLE;
    bool wrap = true;
    Color outline = Color::Clear();  // drawn behind the text when its alpha is > 0
    float outlineWidth = 0;          // window pixels
    bool operator==(const DrawText&) const = default;
};

struct DrawCommand {
    enum class Kind : uint8_t { QUAD, TEXT, PUSH_CLIP, POP_CLIP };
    Kind kind = Kind::QUAD;
    DrawQuad quad;  // QUAD
    DrawText text;  // TEXT
    Rect clip;      // PUSH_CLIP: window pixels, x/y top-left
    // QUAD and TEXT: the clip in force (all pushed clips intersected), if any; QUAD: the
    // texture's version when added, so a picture drawn anew differs.
    bool clipped = false;
    Rect clipInForce;
    uint64_t textureVersion = 0;
    // Only the part of the kind counts: a reused command keeps what an earlier kind left.
    bool operator==(const DrawCommand& o) const {
        if (kind != o.kind) return false;
        const bool sameClip = clipped == o.clipped && (!clipped || clipInForce == o.clipInForce);
        switch (kind) {
            case Kind::QUAD:
                return sameClip && textureVersion == o.textureVersion && quad == o.quad;
            case Kind::TEXT:
                return sameClip && text == o.text;
            case Kind::PUSH_CLIP:
                return clip == o.clip;
            case Kind::POP_CLIP:
                return true;
        }
        return false;
    }
};

// Commands are reused from frame to frame (their strings keep their capacity), so a steady
// frame allocates nothing.
class DrawList {
  public:
    Color clearColor = Color::Black();

    void Clear() {
        used = 0;
        clipStack.clear();
    }
    size_t Size() const { return used; }
    const DrawCommand& operator[](size_t i) const { return commands[i]; }
    const DrawCommand* begin() const { return commands.data(); }
    const DrawCommand* end() const { return commands.data() + used; }

    void AddQuad(const DrawQuad& q) {
        DrawCommand& c = Next(DrawCommand::Kind::QUAD);
        c.quad = q;
        c.textureVersion = q.texture ? q.texture->Version() : 0;
        // Sources are given in the texture's layout size; a texture painted again at another
        // size is drawn from its pixels.
        if (q.texture && (q.texture->Width() != q.texture->LayoutWidth() ||
                          q.texture->Height() != q.texture->LayoutHeight())) {
            const float sx =
                static_cast<float>(q.texture->Width()) / static_cast<float>(q.texture->LayoutWidth());
            const float sy =
                static_cast<float>(q.texture->Height()) / static_cast<float>(q.texture->LayoutHeight());
            c.quad.source = {q.source.x * sx, q.source.y * sy, q.source.width * sx, q.source.height * sy};
        }
    }
    void AddText(const DrawText& t) { Next(DrawCommand::Kind::TEXT).text = t; }
    void PushClip(Rect r) {
        Next(DrawCommand::Kind::PUSH_CLIP).clip = r;
        if (!clipStack.empty()) {  // nested clips intersect
            const Rect& o = clipStack.back();
            const float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
            const float x1 = std::min(r.x + r.width, o.x + o.width),
                        y1 = std::min(r.y + r.height, o.y + o.height);
            r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        clipStack.push_back(r);
    }
    void PopClip() {
        Next(DrawCommand::Kind::POP_CLIP);
        if (!clipStack.empty()) clipStack.pop_back();
    }

    bool SameAs(const DrawList& other) const {
        if (used != other.used || !(clearColor == other.clearColor)) return false;
        for (size_t i = 0; i < used; ++i)
            if (!(commands[i] == other.commands[i])) return false;
        return true;
    }

    // The drawing commands (quads and texts) of `before` and of `now` left over when the two
    // lists are matched up in order, equal command to equal command (clip in force included):
    // a pixel that none of the left-over commands touches looks the same in both pictures.
    // Commands added or removed in between are found by looking a few commands ahead, so one
    // vanished sprite does not unmatch every command after it.
    static void Diff(const DrawList& before, const DrawList& now, std::vector<uint32_t>& gone,
                     std::vector<uint32_t>& came);

  private:
    DrawCommand& Next(DrawCommand::Kind kind) {
        if (used == commands.size()) commands.emplace_back();
        DrawCommand& c = commands[used++];
        c.kind = kind;
        if (kind != DrawCommand::Kind::QUAD) c.quad.texture.reset();  // let go of old pictures
        c.clipped = !clipStack.empty();
        if (c.clipped) c.clipInForce = clipStack.back();
        return c;
    }
    std::vector<DrawCommand> commands;
    size_t used = 0;
    std::vector<Rect> clipStack;
};

}  // namespace zd

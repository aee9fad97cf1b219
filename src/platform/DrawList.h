#pragma once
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
    // Only the part of the kind counts: a reused command keeps what an earlier kind left.
    bool operator==(const DrawCommand& o) const {
        if (kind != o.kind) return false;
        switch (kind) {
            case Kind::QUAD:
                return quad == o.quad;
            case Kind::TEXT:
                return text == o.text;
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
        textureVersions.clear();
    }
    size_t Size() const { return used; }
    const DrawCommand& operator[](size_t i) const { return commands[i]; }
    const DrawCommand* begin() const { return commands.data(); }
    const DrawCommand* end() const { return commands.data() + used; }

    void AddQuad(const DrawQuad& q) {
        DrawCommand& c = Next(DrawCommand::Kind::QUAD);
        c.quad = q;
        if (q.texture) textureVersions.push_back(q.texture->Version());
    }
    void AddText(const DrawText& t) { Next(DrawCommand::Kind::TEXT).text = t; }
    void PushClip(Rect r) { Next(DrawCommand::Kind::PUSH_CLIP).clip = r; }
    void PopClip() { Next(DrawCommand::Kind::POP_CLIP); }

    bool SameAs(const DrawList& other) const {
        if (used != other.used || !(clearColor == other.clearColor) ||
            textureVersions != other.textureVersions)
            return false;
        for (size_t i = 0; i < used; ++i)
            if (!(commands[i] == other.commands[i])) return false;
        return true;
    }

  private:
    DrawCommand& Next(DrawCommand::Kind kind) {
        if (used == commands.size()) commands.emplace_back();
        DrawCommand& c = commands[used++];
        c.kind = kind;
        if (kind != DrawCommand::Kind::QUAD) c.quad.texture.reset();  // let go of old pictures
        return c;
    }
    std::vector<DrawCommand> commands;
    size_t used = 0;
    std::vector<uint64_t> textureVersions;
};

}  // namespace zd

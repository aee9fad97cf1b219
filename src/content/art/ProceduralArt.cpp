/*
 * Paints the game's pictures on demand and keeps them, so that an equal request gets the same
 * texture or sprite back. A sprite request replaces an unusable world size by a default, turns
 * world units into whole pixels, asks the matching texture method for the picture and wraps it
 * through CachedSprite. The texture methods bring sizes into range and hand Cached a small drawing
 * function, which runs only when the texture map has no equal key. Rescale later walks that same
 * map, dropping textures nobody else holds and repainting the rest for a new scale. Clear empties
 * both maps.
 */
#include "content/art/ProceduralArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "content/art/ArtCanvas.h"
#include "content/art/ArtShapes.h"
#include "content/art/BubblePainter.h"
#include "content/art/BubblePalette.h"
#include "content/art/CannonPainter.h"
#include "content/art/FieldPainter.h"
#include "content/art/InterfacePainter.h"
#include "content/art/PaintTools.h"
#include "platform/Log.h"

namespace zd {
using namespace art;
namespace {
// The table is indexed by the enum's value, so the names must stay in the order of UiIcon and a
// new icon needs its name at the same place.
const char* IconName(UiIcon icon) {
    static const char* const names[kUiIconCount] = {
        "pause", "play",     "home",  "restart", "next",         "back",
        "share", "star",     "sound", "mute",    "music-on",     "music-off",
        "lock",  "settings", "swap",  "close",   "aim-guide-on", "aim-guide-off"};
    // The remainder brings a value past the end back into the table.
    return names[static_cast<int>(icon) % kUiIconCount];
}

// `largest` is lower than kMaxPixels for the pieces whose height is a multiple of their width.
int CheckedSize(int size, const char* what, int largest = ProceduralArt::kMaxPixels) {
    // The range includes both ends. A size outside it is logged and then moved to the nearer end,
    // so callers can go on with the result unchecked.
    if (size >= 1 && size <= largest) return size;
    Log::Error(std::string("ProceduralArt: ") + what + " of " + std::to_string(size) +
               " pixels is out of range 1.." + std::to_string(largest) + "; clamped.");
    return std::clamp(size, 1, largest);
}

// Turns a world size into whole pixels, never fewer than one: 0.7 units at 101 pixels per unit is
// 70.7, which gives 71.
int PixelsFor(float worldSize, float pixelsPerUnit, const char* what) {
    const float px = worldSize * pixelsPerUnit;
    // Written as a negated comparison so that NaN lands here too; `px < 0.5f` would let it through
    // to the rounding. Exactly 0.5 passes, as lround takes it up to 1.
    if (!(px >= 0.5f)) {
        Log::Error(std::string("ProceduralArt: ") + what + " would be under one pixel; drawn at one.");
        // Returning 1 here means CheckedSize has nothing left to report, so a tiny size is logged
        // once and not twice.
        return 1;
    }
    // Past the limit, the size check that follows logs and clamps it.
    return static_cast<int>(std::lround(std::min(px, ProceduralArt::kMaxPixels * 2.0f)));
}

}  // namespace

// Returns the texture stored under these values, or paints, names and stores it. `draw` paints a
// canvas and returns the base name. It is copied into the texture's painter and may run long after
// this call, so it must capture by value and take its measurements from the canvas it is given.
template <class Draw>
TexturePtr ProceduralArt::Cached(Kind kind, int variant, int width, int height, int extra, Draw draw) {
    // Whatever changes the picture must be part of the key, or two different pictures would share
    // one entry. `variant` tells bubble types and icons apart, and `extra` carries a panel's
    // corner.
    const Key key{kind, variant, width, height, extra};
    if (auto it = textures.find(key); it != textures.end()) return it->second.texture;
    ArtCanvas canvas(width, height);
    // The painting comes first because it also supplies the name; a 64 pixel icon might end up as
    // "icon-play@64x64".
    std::string name = draw(canvas);
    TexturePtr texture = canvas.ToTexture(name + "@" + std::to_string(width) + "x" + std::to_string(height));
    // The same painting again, so that a renderer holding its own copy may let ours go, or at
    // another size for a resized window.
    texture->SetPainter([draw](int w, int h) mutable {
        // The canvas takes the size asked for now, not the one in the key; the returned name is
        // not needed here.
        ArtCanvas again(w, h);
        draw(again);
        return again.TakePixels();
    });
    // The scale in force at the request is stored beside the texture, since Rescale works out its
    // factor from it.
    textures.emplace(key, Entry{texture, requestScale});
    return texture;
}

// Bubble of one palette type with its symbol. A type outside 0..kCount-1 gets the grey game-over
// bubble, so the caller still has something to draw.
TexturePtr ProceduralArt::Bubble(int type, int sizePx) {
    if (type < 0 || type >= BubblePalette::kCount) {
        BubblePalette::Get(type);  // logs the bad type
        return GameOverBubble(sizePx);
    }
    const int n = CheckedSize(sizePx, "a bubble");
    return Cached(Kind::BUBBLE, type, n, n, 0, [type](ArtCanvas& c) {
        const BubbleColor& color = BubblePalette::Get(type);
        BubbleLook look = LookOf(color.color);
        // Set after LookOf, which is given only the colour; the symbol comes from the palette
        // entry.
        look.hasSymbol = true;
        look.symbol = color.symbol;
        DrawBubble(c, look);
        return "bubble-" + std::string(color.code);
    });
}

TexturePtr ProceduralArt::GameOverBubble(int sizePx) {
    const int n = CheckedSize(sizePx, "a bubble");
    return Cached(Kind::GAME_OVER_BUBBLE, 0, n, n, 0, [](ArtCanvas& c) {
        const Color32 g = BubblePalette::kGameOverGrey;
        BubbleLook look = LookOf(Color::FromBytes(g.r, g.g, g.b));
        // These two replace the shades LookOf worked out from the grey, so they must follow that
        // call.
        look.dark = Color::FromBytes(78, 80, 94);
        look.deep = Color::FromBytes(48, 48, 60);
        DrawBubble(c, look);
        return std::string("bubble-game-over");
    });
}

TexturePtr ProceduralArt::CountdownBubble(int sizePx) {
    const int n = CheckedSize(sizePx, "a bubble");
    return Cached(Kind::COUNTDOWN_BUBBLE, 0, n, n, 0, [](ArtCanvas& c) {
        // All four shades are given by hand here instead of being derived from one colour by
        // LookOf.
        BubbleLook look;
        look.base = Color::FromBytes(226, 232, 255);
        look.light = kWhite;
        look.dark = Color::FromBytes(150, 160, 214);
        look.deep = Color::FromBytes(84, 86, 150);
        DrawBubble(c, look);
        return std::string("bubble-countdown");
    });
}

// The cannon is one and a half times as tall as wide, so its width may reach only two thirds of
// kMaxPixels: a width of 100 gives a height of 150, and the largest width still keeps the height
// within the limit.
TexturePtr ProceduralArt::Cannon(int widthPx) {
    const int w = CheckedSize(widthPx, "the cannon", ProceduralArt::kMaxPixels * 2 / 3);
    const int h = static_cast<int>(std::lround(w * 1.5f));
    return Cached(Kind::CANNON, 0, w, h, 0, [](ArtCanvas& c) {
        DrawCannon(c);
        return std::string("cannon");
    });
}

TexturePtr ProceduralArt::CannonBase(int widthPx) {
    const int w = CheckedSize(widthPx, "the cannon base");
    // Half the width, rounded: 101 gives 51. The lower bound of 1 keeps the canvas from having no
    // rows.
    const int h = std::max(1, static_cast<int>(std::lround(w * 0.5f)));
    return Cached(Kind::CANNON_BASE, 0, w, h, 0, [](ArtCanvas& c) {
        DrawCannonBase(c);
        return std::string("cannon-base");
    });
}

// The arrow is four times as long as wide, hence the limit of a quarter of kMaxPixels on the
// width.
TexturePtr ProceduralArt::AimArrow(int widthPx) {
    const int w = CheckedSize(widthPx, "the aim arrow", ProceduralArt::kMaxPixels / 4);
    return Cached(Kind::AIM_ARROW, 0, w, w * 4, 0, [](ArtCanvas& c) {
        DrawAimArrow(c);
        return std::string("aim-arrow");
    });
}

TexturePtr ProceduralArt::AimStar(int sizePx) {
    const int n = CheckedSize(sizePx, "the aim star");
    return Cached(Kind::AIM_STAR, 0, n, n, 0, [](ArtCanvas& c) {
        DrawAimStar(c);
        return std::string("aim-star");
    });
}

TexturePtr ProceduralArt::Background(int widthPx, int heightPx) {
    const int w = CheckedSize(widthPx, "the background"), h = CheckedSize(heightPx, "the background");
    return Cached(Kind::BACKGROUND, 0, w, h, 0, [](ArtCanvas& c) {
        DrawBackground(c);
        return std::string("background");
    });
}

TexturePtr ProceduralArt::Wall(int widthPx, int heightPx) {
    const int w = CheckedSize(widthPx, "a wall"), h = CheckedSize(heightPx, "a wall");
    return Cached(Kind::WALL, 0, w, h, 0, [](ArtCanvas& c) {
        DrawWall(c);
        return std::string("wall");
    });
}

TexturePtr ProceduralArt::Ceiling(int widthPx, int heightPx) {
    const int w = CheckedSize(widthPx, "the ceiling"), h = CheckedSize(heightPx, "the ceiling");
    return Cached(Kind::CEILING, 0, w, h, 0, [](ArtCanvas& c) {
        DrawCeiling(c);
        return std::string("ceiling");
    });
}

TexturePtr ProceduralArt::AimDot(int sizePx) {
    const int n = CheckedSize(sizePx, "an aim dot");
    return Cached(Kind::AIM_DOT, 0, n, n, 0, [](ArtCanvas& c) {
        DrawAimDot(c);
        return std::string("aim-dot");
    });
}

TexturePtr ProceduralArt::AimRing(int sizePx) {
    const int n = CheckedSize(sizePx, "an aim ring");
    return Cached(Kind::AIM_RING, 0, n, n, 0, [](ArtCanvas& c) {
        DrawAimRing(c);
        return std::string("aim-ring");
    });
}

TexturePtr ProceduralArt::BurstParticle(int sizePx) {
    const int n = CheckedSize(sizePx, "a burst particle");
    return Cached(Kind::BURST_PARTICLE, 0, n, n, 0, [](ArtCanvas& c) {
        DrawBurstParticle(c);
        return std::string("burst-particle");
    });
}

TexturePtr ProceduralArt::Panel(int widthPx, int heightPx, int cornerPx) {
    const int w = CheckedSize(widthPx, "a panel"), h = CheckedSize(heightPx, "a panel");
    // A corner may take at most half the shorter side. For a panel one pixel thick that half is 0,
    // and the inner max keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow.
    const int corner = std::clamp(cornerPx, 1, std::max(1, std::min(w, h) / 2));
    // The corner goes into the key, so panels of equal size with different corners stay separate.
    // The width is captured as the reference for later repaints: a corner of 12 on a width of 200
    // becomes 24 at 400.
    return Cached(Kind::PANEL, 0, w, h, corner, [corner, w](ArtCanvas& c) {
        // The corner grows with the panel when it is painted again larger.
        DrawPanel(c, static_cast<float>(corner * c.Width()) / static_cast<float>(w));
        return std::string("panel");
    });
}

TexturePtr ProceduralArt::Button(int widthPx, int heightPx) {
    const int w = CheckedSize(widthPx, "a button"), h = CheckedSize(heightPx, "a button");
    // A button is never narrower than tall: a request for 40x60 gives 60x60. The widened size is
    // also the one in the key.
    return Cached(Kind::BUTTON, 0, std::max(w, h), h, 0, [](ArtCanvas& c) {
        DrawButton(c);
        return std::string("button");
    });
}

TexturePtr ProceduralArt::CircleButton(int sizePx) {
    const int n = CheckedSize(sizePx, "a round button");
    return Cached(Kind::CIRCLE_BUTTON, 0, n, n, 0, [](ArtCanvas& c) {
        DrawCircleButton(c);
        return std::string("circle-button");
    });
}

TexturePtr ProceduralArt::Icon(UiIcon icon, int sizePx) {
    const int n = CheckedSize(sizePx, "an icon");
    // The icon's value serves as the variant, which keeps icons of the same size apart.
    return Cached(Kind::ICON, static_cast<int>(icon), n, n, 0, [icon](ArtCanvas& c) {
        DrawIcon(c, icon);
        return std::string("icon-") + IconName(icon);
    });
}

// Wraps a texture so that it spans `worldWidth` units, and reuses the sprite when texture and
// scale match. The pivot is not part of the key: a texture asked for again at the same scale keeps
// its first pivot, so each kind of picture must stay with one pivot.
SpritePtr ProceduralArt::CachedSprite(const TexturePtr& texture, float worldWidth, Vector2 pivot) {
    // Taken from the rounded pixels, not from the caller's pixelsPerUnit, so the world width comes
    // out as asked: 71 pixels over 0.7 units is about 101.4 per unit.
    const float ppu = texture->LayoutWidth() / worldWidth;
    uint32_t bits;
    // The float's bits make an exact key; copying them with memcpy avoids reading a float through
    // an integer pointer, which the language leaves undefined.
    std::memcpy(&bits, &ppu, sizeof bits);
    const auto key = std::make_tuple(texture->Id(), bits);
    if (auto it = sprites.find(key); it != sprites.end()) return it->second;
    SpritePtr sprite = Sprite::Create(texture->name, texture, ppu, pivot);
    sprites.emplace(key, sprite);
    return sprite;
}

namespace {
// NaN fails the first test and infinity the second. On false the callers put in a default size of
// their own.
bool ValidWorldSize(float size, const char* what) {
    if (size > 0 && std::isfinite(size)) return true;
    Log::Error(std::string("ProceduralArt: ") + what + " needs a positive world size.");
    return false;
}
}  // namespace

// The default replaces a bad diameter before it is used twice, for the pixel count and for the
// sprite's scale; the two must agree. The other sprite methods follow the same pattern.
SpritePtr ProceduralArt::BubbleSprite(int type, float diameter, float pixelsPerUnit) {
    if (!ValidWorldSize(diameter, "a bubble sprite")) diameter = kBubbleDiameter;
    return CachedSprite(Bubble(type, PixelsFor(diameter, pixelsPerUnit, "a bubble")), diameter, {0.5f, 0.5f});
}

SpritePtr ProceduralArt::GameOverBubbleSprite(float diameter, float pixelsPerUnit) {
    if (!ValidWorldSize(diameter, "a bubble sprite")) diameter = kBubbleDiameter;
    return CachedSprite(GameOverBubble(PixelsFor(diameter, pixelsPerUnit, "a bubble")), diameter,
                        {0.5f, 0.5f});
}

SpritePtr ProceduralArt::CountdownBubbleSprite(float diameter, float pixelsPerUnit) {
    if (!ValidWorldSize(diameter, "a bubble sprite")) diameter = kCountdownDiameter;
    return CachedSprite(CountdownBubble(PixelsFor(diameter, pixelsPerUnit, "a bubble")), diameter,
                        {0.5f, 0.5f});
}

SpritePtr ProceduralArt::CannonSprite(float width, float pixelsPerUnit) {
    if (!ValidWorldSize(width, "the cannon sprite")) width = kCannonWidth;
    return CachedSprite(Cannon(PixelsFor(width, pixelsPerUnit, "the cannon")), width, kCannonPivot);
}

SpritePtr ProceduralArt::CannonBaseSprite(float width, float pixelsPerUnit) {
    if (!ValidWorldSize(width, "the cannon base sprite")) width = kCannonBaseWidth;
    return CachedSprite(CannonBase(PixelsFor(width, pixelsPerUnit, "the cannon base")), width,
                        kCannonBasePivot);
}

SpritePtr ProceduralArt::AimArrowSprite(float length, float pixelsPerUnit) {
    if (!ValidWorldSize(length, "the aim arrow sprite")) length = kAimArrowLength;
    // The sprite is scaled by its width, and the texture is four times as long: a length of 2
    // gives a width of 0.5, which at 100 pixels per unit is a 50x200 texture.
    const float width = length / 4;
    return CachedSprite(AimArrow(PixelsFor(width, pixelsPerUnit, "the aim arrow")), width, kAimArrowPivot);
}

SpritePtr ProceduralArt::AimStarSprite(float size, float pixelsPerUnit) {
    if (!ValidWorldSize(size, "the aim star sprite")) size = kAimStarSize;
    return CachedSprite(AimStar(PixelsFor(size, pixelsPerUnit, "the aim star")), size, {0.5f, 0.5f});
}

SpritePtr ProceduralArt::AimDotSprite(float size, float pixelsPerUnit) {
    if (!ValidWorldSize(size, "the aim dot sprite")) size = 0.1f;
    return CachedSprite(AimDot(PixelsFor(size, pixelsPerUnit, "the aim dot")), size, {0.5f, 0.5f});
}

SpritePtr ProceduralArt::AimRingSprite(float size, float pixelsPerUnit) {
    if (!ValidWorldSize(size, "the aim ring sprite")) size = kBubbleDiameter;
    return CachedSprite(AimRing(PixelsFor(size, pixelsPerUnit, "the aim ring")), size, {0.5f, 0.5f});
}

SpritePtr ProceduralArt::BackgroundSprite(Vector2 size, float pixelsPerUnit) {
    // One bad side replaces both, so the proportions stay sensible; when the width fails, the
    // height is not tested or logged.
    if (!ValidWorldSize(size.x, "the background sprite") || !ValidWorldSize(size.y, "the background sprite"))
        size = {6.4f, 11.4f};
    return CachedSprite(Background(PixelsFor(size.x, pixelsPerUnit, "the background"),
                                   PixelsFor(size.y, pixelsPerUnit, "the background")),
                        size.x, {0.5f, 0.5f});
}

SpritePtr ProceduralArt::WallSprite(Vector2 size, float pixelsPerUnit) {
    if (!ValidWorldSize(size.x, "a wall sprite") || !ValidWorldSize(size.y, "a wall sprite"))
        size = {kWallThickness, 10};
    // Only the width sets the scale. The height follows from the texture's rows and may differ
    // from the request by the rounding.
    return CachedSprite(
        Wall(PixelsFor(size.x, pixelsPerUnit, "a wall"), PixelsFor(size.y, pixelsPerUnit, "a wall")), size.x,
        {0.5f, 0.5f});
}

SpritePtr ProceduralArt::CeilingSprite(Vector2 size, float pixelsPerUnit) {
    if (!ValidWorldSize(size.x, "the ceiling sprite") || !ValidWorldSize(size.y, "the ceiling sprite"))
        size = {6.4f, kWallThickness};
    // The ceiling's drawn height is what the board measures, so its scale follows the height.
    TexturePtr t = Ceiling(PixelsFor(size.x, pixelsPerUnit, "the ceiling"),
                           PixelsFor(size.y, pixelsPerUnit, "the ceiling"));
    // CachedSprite divides the layout width by this value, which leaves height in pixels over
    // size.y. For 6.4 x 0.2 units at 101 per unit the texture is 646x20, the width passed is 6.46
    // and the scale is 100, so the height is exactly 0.2.
    return CachedSprite(t, size.y * t->LayoutWidth() / t->LayoutHeight(), {0.5f, 0.5f});
}

// Repaints the textures still in use for a new scale and returns how many were repainted. A scale
// that is zero, negative, NaN or infinite changes nothing and returns 0. Keys stay as they were,
// so a repainted texture is still found under the size first requested.
int ProceduralArt::Rescale(float scale) {
    if (!(scale > 0) || !std::isfinite(scale)) return 0;
    int remade = 0;
    for (auto it = textures.begin(); it != textures.end();) {
        Texture& t = *it->second.texture;
        if (it->second.texture.use_count() == 1) {  // only the cache holds it: asked again if needed
            // erase hands back the next entry, so the loop must not step again; `t` refers to the
            // texture just released and must not be used after this.
            it = textures.erase(it);
            continue;
        }
        // From its rounded pixels: within a pixel of what a request at the new scale gives.
        const float k = scale / it->second.scale;
        // Measured from the layout size and the scale at the request, not from the current pixels,
        // so rounding does not build up over repeated calls: a layout width of 60 requested at
        // scale 1 gives 90 at 1.5.
        const int w = std::clamp(static_cast<int>(std::lround(t.LayoutWidth() * k)), 1, kMaxPixels);
        const int h = std::clamp(static_cast<int>(std::lround(t.LayoutHeight() * k)), 1, kMaxPixels);
        // The size test comes first, so a texture already at the right size is not painted again;
        // a Repaint that returns false is not counted.
        if ((w != t.Width() || h != t.Height()) && t.Repaint(w, h)) ++remade;
        ++it;
    }
    return remade;
}

// Lets go of the cache's own references only. Textures and sprites held elsewhere live on, but a
// later request no longer finds them and makes new ones.
void ProceduralArt::Clear() {
    textures.clear();
    sprites.clear();
}

}  // namespace zd

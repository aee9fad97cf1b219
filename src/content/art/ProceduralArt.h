#pragma once
#include <cstdint>
#include <map>
#include <tuple>

#include "content/art/ArtGlyphs.h"
#include "platform/Color.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "platform/Vector2.h"

namespace zd {

// The game's art, drawn by code at the pixel size it will be shown at, so it stays crisp on
// any window. Light falls from the top-left on every piece.
//
// Textures: sizes are in pixels; a size below 1 or above kMaxPixels is a logged error and is
// clamped. Every texture has premultiplied alpha and smooth filtering. Textures are cached per
// kind and size: asking again returns the same texture (Clear() forgets them all).
//
// Sprites: made for a scale of `pixelsPerUnit` window pixels per world unit, drawn at the world
// size asked for (exactly: the texture is round(size * pixelsPerUnit) pixels and the sprite's
// own pixelsPerUnit is set to match), with the pivot given below. Cached like the textures.
//
// Layering in the field, back to front: background, walls and ceiling, bubbles; aim arrow and
// cannon base, cannon, the loaded bubble on the cannon's hub; aim star and burst particles.
//
// Use on the frame loop's thread only.
class ProceduralArt {
  public:
    static constexpr int kMaxPixels = 4096;

    // World sizes the pieces are designed for, in world units (the scene may choose others).
    // 9.5 bubbles and two walls fit the 6.4 units the camera shows across.
    static constexpr float kBubbleDiameter = 0.64f;
    static constexpr float kCountdownDiameter = 0.3f;
    static constexpr float kCannonWidth = 1.0f;  // the hub is 0.88 of this across
    static constexpr float kCannonBaseWidth = 1.6f;
    static constexpr float kAimArrowLength = 2.4f;  // 4 times its width
    static constexpr float kAimStarSize = 0.5f;
    static constexpr float kWallThickness = 0.12f;

    // Pivots (0..1 of the sprite, from its lower-left corner).
    static constexpr Vector2 kCannonPivot{0.5f, 1.0f / 3.0f};  // the hub's centre, the rotation point
    static constexpr Vector2 kCannonBasePivot{0.5f, 0.8f};     // put it where the cannon's pivot is
    static constexpr Vector2 kAimArrowPivot{0.5f, 0.0f};       // put it where the cannon's pivot is

    // Suggested tints for the grey interface pieces (the pieces multiply by the tint).
    static constexpr Color kPanelTint = Color::FromBytes(255, 248, 236);
    static constexpr Color kButtonGreen = Color::FromBytes(96, 206, 84);
    static constexpr Color kButtonOrange = Color::FromBytes(255, 164, 48);
    static constexpr Color kButtonBlue = Color::FromBytes(72, 150, 255);
    static constexpr Color kButtonPink = Color::FromBytes(240, 84, 140);

    // ---- Textures --------------------------------------------------------------------------
    // A glossy bubble of type 0..BubblePalette::kCount-1 with its symbol: square, the bubble
    // touching the edges. Another type is a logged error and gives the game-over bubble.
    TexturePtr Bubble(int type, int sizePx);
    // The plain grey bubble shown on a lost board. Square.
    TexturePtr GameOverBubble(int sizePx);
    // The small pearl of the shooter queue that counts the moves left. Square.
    TexturePtr CountdownBubble(int sizePx);
    // The cannon seen from above, pointing up: widthPx x 1.5 widthPx. A round hub (the loaded
    // bubble sits on its centre) with the barrel above it; rotation point at kCannonPivot.
    TexturePtr Cannon(int widthPx);
    // The static stand behind the cannon's hub: widthPx x widthPx / 2.
    TexturePtr CannonBase(int widthPx);
    // The aim arrow, pointing up: widthPx x 4 widthPx, dots leading to a chevron. Its lowest
    // 37% is clear, so with its pivot at the cannon's rotation point (kAimArrowLength with
    // kCannonWidth) it starts beyond the muzzle. White (tint it).
    TexturePtr AimArrow(int widthPx);
    // The star aim marker. Square, gold.
    TexturePtr AimStar(int sizePx);
    // A dot of the aim guide's path and the ring around the cell it ends in. Square, white.
    TexturePtr AimDot(int sizePx);
    TexturePtr AimRing(int sizePx);
    // The play field's backdrop: a soft vertical gradient with faint bokeh. Smooth enough to be
    // drawn at a quarter of the window's resolution and stretched.
    TexturePtr Background(int widthPx, int heightPx);
    // A side wall: a vertical bar with a bevel, the same all along, so it may be scaled along
    // its length.
    TexturePtr Wall(int widthPx, int heightPx);
    // The ceiling: a horizontal bar with a bevel, the same all along.
    TexturePtr Ceiling(int widthPx, int heightPx);
    // A burst particle: a soft white glow with a faint sparkle, to be tinted. Square.
    TexturePtr BurstParticle(int sizePx);
    // A rounded panel with a border, grey to be tinted: white face, darker border. To slice it
    // (UiImage::Type::SLICED), draw it 4 cornerPx square and give it borders of cornerPx on
    // every side; the border lies inside the corners.
    TexturePtr Panel(int widthPx, int heightPx, int cornerPx);
    // A rounded, raised button (face and a darker lip below), grey to be tinted; at least as wide
    // as it is tall (a narrower request is widened). Draw it at the button's height; to slice it
    // wider, give it left and right borders of half its height (top and bottom 0).
    TexturePtr Button(int widthPx, int heightPx);
    // A round, raised button for an icon, grey to be tinted. Square.
    TexturePtr CircleButton(int sizePx);
    // An interface icon as a white glyph on clear, the glyph about 0.8 of the square.
    TexturePtr Icon(UiIcon icon, int sizePx);

    // ---- Sprites for the world ---------------------------------------------------------------
    // Bubbles: pivot at the centre, `diameter` across.
    SpritePtr BubbleSprite(int type, float diameter, float pixelsPerUnit);
    SpritePtr GameOverBubbleSprite(float diameter, float pixelsPerUnit);
    SpritePtr CountdownBubbleSprite(float diameter, float pixelsPerUnit);
    // `width` across; heights follow the textures' proportions; pivots as documented above.
    SpritePtr CannonSprite(float width, float pixelsPerUnit);
    SpritePtr CannonBaseSprite(float width, float pixelsPerUnit);
    SpritePtr AimArrowSprite(float length, float pixelsPerUnit);
    SpritePtr AimStarSprite(float size, float pixelsPerUnit);  // centre pivot
    SpritePtr AimDotSprite(float size, float pixelsPerUnit);   // centre pivot
    SpritePtr AimRingSprite(float size, float pixelsPerUnit);  // centre pivot
    // `size` in world units, centre pivots. The background's and the wall's width and the
    // ceiling's height (what the board measures) are exact. For the background a pixelsPerUnit
    // of a quarter of the window's is enough.
    SpritePtr BackgroundSprite(Vector2 size, float pixelsPerUnit);
    SpritePtr WallSprite(Vector2 size, float pixelsPerUnit);
    SpritePtr CeilingSprite(Vector2 size, float pixelsPerUnit);

    // The window's scale (window pixels per unit the requests are measured in) the requests
    // are made at now; Rescale compares the new scale with the one each texture was made at.
    float requestScale = 1;
    // The window's scale has changed to `scale`: every texture still in use is painted again at
    // its size times the change, in place (its users keep it, and measure it in the size it was
    // made at); those only the cache holds are forgotten. Returns how many were painted again.
    int Rescale(float scale);

    // Forgets every cached texture and sprite (those in use stay alive with their users).
    void Clear();
    size_t CachedTextureCount() const { return textures.size(); }

  private:
    enum class Kind : uint8_t {
        BUBBLE,
        GAME_OVER_BUBBLE,
        COUNTDOWN_BUBBLE,
        CANNON,
        CANNON_BASE,
        AIM_ARROW,
        AIM_STAR,
        AIM_DOT,
        AIM_RING,
        BACKGROUND,
        WALL,
        CEILING,
        BURST_PARTICLE,
        PANEL,
        BUTTON,
        CIRCLE_BUTTON,
        ICON,
    };
    using Key = std::tuple<Kind, int, int, int, int>;  // kind, variant, width, height, extra

    template <class Draw>
    TexturePtr Cached(Kind kind, int variant, int width, int height, int extra, Draw draw);
    SpritePtr CachedSprite(const TexturePtr& texture, float worldWidth, Vector2 pivot);

    struct Entry {
        TexturePtr texture;
        float scale;  // requestScale when it was made
    };
    std::map<Key, Entry> textures;
    std::map<std::tuple<uint64_t, uint32_t>, SpritePtr> sprites;
};

}  // namespace zd

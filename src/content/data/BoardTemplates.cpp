#include "content/data/BoardTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "board/Bubble.h"
#include "board/UprightSprite.h"
#include "content/art/BubblePalette.h"
#include "content/art/ProceduralArt.h"
#include "content/data/GameColorMappings.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Runtime.h"
#include "platform/SpriteRenderer.h"

namespace zd {
namespace {

constexpr float kParticleSize = 0.5f;  // world units at the start of a particle's life
constexpr float kArrowAlpha = 0.85f;

AnimationCurve Keys(std::initializer_list<AnimationCurve::Key> keys) {
    return AnimationCurve{std::vector<AnimationCurve::Key>(keys)};
}

// A row of rounded dashes, white on clear (tinted by the renderer), `height` pixels high.
std::vector<uint8_t> DashedPixels(int width, int height) {
    std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const float period = static_cast<float>(height) * 4.5f, dash = static_cast<float>(height) * 2.5f;
    const float r = static_cast<float>(height) / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Distance to the dash's core segment, so the ends come out round.
            const float u = std::fmod(static_cast<float>(x) + 0.5f, period);
            const float along = std::max({r - u, u - (dash - r), 0.0f});
            const float across = static_cast<float>(y) + 0.5f - r;
            const float alpha = std::clamp(r - std::sqrt(along * along + across * across) + 0.5f, 0.0f, 1.0f);
            uint8_t* p =
                &px[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(alpha * 255));
        }
    return px;
}

TexturePtr DashedLine(int width, int height) {
    auto texture = std::make_shared<Texture>("Deadline", width, height);
    texture->SetPixels(DashedPixels(width, height));
    texture->SetPainter(DashedPixels);
    return texture;
}

std::unique_ptr<BoardTemplates>& Last() {
    static std::unique_ptr<BoardTemplates> last;
    return last;
}
bool lastIsStale = false;

// The aim arrow's lowest part is clear (it begins beyond the muzzle). Turned, a sprite costs a
// software renderer its whole area, so the clear foot is cut off; the pivot, now below the
// picture, keeps the arrow where it was.
SpritePtr WithoutClearFoot(const SpritePtr& arrow) {
    constexpr float kClear = 0.36f;  // a little under the art's 37%
    auto cut = std::make_shared<Sprite>(*arrow);
    const float foot = std::floor(arrow->rect.height * kClear);
    cut->rect.height -= foot;  // texel rows run top-down: the foot is at the end
    cut->pivot.y = (arrow->pivot.y * arrow->rect.height - foot) / cut->rect.height;
    return cut;
}

}  // namespace

AnimationClipPtr BoardTemplates::Clip(const char* name, float length,
                                      std::vector<AnimationBinding> bindings) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->bindings = std::move(bindings);
    return clip;
}

ProceduralArt& BoardTemplates::Art() {
    static ProceduralArt art;
    return art;
}

const BoardTemplates& BoardTemplates::For(int screenWidth, int screenHeight) {
    ProceduralArt& art = Art();
    std::unique_ptr<BoardTemplates>& last = Last();
    const PuzzleLayout layout = PuzzleLayout::For(screenWidth, screenHeight);
    if (!last || lastIsStale || last->layout.screenWidth != layout.screenWidth ||
        last->layout.screenHeight != layout.screenHeight) {
        art.Clear();  // a new window size: the old pieces are no longer drawn
        art.requestScale = layout.pixelsPerUnit;
        last = std::make_unique<BoardTemplates>(Make(layout, art));
        lastIsStale = false;
    }
    return *last;
}

int BoardTemplates::Rescale(int screenWidth, int screenHeight) {
    const std::unique_ptr<BoardTemplates>& last = Last();
    if (!last) return 0;
    const float ppu = PuzzleLayout::For(screenWidth, screenHeight).pixelsPerUnit;
    int remade = Art().Rescale(ppu);
    // The deadline is drawn here, not by the art.
    Texture& line = *last->deadlineSprite->texture;
    const float k = ppu / last->layout.pixelsPerUnit;
    const int w = static_cast<int>(std::lround(static_cast<float>(line.LayoutWidth()) * k));
    const int h = std::max(2, static_cast<int>(std::lround(static_cast<float>(line.LayoutHeight()) * k)));
    if ((w != line.Width() || h != line.Height()) && line.Repaint(w, h)) ++remade;
    // The pieces now hold pixels for the new scale but a layout for the old window.
    lastIsStale = true;
    return remade;
}

BoardTemplates BoardTemplates::Make(const PuzzleLayout& layout, ProceduralArt& art) {
    BoardTemplates t;
    t.layout = layout;
    const float ppu = layout.pixelsPerUnit;
    const float d = PuzzleLayout::kBubbleDiameter;
    const float queueScale = PuzzleLayout::kQueueScale;

    for (int k = 0; k < BubblePalette::kCount; ++k) t.bubbleSprites.push_back(art.BubbleSprite(k, d, ppu));
    t.gameOverBubbleSprite = art.GameOverBubbleSprite(d, ppu);
    // The pearls are shown at the queue's scale: drawn that much larger, they end up at the
    // window's pixel size.
    t.countdownSprite =
        art.CountdownBubbleSprite(ProceduralArt::kCountdownDiameter / queueScale, ppu * queueScale);
    t.cannonSprite = art.CannonSprite(ProceduralArt::kCannonWidth, ppu);
    t.cannonBaseSprite = art.CannonBaseSprite(ProceduralArt::kCannonBaseWidth, ppu);
    t.backgroundSprite =
        art.BackgroundSprite({2 * layout.viewHalfWidth, layout.viewTop - layout.viewBottom}, ppu);
    t.wallSprite = art.WallSprite({PuzzleLayout::kWallThickness, layout.wallHeight}, ppu);
    t.ceilingSprite = art.CeilingSprite(
        {2 * layout.wallX + PuzzleLayout::kWallThickness, PuzzleLayout::kCeilingThickness}, ppu);

    const float lineWidth = (PuzzleLayout::kColumns + 0.5f) * d;
    const int lineHeight = std::max(2, static_cast<int>(std::lround(0.035f * ppu)));
    t.deadlineSprite = Sprite::Create(
        "Deadline", DashedLine(static_cast<int>(std::lround(lineWidth * ppu)), lineHeight), ppu);

    // The game's colour table; the bursts take their colours from its gradients.
    t.colorMappings = GameColorMappings();
    for (size_t k = 0; k < t.colorMappings->mappings.size() && k < t.bubbleSprites.size(); ++k)
        t.burstColors.push_back(
            BurstEffect::ForTintedTexture(t.colorMappings->mappings[k], t.bubbleSprites[k]));

    SpritePtr firstBubble = t.bubbleSprites[0];
    t.bubble = MakeTemplate("Bubble", [firstBubble](GameObject& root) {
        auto* r = root.AddComponent<SpriteRenderer>();
        r->sprite = firstBubble;
        r->sortingLayerName = "Bubbles";
        root.AddComponent<Bubble>(-1);
    });
    t.playerBubble = MakeTemplate("PlayerBubble", [firstBubble](GameObject& root) {
        GameObject* picture = root.GetRuntime().CreateGameObject("Sprite", &root);
        picture->AddComponent<UprightSprite>();
        auto* r = picture->AddComponent<SpriteRenderer>();
        r->sprite = firstBubble;
        r->sortingLayerName = "Foreground";
        r->sortingOrder = kShotOrder;
        root.AddComponent<Bubble>(0)->spriteRenderer = r;
        root.AddComponent<Animation>();
    });
    SpritePtr pearl = t.countdownSprite;
    t.countdownBubble = MakeTemplate("NextPlayerBubble", [pearl](GameObject& root) {
        auto* r = root.AddComponent<SpriteRenderer>();
        r->sprite = pearl;
        r->sortingLayerName = "Foreground";
        r->sortingOrder = kQueueOrder;
        root.AddComponent<Bubble>(1);
    });

    std::vector<BurstEffect::Entry> colors = t.burstColors;
    TexturePtr firstBurst =
        t.colorMappings->mappings.empty() ? nullptr : t.colorMappings->mappings[0].texture;
    t.burstEffect = MakeTemplate("BubbleBurstFX", [colors, firstBurst](GameObject& root) {
        auto* p = root.AddComponent<ParticleSystem>();
        p->mainTexture = firstBurst;
        p->burstCount = 6;
        p->startLifetime = 0.5f;
        p->startSpeedMin = 1.4f;
        p->startSpeedMax = 3.4f;
        p->startSize = kParticleSize;
        p->endSize = 0.14f;
        p->gravity = -6.0f;
        p->shapeRadius = PuzzleLayout::kBubbleDiameter / 3;
        // Upright and unspun: a software renderer copies such particles as rectangles.
        p->spinSpeed = 0;
        p->randomStartRotation = false;
        p->sortingLayerName = "Effects";
        auto* effect = root.AddComponent<BurstEffect>();
        effect->entries = colors;
        GameObject* flash = root.GetRuntime().CreateGameObject("Flash", &root);
        effect->flash = flash->AddComponent<SpriteRenderer>();
        effect->flash->sortingLayerName = "Effects";
        effect->flash->sortingOrder = 1;
    });

    SpritePtr star = art.AimStarSprite(ProceduralArt::kAimStarSize, ppu);
    t.aimStar = MakeTemplate("AimStar", [star](GameObject& root) {
        auto* r = root.AddComponent<SpriteRenderer>();
        r->sprite = star;
        r->sortingLayerName = "Effects";
        r->sortingOrder = 1;
    });
    t.aimGuideDot = art.AimDotSprite(0.11f, ppu);
    t.aimGuideLanding = art.AimRingSprite(d, ppu);
    SpritePtr arrow = WithoutClearFoot(art.AimArrowSprite(ProceduralArt::kAimArrowLength, ppu));
    const Vector3 hub = layout.cannonPosition;
    t.aimArrow = MakeTemplate("AimArrow", [arrow, hub](GameObject& root) {
        root.transform.localPosition = hub;
        auto* r = root.AddComponent<SpriteRenderer>();
        r->sprite = arrow;
        r->color = {1, 1, 1, kArrowAlpha};
        r->sortingLayerName = "Foreground";
        r->sortingOrder = kArrowOrder;
    });

    // Queue clips. The load runs the bubble from the next spot to the cannon's hub (both in the
    // layout), so the board's jump to the hub at the clip's end changes nothing on screen.
    const Vector3 from = layout.nextBubblePosition, to = layout.cannonPosition;
    constexpr float kLoad = 0.24f;
    t.bubbleLoad =
        Clip("BubbleLoad", kLoad,
             {{"", AnimatedProperty::LOCAL_POSITION_X, AnimationCurve::Line(0, from.x, kLoad, to.x)},
              {"", AnimatedProperty::LOCAL_POSITION_Y, Keys({{0, from.y, Ease::EASE_OUT}, {kLoad, to.y}})},
              {"", AnimatedProperty::SCALE, AnimationCurve::Line(0, queueScale, kLoad, 1)}});
    constexpr float kAppear = 0.2f;
    t.nextBubbleAppear = Clip(
        "NextBubbleAppear", kAppear,
        {{"", AnimatedProperty::SCALE,
          Keys({{0, 0, Ease::EASE_OUT}, {kAppear * 0.65f, queueScale * 1.18f}, {kAppear, queueScale}})}});

    // Cannon clips, on the body only.
    const std::string body = kCannonBody;
    constexpr float kCrouch = 0.92f;
    t.cannonPress = Clip("CannonPress", 0.08f,
                         {{body, AnimatedProperty::SCALE, AnimationCurve::Line(0, 1, 0.08f, kCrouch)},
                          {body, AnimatedProperty::LOCAL_POSITION_Y, AnimationCurve::Line(0, 0, 0.08f, 0)}});
    t.cannonRelease = Clip(
        "CannonRelease", 0.14f,
        {{body, AnimatedProperty::SCALE, Keys({{0, kCrouch, Ease::EASE_OUT}, {0.09f, 1.03f}, {0.14f, 1}})},
         {body, AnimatedProperty::LOCAL_POSITION_Y, AnimationCurve::Line(0, 0, 0.14f, 0)}});
    t.cannonFire = Clip(
        "CannonFire", 0.26f,
        {{body, AnimatedProperty::SCALE, Keys({{0, kCrouch, Ease::EASE_OUT}, {0.05f, 1.06f}, {0.26f, 1}})},
         {body, AnimatedProperty::LOCAL_POSITION_Y,
          Keys({{0, 0, Ease::EASE_OUT}, {0.05f, -0.16f}, {0.26f, 0}})}});
    return t;
}

}  // namespace zd

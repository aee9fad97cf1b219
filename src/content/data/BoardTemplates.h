#pragma once
#include <vector>

#include "board/BurstEffect.h"
#include "content/data/PuzzleLayout.h"
#include "levels/ColorMappings.h"
#include "platform/AnimationClip.h"
#include "platform/Sprite.h"
#include "platform/Template.h"

namespace zd {

class ProceduralArt;

// The authored pieces of a puzzle board for one window size: sprites drawn at the window's own
// pixel scale, the object templates the board and its pools copy, the queue's and the cannon's
// clips, and the colour table. Six bubble colours, type k being BubblePalette's colour k.
//
// Sorting: the backdrop on "Background"; walls and ceiling on "Default"; the grid on "Bubbles";
// on "Foreground" the aim arrow (0), the cannon's base (1), the cannon (2), the waiting bubbles
// (3) and the loaded or flying bubble (4), falling bubbles at 0; the star and the bursts on
// "Effects".
struct BoardTemplates {
    // Sorting orders on "Foreground".
    static constexpr int kArrowOrder = 0;
    static constexpr int kCannonBaseOrder = 1;
    static constexpr int kCannonOrder = 2;
    static constexpr int kQueueOrder = 3;
    static constexpr int kShotOrder = 4;
    // The cannon's sprite hangs on a child of this name so the clips can squash and recoil it
    // without moving the rotation point the aim is measured from.
    static constexpr const char* kCannonBody = "Barrel";

    PuzzleLayout layout;
    std::vector<SpritePtr> bubbleSprites;  // type order
    SpritePtr gameOverBubbleSprite;
    SpritePtr countdownSprite;
    SpritePtr cannonSprite;
    SpritePtr cannonBaseSprite;
    SpritePtr backgroundSprite;
    SpritePtr wallSprite;
    SpritePtr ceilingSprite;
    SpritePtr deadlineSprite;  // a faint dashed line over the last row in play

    TemplatePtr bubble;           // a grid cell, empty until the level is set
    TemplatePtr playerBubble;     // the loaded shot and the next bubble
    TemplatePtr countdownBubble;  // the four pearls that count the misses
    TemplatePtr burstEffect;
    TemplatePtr aimStar;
    TemplatePtr aimArrow;       // placed at the cannon's rotation point
    SpritePtr aimGuideDot;      // the optional aim guide's path
    SpritePtr aimGuideLanding;  // its ring round the landing cell

    AnimationClipPtr bubbleLoad;        // the next bubble rolls into the cannon and grows
    AnimationClipPtr nextBubbleAppear;  // a new next bubble pops up
    AnimationClipPtr cannonPress;       // a finger goes down: the cannon crouches a little
    AnimationClipPtr cannonRelease;     // lifted without a shot: it stands up again
    AnimationClipPtr cannonFire;        // a shot: a short recoil

    ColorMappingsPtr colorMappings;
    std::vector<BurstEffect::Entry> burstColors;

    // Built once per window size; the same size again returns the pieces already made.
    static const BoardTemplates& For(int screenWidth, int screenHeight);
    // The art cache the scene's pieces come from (cleared when the window size changes).
    static ProceduralArt& Art();
    // The window now has this size: the pieces in use are painted again at its pixel scale (the
    // board's world stays as it was laid out), and the next For builds afresh. Returns how many
    // textures were painted again.
    static int Rescale(int screenWidth, int screenHeight);
    static BoardTemplates Make(const PuzzleLayout& layout, ProceduralArt& art);
    // A clip of the board's pieces.
    static AnimationClipPtr Clip(const char* name, float length, std::vector<AnimationBinding> bindings);
};

}  // namespace zd

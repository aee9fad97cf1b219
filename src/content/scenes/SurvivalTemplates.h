#pragma once
#include "content/data/BoardTemplates.h"
#include "platform/AnimationClip.h"
#include "platform/Template.h"
#include "platform/Vector3.h"

namespace zd {

// What the survival board has on top of the puzzle board's pieces (BoardTemplates, which it
// shares): its queue stands to the right of the cannon, with the countdown pearls between the
// two, and its waiting bubbles are shown a little larger, so it has its own load and appear
// clips; and the floating gain text each removal shows.
struct SurvivalTemplates {
    static constexpr float kQueueScale = 0.7f;  // the survival board's scale for waiting bubbles
    static constexpr float kNextBubbleX = 2.6f;

    Vector3 nextBubblePosition;
    AnimationClipPtr bubbleLoad;
    AnimationClipPtr nextBubbleAppear;
    // An interface label "+N" that rises with the board's tween, then fades and goes.
    TemplatePtr addScoreText;

    // Built once per window size, alongside the board's pieces for that size.
    static const SurvivalTemplates& For(const BoardTemplates& board);
    static SurvivalTemplates Make(const PuzzleLayout& layout);
};

}  // namespace zd

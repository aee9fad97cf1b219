/*
 * Makes the survival board's queue position, its two bubble clips and the floating gain text, and
 * keeps the latest set for reuse. For calls Make again only when the board templates or their
 * screen size differ from the last call. Each gain text carries a component that ages it, fades it
 * and finally destroys its object.
 */
#include "content/scenes/SurvivalTemplates.h"

#include <memory>

#include "content/scenes/HudWidgets.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace zd {
namespace {

constexpr float kGainFontSize = 34;
constexpr float kGainShowSeconds = 0.8f;  // fully shown, while it rises
constexpr float kGainFadeSeconds = 0.45f;

// The gain text's lifetime: it stays while the board's tween lifts it, then fades out and
// destroys itself. Game time, so a paused game keeps it where it is.
class FadingGainText : public Component {
  public:
    Label* label = nullptr;
    float outlineAlpha = 1;

  private:
    void Update() override {
        age += Time::DeltaTime();
        if (!label) return;
        // Negative while the text is fully shown, then rising from 0 to 1 during the fade. At an
        // age of 1.025 s it is 0.225 / 0.45 = 0.5, so alpha is 0.5; at about 1.25 s the object is
        // destroyed.
        const float fade = (age - kGainShowSeconds) / kGainFadeSeconds;
        if (fade >= 1) {
            GetRuntime().Destroy(GetGameObject());
            return;
        }
        label->color.a = fade <= 0 ? 1.0f : 1.0f - fade;
        // Scaled by the outline's own starting alpha, since copying the text's alpha would make a
        // translucent outline solid.
        label->outlineColor.a = label->color.a * outlineAlpha;
    }

    float age = 0;
};

}  // namespace

// Holds one set at a time. A call with another board or size replaces it, which ends the life of
// the set returned earlier, so don't keep the reference across such a change.
const SurvivalTemplates& SurvivalTemplates::For(const BoardTemplates& board) {
    static std::unique_ptr<SurvivalTemplates> last;
    static const BoardTemplates* madeFor = nullptr;
    static int width = 0, height = 0;
    if (!last || madeFor != &board || width != board.layout.screenWidth ||
        height != board.layout.screenHeight) {
        last = std::make_unique<SurvivalTemplates>(Make(board.layout));
        madeFor = &board;
        width = board.layout.screenWidth;
        height = board.layout.screenHeight;
    }
    return *last;
}

SurvivalTemplates SurvivalTemplates::Make(const PuzzleLayout& layout) {
    SurvivalTemplates t;
    t.nextBubblePosition = {kNextBubbleX, layout.nextBubblePosition.y, 0};

    // As the puzzle board's clips, from this queue's spot and at this queue's scale.
    const Vector3 from = t.nextBubblePosition, to = layout.cannonPosition;
    constexpr float kLoad = 0.24f;
    // X moves evenly while Y eases, so the bubble follows a curve instead of a straight line,
    // growing from 0.7 to full size on the way.
    t.bubbleLoad = BoardTemplates::Clip(
        "BubbleLoad", kLoad,
        {{"", AnimatedProperty::LOCAL_POSITION_X, AnimationCurve::Line(0, from.x, kLoad, to.x)},
         {"", AnimatedProperty::LOCAL_POSITION_Y,
          AnimationCurve{{{0, from.y, Ease::EASE_OUT}, {kLoad, to.y, Ease::EASE_IN_OUT}}}},
         {"", AnimatedProperty::SCALE, AnimationCurve::Line(0, kQueueScale, kLoad, 1)}});
    constexpr float kAppear = 0.2f;
    // Overshoots before settling: the scale goes from 0 to 0.826 (0.7 * 1.18) at 0.13 s, then back
    // to 0.7 at 0.2 s. The last key must equal kQueueScale, where the load clip begins.
    t.nextBubbleAppear =
        BoardTemplates::Clip("NextBubbleAppear", kAppear,
                             {{"", AnimatedProperty::SCALE,
                               AnimationCurve{{{0, 0, Ease::EASE_OUT},
                                               {kAppear * 0.65f, kQueueScale * 1.18f, Ease::EASE_IN_OUT},
                                               {kAppear, kQueueScale, Ease::EASE_IN_OUT}}}}});

    t.addScoreText = MakeTemplate("AddScoreText", [](GameObject& root) {
        RectTransform* rect = RectTransform::Of(&root);
        rect->sizeDelta = {160, 48};
        auto* label = root.AddComponent<Label>();
        label->text = "+0";
        label->fontSize = kGainFontSize;
        label->bold = true;
        label->color = Color::FromBytes(255, 226, 92);
        label->outlineColor = HudWidgets::kOutline;
        label->outlineWidth = 2.5f;
        auto* life = root.AddComponent<FadingGainText>();
        life->label = label;
        // Must be read after outlineColor is set, as the fade treats it as full strength.
        life->outlineAlpha = label->outlineColor.a;
    });
    return t;
}

}  // namespace zd

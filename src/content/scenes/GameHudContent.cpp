/*
 * Builds the parts of a game display that don't depend on the mode: the canvas, the top bar with
 * its readouts and pause button, the overlay frames, and lookups of widgets by path. AddDisplay
 * calls AddCanvas and then AddTopBar, which stores the score label in the GameUIBase, where Build
 * later reads it. The object names given here form the paths used in lookups, so "TopBar" and
 * "PauseBtn" must stay in step with them.
 */
#include "content/scenes/GameHudContent.h"

#include "content/art/ProceduralArt.h"
#include "content/scenes/HudWidgets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SimpleWidgets.h"
#include "platform/ui/UiImage.h"
#include "screens/GameUIBase.h"
#include "screens/OverlayUI.h"

namespace zd {
namespace {

constexpr int kHudSortingOrder = 10;
// Centred in the 90-unit bar, a plate of 70 leaves 10 units above and below.
constexpr float kPlateHeight = 70;
constexpr float kPauseDiameter = 68;
constexpr Color kCaptionColor = Color::FromBytes(196, 190, 255);
// A small window shrinks the captions below what can be read; they stay at least this tall.
constexpr float kCaptionMinPixels = 10;

// Keeps the element's size and moves its anchor (and pivot) to a point of the parent.
void Anchor(RectTransform* t, Vector2 anchor, Vector2 position) {
    t->anchorMin = t->anchorMax = anchor;
    // With the pivot on the anchor, the position is an inset from that point: anchor {0, 0.5} and
    // position {14, 0} put the left edge 14 units inside the parent's.
    t->pivot = anchor;
    t->anchoredPosition = position;
}

Label* AddReadout(GameObject* topBar, const GameHudContent::Readout& r) {
    UiImage* plate =
        HudWidgets::AddPlate(topBar, r.plateName, HudWidgets::kHudTint, {0, 0}, {r.width, kPlateHeight}, 22);
    // The plate is only decoration, so it takes no presses.
    plate->raycastTarget = false;
    GameObject* o = plate->GetGameObject();
    Label* caption = HudWidgets::AddLabel(o, r.plateName + "Caption", r.caption, 15, {0, 18},
                                          {r.width - 16, 20}, kCaptionColor, true);
    caption->minPixelSize = kCaptionMinPixels;
    // Both labels are 16 units narrower than the plate, so a 200-unit plate gives them 184.
    Label* value = HudWidgets::AddLabel(o, r.valueName, r.initial, 31, {0, -8}, {r.width - 16, 38});
    HudWidgets::MakeBright(*value);
    // The value label is returned, not the plate; callers reach the plate as the label's parent.
    return value;
}

}  // namespace

void GameHudContent::AddCanvas(GameObject& root) {
    root.AddComponent<Canvas>()->sortingOrder = kHudSortingOrder;
    RectTransform::Of(&root);
}

Label* GameHudContent::AddTopBar(GameObject& root, GameUIBase& gameUI, const Readout& left) {
    GameObject* topBar = root.GetRuntime().CreateGameObject("TopBar", &root);
    RectTransform* bar = RectTransform::Of(topBar);
    // Anchored to both top corners, the bar follows the canvas width, so its width delta is 0; the
    // top pivot makes it hang down from the edge.
    bar->anchorMin = {0, 1};
    bar->anchorMax = {1, 1};
    bar->pivot = {0.5f, 1};
    bar->anchoredPosition = {0, 0};
    bar->sizeDelta = {0, kTopBarHeight};

    Label* leftValue = AddReadout(topBar, left);
    Anchor(RectTransform::Of(leftValue->GetGameObject()->Parent()), {0, 0.5f}, {14, 0});
    gameUI.scoreTxt = AddReadout(topBar, {"Score", "Value", "SCORE", "0", 200});
    SimpleWidgets::PlaceCentred(gameUI.scoreTxt->GetGameObject()->Parent(), {0, 0}, {200, kPlateHeight});

    Button* pause = HudWidgets::RoundButton(topBar, "PauseBtn", UiIcon::PAUSE, ProceduralArt::kButtonBlue,
                                            {0, 0}, kPauseDiameter);
    Anchor(RectTransform::Of(pause->GetGameObject()), {1, 0.5f}, {-14, 0});
    // The click handler keeps this plain pointer, so the component must live as long as the button
    // can be pressed.
    GameUIBase* ui = &gameUI;
    pause->Bind([ui] { ui->PauseBtn_OnClick(); });
    return leftValue;
}

GameObject* GameHudContent::AddFrame(GameObject& root, OverlayUI& overlay, std::string_view title,
                                     Vector2 size, Color ribbonTint) {
    HudWidgets::OverlayFrame frame = HudWidgets::BuildOverlayFrame(root, title, size, ribbonTint);
    // The overlay gets the frame's `ui` object, while the caller gets the window to put contents
    // on.
    overlay.ui = frame.ui;
    overlay.showClip = HudWidgets::SlideInClip();
    overlay.hideClip = HudWidgets::SlideOutClip();
    return frame.window;
}

Label* GameHudContent::FindLabel(GameObject* root, std::string_view path) {
    // A null root or a path that finds nothing gives null, so callers must check the result.
    GameObject* o = root ? root->Find(path) : nullptr;
    return o ? o->GetComponent<Label>() : nullptr;
}

Button* GameHudContent::FindButton(GameObject* root, std::string_view path) {
    GameObject* o = root ? root->Find(path) : nullptr;
    return o ? o->GetComponent<Button>() : nullptr;
}

}  // namespace zd

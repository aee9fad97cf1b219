/*
 * Builds the puzzle mode's HUD with its pause, game-over and win overlays, and links them to a
 * board. Build instantiates the HUD first, puts the overlays under its root, and then makes the
 * links that cross from one template to another. Connect is a separate, later step that takes
 * Build's result and exchanges pointers with the board and, if there is one, the LevelManager. The
 * restart, retry and next-level buttons of the overlays are stored in their components' fields,
 * while most others are bound to a callback on the spot.
 */
#include "content/scenes/PuzzleHudContent.h"

#include <string>

#include "board/BubbleShooterBase.h"
#include "content/art/ProceduralArt.h"
#include "content/scenes/HudWidgets.h"
#include "levels/LevelLoader.h"
#include "modes/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "screens/GameOverUILevel.h"
#include "screens/GameUI.h"
#include "screens/GameWinUILevel.h"
#include "screens/PauseUI.h"
#include "shell/AudioManager.h"

namespace zd {
namespace {

// Lower than PopupContent::kSortingOrder, so that a popup shows above the HUD. The overlays are
// children of the HUD's canvas.
constexpr int kHudSortingOrder = 10;
constexpr float kWideWidth = 330;
constexpr float kRoundDiameter = 76;
constexpr float kPlateHeight = 70;
constexpr float kPauseDiameter = 68;
constexpr Color kCaptionColor = Color::FromBytes(196, 190, 255);
constexpr Color kStarColor = Color::FromBytes(255, 204, 48);

// Keeps the element's size and moves its anchor (and pivot) to a point of the parent.
void Anchor(RectTransform* t, Vector2 anchor, Vector2 position) {
    // With the pivot on the same point as the anchor, `position` is the distance between matching
    // edges: anchor {1, 0.5} with position {-14, 0} puts the element's right edge 14 units inside
    // the parent's right edge.
    t->anchorMin = t->anchorMax = anchor;
    t->pivot = anchor;
    t->anchoredPosition = position;
}

// A HUD plate with a small caption over a big value.
Label* AddReadout(GameObject* topBar, const std::string& plateName, const std::string& valueName,
                  std::string_view caption, std::string_view initial, float width) {
    // The plate starts in the middle of the bar. The value label that is returned is its direct
    // child, and callers rely on this to reach the plate through Parent() and move it.
    UiImage* plate =
        HudWidgets::AddPlate(topBar, plateName, HudWidgets::kHudTint, {0, 0}, {width, kPlateHeight}, 22);
    plate->raycastTarget = false;
    GameObject* o = plate->GetGameObject();
    // The caption's object is named after the plate, so "LevelPlate" gets "LevelPlateCaption". Its
    // box sits 18 units above the plate's middle and the value's 8 below, both inside the 70-unit
    // height.
    HudWidgets::AddLabel(o, plateName + "Caption", caption, 15, {0, 18}, {width - 16, 20}, kCaptionColor,
                         true);
    Label* value = HudWidgets::AddLabel(o, valueName, initial, 31, {0, -8}, {width - 16, 38});
    HudWidgets::MakeBright(*value);
    return value;
}

// Looks up a button by its path below the overlay's object; null if the path or the Button
// component is missing. The overlay itself must not be null.
Button* FindButton(const Component* overlay, std::string_view path) {
    GameObject* o = overlay->GetGameObject()->Find(path);
    return o ? o->GetComponent<Button>() : nullptr;
}

}  // namespace

TemplatePtr PuzzleHudContent::HudTemplate() {
    return MakeTemplate("GameUI", [](GameObject& root) {
        root.AddComponent<Canvas>()->sortingOrder = kHudSortingOrder;
        RectTransform::Of(&root);
        auto* gameUI = root.AddComponent<GameUI>();

        GameObject* topBar = root.GetRuntime().CreateGameObject("TopBar", &root);
        RectTransform* bar = RectTransform::Of(topBar);
        // The anchors span the parent's top edge, so a width of 0 in sizeDelta means the full
        // width. With the pivot on the top edge, the bar hangs down from it by kTopBarHeight.
        bar->anchorMin = {0, 1};
        bar->anchorMax = {1, 1};
        bar->pivot = {0.5f, 1};
        bar->anchoredPosition = {0, 0};
        bar->sizeDelta = {0, kTopBarHeight};

        // Starts without a number; Build exposes this label as `levelLabel` so that it can be
        // filled in.
        Label* level = AddReadout(topBar, "LevelPlate", "level", "LEVEL", "", 130);
        Anchor(RectTransform::Of(level->GetGameObject()->Parent()), {0, 0.5f}, {14, 0});
        gameUI->scoreTxt = AddReadout(topBar, "Score", "Value", "SCORE", "0", 200);
        // Placed from the middle of the bar. The size given here replaces the plate's, so its
        // width has to agree with the 200 passed to AddReadout, from which the labels were sized.
        HudWidgets::PlaceCentred(gameUI->scoreTxt->GetGameObject()->Parent(), {0, 0}, {200, kPlateHeight});

        Button* pause = HudWidgets::RoundButton(topBar, "PauseBtn", UiIcon::PAUSE, ProceduralArt::kButtonBlue,
                                                {0, 0}, kPauseDiameter);
        // The {0, 0} given to RoundButton is provisional; this moves the button to 14 units from
        // the bar's right edge.
        Anchor(RectTransform::Of(pause->GetGameObject()), {1, 0.5f}, {-14, 0});
        pause->Bind([gameUI] { gameUI->PauseBtn_OnClick(); });
    });
}

TemplatePtr PuzzleHudContent::PauseOverlayTemplate() {
    return MakeTemplate("PauseUI", [](GameObject& root) {
        auto* pause = root.AddComponent<PauseUI>();
        HudWidgets::OverlayFrame frame =
            HudWidgets::BuildOverlayFrame(root, "PAUSED", {440, 540}, ProceduralArt::kButtonBlue);
        pause->ui = frame.ui;
        pause->showClip = HudWidgets::SlideInClip();
        pause->hideClip = HudWidgets::SlideOutClip();

        GameObject* w = frame.window;
        HudWidgets::WideButton(w, "ResumeBtn", "RESUME", UiIcon::PLAY, ProceduralArt::kButtonGreen, {0, 130},
                               kWideWidth)
            ->Bind([pause] { pause->ResumeBtn_OnClick(); });
        // Stored in PauseUI without a callback, unlike the three other buttons of this window.
        pause->restartBtn = HudWidgets::WideButton(w, "RestartBtn", "RESTART", UiIcon::RESTART,
                                                   ProceduralArt::kButtonOrange, {0, 30}, kWideWidth);
        HudWidgets::WideButton(w, "BackBtn", "LEVELS", UiIcon::BACK, ProceduralArt::kButtonBlue, {0, -70},
                               kWideWidth)
            ->Bind([pause] { pause->ABackBtn_OnClick(); });
        HudWidgets::WideButton(w, "HomeBtn", "HOME", UiIcon::HOME, ProceduralArt::kButtonPink, {0, -170},
                               kWideWidth)
            ->Bind([pause] { pause->AHomeBtn_OnClick(); });
    });
}

TemplatePtr PuzzleHudContent::GameOverOverlayTemplate() {
    return MakeTemplate("GameOverUI", [](GameObject& root) {
        auto* over = root.AddComponent<GameOverUILevel>();
        HudWidgets::OverlayFrame frame =
            HudWidgets::BuildOverlayFrame(root, "GAME OVER", {440, 450}, ProceduralArt::kButtonPink);
        over->ui = frame.ui;
        over->showClip = HudWidgets::SlideInClip();
        over->hideClip = HudWidgets::SlideOutClip();

        GameObject* w = frame.window;
        HudWidgets::AddLabel(w, "Message", "The bubbles reached the bottom.", 22, {0, 142}, {400, 32},
                             HudWidgets::kInk);
        // Only stored: the retry action is not bound here.
        over->retryBtn = HudWidgets::WideButton(w, "RetryBtn", "RETRY", UiIcon::RESTART,
                                                ProceduralArt::kButtonGreen, {0, 58}, kWideWidth);
        // Common height of the four round buttons. Their centres are 100 units apart and they are
        // 76 across, which leaves gaps of 24.
        const float y = -78;
        HudWidgets::RoundButton(w, "HomeBtn", UiIcon::HOME, ProceduralArt::kButtonPink, {-150, y},
                                kRoundDiameter, "Home")
            ->Bind([over] { over->HomeBtn_OnClick(); });
        // Bound by Build: the way back is the pause overlay's.
        HudWidgets::RoundButton(w, "BackBtn", UiIcon::BACK, ProceduralArt::kButtonBlue, {-50, y},
                                kRoundDiameter, "Levels");
        HudWidgets::RoundButton(w, "ShareBtn", UiIcon::SHARE, ProceduralArt::kButtonOrange, {50, y},
                                kRoundDiameter, "Share")
            ->Bind([over] { over->ShareBtn_OnClick(); });
        HudWidgets::RoundButton(w, "RateUsBtn", UiIcon::STAR, ProceduralArt::kButtonGreen, {150, y},
                                kRoundDiameter, "Rate")
            ->Bind([over] { over->RateUsBtn_OnClick(); });
    });
}

TemplatePtr PuzzleHudContent::GameWinOverlayTemplate() {
    return MakeTemplate("GameWinUI", [](GameObject& root) {
        auto* win = root.AddComponent<GameWinUILevel>();
        HudWidgets::OverlayFrame frame =
            HudWidgets::BuildOverlayFrame(root, "LEVEL CLEAR!", {440, 480}, ProceduralArt::kButtonOrange);
        win->ui = frame.ui;
        win->showClip = HudWidgets::SlideInClip();
        win->hideClip = HudWidgets::SlideOutClip();

        GameObject* w = frame.window;
        // The three stars form a low arch: the middle one is larger, 92 against 70 units, and sits
        // 14 units higher.
        HudWidgets::AddIcon(w, "StarLeft", UiIcon::STAR, kStarColor, {-96, 124}, 70);
        HudWidgets::AddIcon(w, "StarMiddle", UiIcon::STAR, kStarColor, {0, 138}, 92);
        HudWidgets::AddIcon(w, "StarRight", UiIcon::STAR, kStarColor, {96, 124}, 70);
        // Handed to the component without an action, like the retry button of the game-over
        // overlay.
        win->nextLevelBtn = HudWidgets::WideButton(w, "NextLevelBtn", "NEXT LEVEL", UiIcon::NEXT,
                                                   ProceduralArt::kButtonGreen, {0, 28}, kWideWidth);
        const float y = -100;
        win->restartBtn =
            HudWidgets::RoundButton(w, "RestartBtn", UiIcon::RESTART, ProceduralArt::kButtonOrange, {-110, y},
                                    kRoundDiameter, "Replay");
        // The action captures nothing and asks for both singletons at the moment of the click, so
        // the template does not depend on them existing when it is built. Either one is skipped if
        // its Instance() is null.
        win->SetRestartBtnAction([] {
            if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnSound();
            if (LevelLoader* levels = LevelLoader::Instance()) levels->RestartLevel();
        });
        // Bound by Build: the way back is the pause overlay's.
        HudWidgets::RoundButton(w, "BackBtn", UiIcon::BACK, ProceduralArt::kButtonBlue, {0, y},
                                kRoundDiameter, "Levels");
        HudWidgets::RoundButton(w, "HomeBtn", UiIcon::HOME, ProceduralArt::kButtonPink, {110, y},
                                kRoundDiameter, "Home")
            ->Bind([win] { win->HomeBtn_OnClick(); });
    });
}

PuzzleHud PuzzleHudContent::Build(Runtime& runtime) {
    PuzzleHud hud;
    // The HUD must exist before the overlays, which take its root as their parent.
    hud.root = runtime.Instantiate(HudTemplate());
    hud.gameUI = hud.root->GetComponent<GameUI>();
    hud.scoreLabel = hud.gameUI->scoreTxt;
    // The path repeats the names given in HudTemplate, so a rename there has to be made here too.
    // A lookup that fails leaves the field null.
    GameObject* level = hud.root->Find("TopBar/LevelPlate/level");
    hud.levelLabel = level ? level->GetComponent<Label>() : nullptr;
    GameObject* pauseButton = hud.root->Find("TopBar/PauseBtn");
    hud.pauseButton = pauseButton ? pauseButton->GetComponent<Button>() : nullptr;
    // In play the arrows turn the cannon; the pause has the back key and the pad's B and Start.
    if (hud.pauseButton) hud.pauseButton->navigable = false;

    // Later siblings are drawn on top: the win and game-over overlays cover the pause button.
    hud.pauseUI = runtime.Instantiate(PauseOverlayTemplate(), hud.root)->GetComponent<PauseUI>();
    hud.gameOverUI =
        runtime.Instantiate(GameOverOverlayTemplate(), hud.root)->GetComponent<GameOverUILevel>();
    hud.gameWinUI = runtime.Instantiate(GameWinOverlayTemplate(), hud.root)->GetComponent<GameWinUILevel>();
    // GameUI belongs to another template than the pause overlay, so it can only be given its
    // PauseUI once both are instantiated.
    hud.gameUI->pauseUI = hud.pauseUI;

    // A copy for the callbacks to capture: `hud` is a local, and they outlive this function.
    PauseUI* pause = hud.pauseUI;
    // The casts give both pointers one type, without which the braced list could not be deduced.
    // Both BackBtn buttons call AGameOverBackBtn_OnClick, not the ABackBtn_OnClick used by the
    // pause window's LEVELS button.
    for (const Component* overlay :
         {static_cast<const Component*>(hud.gameOverUI), static_cast<const Component*>(hud.gameWinUI)})
        if (Button* back = FindButton(overlay, "UI/Window/BackBtn"))
            back->Bind([pause] { pause->AGameOverBackBtn_OnClick(); });
    return hud;
}

// Links the board and GameUI in both directions by plain pointers, so neither may be used through
// them once it is destroyed. `rules` may be null: the board still gets its HUD, but nothing is
// given the win and game-over overlays.
void PuzzleHudContent::Connect(const PuzzleHud& hud, BubbleShooterBase& board, LevelManager* rules) {
    board.gameUI = hud.gameUI;
    if (hud.gameUI) hud.gameUI->bubbleShooterBase = &board;
    if (!rules) return;
    rules->bubbleShooterBase = &board;
    rules->gameWinUI = hud.gameWinUI;
    rules->gameOverUI = hud.gameOverUI;
}

}  // namespace zd

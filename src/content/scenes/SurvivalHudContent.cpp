/*
 * Assembles the survival display from templates and joins it to the board and the rules. Build
 * makes the canvas first and the three overlays beneath it, gathering their components into a
 * SurvivalHud; Connect then hands these to the board and, when given, the rules. Actions that
 * belong to the display are bound inside the templates, while the restart and retry buttons are
 * only stored in their overlay's component. Build finds two objects by path, so renaming them in
 * HudTemplate means changing those paths too.
 */
#include "content/scenes/SurvivalHudContent.h"

#include <charconv>
#include <string>

#include "board/SBubbleShooterBase.h"
#include "content/art/ProceduralArt.h"
#include "content/scenes/HudWidgets.h"
#include "content/scenes/PuzzleHudContent.h"
#include "modes/SurvivalLevelManager.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "screens/GameOverUISurvival.h"
#include "screens/GameWinUISurvival.h"
#include "screens/PauseUI.h"
#include "screens/SGameUI.h"

namespace zd {
namespace {

// The overlays are made as children of this canvas, so this one order covers them as well as the
// top bar.
constexpr int kHudSortingOrder = 10;
constexpr float kWideWidth = 330;
constexpr float kRoundDiameter = 76;
constexpr float kPlateHeight = 70;
constexpr float kPauseDiameter = 68;
constexpr Color kCaptionColor = Color::FromBytes(196, 190, 255);
constexpr Color kGold = Color::FromBytes(255, 204, 48);

// Uses one point as both anchor and pivot, which turns the position into an inset from that side
// of the parent. For the pause button, {1, 0.5} with {-14, 0} puts its right edge 14 units inside
// the bar's right edge, centred vertically.
void Anchor(RectTransform* t, Vector2 anchor, Vector2 position) {
    t->anchorMin = t->anchorMax = anchor;
    t->pivot = anchor;
    t->anchoredPosition = position;
}

// A HUD plate with a small caption over a big value.
Label* AddReadout(GameObject* topBar, const std::string& plateName, const std::string& valueName,
                  std::string_view caption, float width) {
    UiImage* plate =
        HudWidgets::AddPlate(topBar, plateName, HudWidgets::kHudTint, {0, 0}, {width, kPlateHeight}, 22);
    // The plate is only a background, so it must not catch touches.
    plate->raycastTarget = false;
    GameObject* o = plate->GetGameObject();
    HudWidgets::AddLabel(o, plateName + "Caption", caption, 15, {0, 18}, {width - 16, 20}, kCaptionColor,
                         true);
    Label* value = HudWidgets::AddLabel(o, valueName, "0", 31, {0, -8}, {width - 16, 38});
    HudWidgets::MakeBright(*value);
    // Returns the value label, not the plate. A caller that wants to move the whole readout has to
    // go through the label's parent.
    return value;
}

// A caption and a big number side by side on an overlay's window.
Label* AddResultRow(GameObject* window, const std::string& name, std::string_view caption, float y) {
    HudWidgets::AddLabel(window, name + "Caption", caption, 24, {-70, y}, {200, 40}, HudWidgets::kInk, true);
    return HudWidgets::AddLabel(window, name, "0", 36, {90, y}, {160, 48}, HudWidgets::kInk, true);
}

// Reads the entire text as an int and falls back to 0 for a null label, empty text, stray
// characters or a number too large for int. "120" gives 120, but "120 pts" gives 0 because parsing
// stops before the end of the text.
int Number(const Label* label) {
    if (!label) return 0;
    int value = 0;
    const std::string& t = label->text;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return ec == std::errc() && end == t.data() + t.size() ? value : 0;
}

// "NEW BEST!" beside the game-over overlay's numbers while this game's score beats the best.
class NewBestBadge : public Component {
  public:
    // GameOverOverlayTemplate sets these three after adding the component. A null score or best
    // counts as 0, and a null badge makes the update do nothing.
    Label* score = nullptr;
    Label* best = nullptr;
    Label* badge = nullptr;

  private:
    void Update() override {
        // Compares the shown texts on each update, so the badge follows the labels in whichever
        // order they are written. The comparison is strict: 300 against 250 shows the badge, 250
        // against 250 leaves it empty.
        if (badge) badge->text = Number(score) > Number(best) ? "NEW BEST!" : "";
    }
};

}  // namespace

TemplatePtr SurvivalHudContent::HudTemplate() {
    return MakeTemplate("GameUI", [](GameObject& root) {
        root.AddComponent<Canvas>()->sortingOrder = kHudSortingOrder;
        RectTransform::Of(&root);
        // Added before the top bar is filled, because the score label is stored in it and the
        // pause handler captures it.
        auto* gameUI = root.AddComponent<SGameUI>();

        GameObject* topBar = root.GetRuntime().CreateGameObject("TopBar", &root);
        RectTransform* bar = RectTransform::Of(topBar);
        // The anchors span the parent's full width, so the zero width in sizeDelta means no more
        // and no less than that width. With the pivot on the top edge, the bar hangs down from the
        // top of the canvas by kTopBarHeight.
        bar->anchorMin = {0, 1};
        bar->anchorMax = {1, 1};
        bar->pivot = {0.5f, 1};
        bar->anchoredPosition = {0, 0};
        bar->sizeDelta = {0, PuzzleHudContent::kTopBarHeight};

        Label* best = AddReadout(topBar, "BestPlate", "BestScore", "BEST", 150);
        best->color = kGold;
        // Moves the plate, which is the label's parent; the label keeps its own offset inside it.
        Anchor(RectTransform::Of(best->GetGameObject()->Parent()), {0, 0.5f}, {14, 0});
        gameUI->scoreTxt = AddReadout(topBar, "Score", "Value", "SCORE", 200);
        HudWidgets::PlaceCentred(gameUI->scoreTxt->GetGameObject()->Parent(), {0, 0}, {200, kPlateHeight});

        Button* pause = HudWidgets::RoundButton(topBar, "PauseBtn", UiIcon::PAUSE, ProceduralArt::kButtonBlue,
                                                {0, 0}, kPauseDiameter);
        Anchor(RectTransform::Of(pause->GetGameObject()), {1, 0.5f}, {-14, 0});
        // Captures the display's component rather than the pause overlay, which does not exist
        // yet; Build creates that later and stores it in gameUI->pauseUI.
        pause->Bind([gameUI] { gameUI->PauseBtn_OnClick(); });
    });
}

TemplatePtr SurvivalHudContent::PauseOverlayTemplate() {
    return MakeTemplate("PauseUI", [](GameObject& root) {
        auto* pause = root.AddComponent<PauseUI>();
        HudWidgets::OverlayFrame frame =
            HudWidgets::BuildOverlayFrame(root, "PAUSED", {440, 440}, ProceduralArt::kButtonBlue);
        // The component gets the frame's ui object together with the clips for showing and hiding
        // it, whereas the buttons below go under the frame's window. The other two overlays follow
        // the same split.
        pause->ui = frame.ui;
        pause->showClip = HudWidgets::SlideInClip();
        pause->hideClip = HudWidgets::SlideOutClip();

        GameObject* w = frame.window;
        HudWidgets::WideButton(w, "ResumeBtn", "RESUME", UiIcon::PLAY, ProceduralArt::kButtonGreen, {0, 90},
                               kWideWidth)
            ->Bind([pause] { pause->ResumeBtn_OnClick(); });
        // Stored without a handler, unlike RESUME and HOME; the action has to be bound from
        // outside through restartBtn.
        pause->restartBtn = HudWidgets::WideButton(w, "RestartBtn", "NEW GAME", UiIcon::RESTART,
                                                   ProceduralArt::kButtonOrange, {0, -10}, kWideWidth);
        HudWidgets::WideButton(w, "HomeBtn", "HOME", UiIcon::HOME, ProceduralArt::kButtonPink, {0, -110},
                               kWideWidth)
            ->Bind([pause] { pause->HomeBtn_OnClick(); });
        HudWidgets::AddLabel(w, "HomeHint", "Home keeps this game to continue later.", 17, {0, -172},
                             {400, 26}, HudWidgets::kInk);
    });
}

TemplatePtr SurvivalHudContent::GameOverOverlayTemplate() {
    return MakeTemplate("GameOverUI", [](GameObject& root) {
        auto* over = root.AddComponent<GameOverUISurvival>();
        HudWidgets::OverlayFrame frame =
            HudWidgets::BuildOverlayFrame(root, "GAME OVER", {440, 500}, ProceduralArt::kButtonPink);
        over->ui = frame.ui;
        over->showClip = HudWidgets::SlideInClip();
        over->hideClip = HudWidgets::SlideOutClip();

        GameObject* w = frame.window;
        over->scoreTxt = AddResultRow(w, "yourValue", "SCORE", 168);
        over->bestScoreTxt = AddResultRow(w, "BestScoreValue", "BEST", 122);
        // The best shown is the one this game played against; beating it deserves a word.
        Label* badge = HudWidgets::AddLabel(w, "NewBest", "", 22, {0, 80}, {300, 30}, kGold, true);
        badge->outlineColor = HudWidgets::kOutline;
        badge->outlineWidth = 2;
        // Sits on the window and reads the same two labels that the overlay component holds, so it
        // needs no link of its own to the board or the save.
        auto* newBest = w->AddComponent<NewBestBadge>();
        newBest->score = over->scoreTxt;
        newBest->best = over->bestScoreTxt;
        newBest->badge = badge;
        // Only stored here, with no handler; the three round buttons below call the overlay
        // component directly.
        over->retryBtn = HudWidgets::WideButton(w, "RetryBtn", "PLAY AGAIN", UiIcon::RESTART,
                                                ProceduralArt::kButtonGreen, {0, 8}, kWideWidth);
        // Shared height of the three round buttons. Their centres are 110 apart and each is 76
        // wide, which leaves 34 between neighbours, and the row spans -148 to 148 inside a window
        // 440 wide.
        const float y = -110;
        HudWidgets::RoundButton(w, "HomeBtn", UiIcon::HOME, ProceduralArt::kButtonPink, {-110, y},
                                kRoundDiameter, "Home")
            ->Bind([over] { over->HomeBtn_OnClick(); });
        HudWidgets::RoundButton(w, "ShareBtn", UiIcon::SHARE, ProceduralArt::kButtonOrange, {0, y},
                                kRoundDiameter, "Share")
            ->Bind([over] { over->ShareBtn_OnClick(); });
        HudWidgets::RoundButton(w, "RateUsBtn", UiIcon::STAR, ProceduralArt::kButtonGreen, {110, y},
                                kRoundDiameter, "Rate")
            ->Bind([over] { over->RateUsBtn_OnClick(); });
    });
}

TemplatePtr SurvivalHudContent::GameWinOverlayTemplate() {
    return MakeTemplate("GameWinUI", [](GameObject& root) {
        auto* win = root.AddComponent<GameWinUISurvival>();
        HudWidgets::OverlayFrame frame =
            HudWidgets::BuildOverlayFrame(root, "BOARD CLEAR!", {440, 480}, ProceduralArt::kButtonOrange);
        win->ui = frame.ui;
        win->showClip = HudWidgets::SlideInClip();
        win->hideClip = HudWidgets::SlideOutClip();

        GameObject* w = frame.window;
        HudWidgets::AddIcon(w, "StarLeft", UiIcon::STAR, kGold, {-96, 144}, 60);
        HudWidgets::AddIcon(w, "StarMiddle", UiIcon::STAR, kGold, {0, 156}, 80);
        HudWidgets::AddIcon(w, "StarRight", UiIcon::STAR, kGold, {96, 144}, 60);
        // Prefix and number share one label here, unlike the game-over rows, where the number has
        // a label to itself. Number would return 0 for such a text, so NewBestBadge could not be
        // reused on these labels.
        win->scoreTxt =
            HudWidgets::AddLabel(w, "ScoreTxt", "Score: 0", 32, {0, 76}, {380, 44}, HudWidgets::kInk, true);
        win->bestScoreTxt =
            HudWidgets::AddLabel(w, "BestScoreTxt", "Best: 0", 26, {0, 34}, {380, 38}, HudWidgets::kInk);
        win->restartBtn = HudWidgets::WideButton(w, "RestartBtn", "PLAY AGAIN", UiIcon::RESTART,
                                                 ProceduralArt::kButtonGreen, {0, -46}, kWideWidth);
        HudWidgets::RoundButton(w, "HomeBtn", UiIcon::HOME, ProceduralArt::kButtonPink, {0, -150},
                                kRoundDiameter, "Home")
            ->Bind([win] { win->HomeBtn_OnClick(); });
    });
}

// The order matters: the root must exist before the overlays, which are instantiated under it, and
// the pause overlay must exist before the display can point to it.
SurvivalHud SurvivalHudContent::Build(Runtime& runtime) {
    SurvivalHud hud;
    hud.root = runtime.Instantiate(HudTemplate());
    hud.gameUI = hud.root->GetComponent<SGameUI>();
    // The template already stored this label in the component. The best score label and the pause
    // button are held by no component, so they are looked up by path below.
    hud.scoreLabel = hud.gameUI->scoreTxt;
    GameObject* best = hud.root->Find("TopBar/BestPlate/BestScore");
    // A path that finds nothing leaves the field null instead of failing here, so users of the
    // struct must allow for null in it and in pauseButton.
    hud.bestScoreLabel = best ? best->GetComponent<Label>() : nullptr;
    GameObject* pauseButton = hud.root->Find("TopBar/PauseBtn");
    hud.pauseButton = pauseButton ? pauseButton->GetComponent<Button>() : nullptr;
    // In play the arrows turn the cannon; the pause has the back key and the pad's B and Start.
    if (hud.pauseButton) hud.pauseButton->navigable = false;

    hud.pauseUI = runtime.Instantiate(PauseOverlayTemplate(), hud.root)->GetComponent<PauseUI>();
    hud.gameOverUI =
        runtime.Instantiate(GameOverOverlayTemplate(), hud.root)->GetComponent<GameOverUISurvival>();
    hud.gameWinUI =
        runtime.Instantiate(GameWinOverlayTemplate(), hud.root)->GetComponent<GameWinUISurvival>();
    // Completes the pause button's chain from its handler through SGameUI to the overlay. The two
    // come from separate templates, so neither template can make this link.
    hud.gameUI->pauseUI = hud.pauseUI;
    return hud;
}

// Links board and display to each other first, with or without rules. Null rules ends the work
// there, and the win and game-over overlays are then handed to nobody. Everything is kept as plain
// pointers, so the linked objects must outlive their use of one another.
void SurvivalHudContent::Connect(const SurvivalHud& hud, SBubbleShooterBase& board,
                                 SurvivalLevelManager* rules) {
    board.gameUI = hud.gameUI;
    if (hud.gameUI) hud.gameUI->bubbleShooterBase = &board;
    if (!rules) return;
    rules->bubbleShooterBase = &board;
    rules->gameWinUI = hud.gameWinUI;
    rules->gameOverUI = hud.gameOverUI;
}

}  // namespace zd

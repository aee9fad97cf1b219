/*
 * Describes the survival display and its three overlays as templates, makes them through the
 * shared GameHudContent code, and links the results. Each template stores the labels and buttons
 * that change later in its screen component, so that later code reaches them by pointer. Build
 * then adds what spans several objects: the best-score label, the link from the display to the
 * game-over screen, and the badge component, found partly by object paths that must match the
 * names used in the templates. Connect takes the finished display, so it comes after Build.
 */
#include "content/scenes/SurvivalHudContent.h"

#include <string>

#include "board/SurvivalBoard.h"
#include "content/art/ProceduralArt.h"
#include "content/scenes/HudWidgets.h"
#include "modes/SurvivalLevelManager.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/GameOverUISurvival.h"
#include "screens/GameWinUISurvival.h"
#include "screens/PauseUI.h"
#include "screens/SGameUI.h"

namespace zd {
namespace {

constexpr float kWideWidth = GameHudContent::kWideWidth;
constexpr float kRoundDiameter = GameHudContent::kRoundDiameter;
constexpr Color kGold = GameHudContent::kGold;

// A caption and a big number side by side on an overlay's window.
Label* AddResultRow(GameObject* window, const std::string& name, std::string_view caption, float y) {
    // The suffix keeps the two labels apart by name: "yourValue" is the number, "yourValueCaption"
    // the word beside it.
    HudWidgets::AddLabel(window, name + "Caption", caption, 24, {-70, y}, {200, 40}, HudWidgets::kInk, true);
    // The number is what the caller gets back, since it is the part rewritten later; the caption
    // stays as built.
    return HudWidgets::AddLabel(window, name, "0", 36, {90, y}, {160, 48}, HudWidgets::kInk, true);
}

// Reads a score back from the text on screen, so the badge works from what the player sees. A
// missing label counts as 0.
int Number(const Label* label) {
    return label ? SGameUI::ShownNumber(label->text) : 0;
}

// "NEW BEST!" beside the game-over overlay's numbers when this game's score beat the best it
// was played against. It keeps the display's best while the overlay is down, since at the end
// the best shown becomes the new one.
class NewBestBadge : public Component {
  public:
    GameObject* overlay = nullptr;  // the overlay's panel, up once the game has ended
    Label* score = nullptr;
    Label* best = nullptr;  // the display's best score
    Label* badge = nullptr;

  private:
    // Runs each frame in two phases: while the panel is down it keeps copying the displayed best,
    // and once the panel is up the copy stays frozen and is compared with the score.
    void Update() override {
        // The display must still show the old best at the last update before the panel comes up; a
        // new best copied here would equal the score and leave the badge blank.
        if (!overlay || !overlay->ActiveSelf()) {
            formerBest = Number(best);
            return;
        }
        // Strictly greater, so equalling the best earns nothing: with 500 remembered, 620 shows
        // the badge and 500 does not. Repeating the test each frame lets the badge follow a score
        // label that is filled in after the panel appears.
        if (badge) badge->text = Number(score) > formerBest ? "NEW BEST!" : "";
    }
    // Starting at 0 means that in a game with no best yet, any score above 0 counts as a new one.
    int formerBest = 0;
};

}  // namespace

TemplatePtr SurvivalHudContent::HudTemplate() {
    return MakeTemplate("GameUI", [](GameObject& root) {
        Label* best = GameHudContent::AddDisplay<SGameUI>(root, {"BestPlate", "BestScore", "BEST", "0", 150});
        best->color = kGold;
        // The component is used without a check, so AddDisplay has to have put an SGameUI on the
        // root by now.
        root.GetComponent<SGameUI>()->bestScoreTxt = best;
    });
}

TemplatePtr SurvivalHudContent::PauseOverlayTemplate() {
    return MakeTemplate("PauseUI", [](GameObject& root) {
        // Receives the overlay's window from AddOverlay; the widgets below become its children, so
        // that call has to come first.
        GameObject* w = nullptr;
        auto* pause =
            GameHudContent::AddOverlay<PauseUI>(root, "PAUSED", {440, 440}, ProceduralArt::kButtonBlue, w);
        HudWidgets::WideButton(w, "ResumeBtn", "RESUME", UiIcon::PLAY, ProceduralArt::kButtonGreen, {0, 90},
                               kWideWidth)
            ->Bind([pause] { pause->ResumeBtn_OnClick(); });
        // Gets no action here, unlike its neighbours; the button is handed out through the
        // component for the rules to bind.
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
        GameObject* w = nullptr;
        auto* over = GameHudContent::AddOverlay<GameOverUISurvival>(root, "GAME OVER", {440, 500},
                                                                    ProceduralArt::kButtonPink, w);
        over->scoreTxt = AddResultRow(w, "yourValue", "SCORE", 168);
        over->bestScoreTxt = AddResultRow(w, "BestScoreValue", "BEST", 122);
        // The best shown is the one this game played against; beating it deserves a word.
        Label* badge = HudWidgets::AddLabel(w, "NewBest", "", 22, {0, 80}, {300, 30}, kGold, true);
        badge->outlineColor = HudWidgets::kOutline;
        badge->outlineWidth = 2;
        over->retryBtn = HudWidgets::WideButton(w, "RetryBtn", "PLAY AGAIN", UiIcon::RESTART,
                                                ProceduralArt::kButtonGreen, {0, 8}, kWideWidth);
        // One height for the row of three round buttons, which stand 110 units apart around the
        // window's middle.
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
        GameObject* w = nullptr;
        auto* win = GameHudContent::AddOverlay<GameWinUISurvival>(root, "BOARD CLEAR!", {440, 480},
                                                                  ProceduralArt::kButtonOrange, w);
        HudWidgets::AddIcon(w, "StarLeft", UiIcon::STAR, kGold, {-96, 144}, 60);
        HudWidgets::AddIcon(w, "StarMiddle", UiIcon::STAR, kGold, {0, 156}, 80);
        HudWidgets::AddIcon(w, "StarRight", UiIcon::STAR, kGold, {96, 144}, 60);
        // The label holds its prefix and number in one text, unlike the game-over rows, where the
        // caption is a separate label.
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

SurvivalHud SurvivalHudContent::Build(Runtime& runtime) {
    SurvivalHud hud = GameHudContent::Build<SurvivalHud>(runtime, HudTemplate(), PauseOverlayTemplate(),
                                                         GameOverOverlayTemplate(), GameWinOverlayTemplate());
    // The path follows the plate and label names given in HudTemplate.
    hud.bestScoreLabel = GameHudContent::FindLabel(hud.root, "TopBar/BestPlate/BestScore");
    hud.gameUI->finalScoresUI = hud.gameOverUI;
    // On the display's root, which runs all game long, unlike the overlay's hidden panel.
    auto* newBest = hud.root->AddComponent<NewBestBadge>();
    // The badge watches the panel itself, because its active state tells whether the game has
    // ended.
    newBest->overlay = hud.gameOverUI->ui;
    newBest->score = hud.gameOverUI->scoreTxt;
    newBest->best = hud.bestScoreLabel;
    newBest->badge = GameHudContent::FindLabel(hud.gameOverUI->ui, "Window/NewBest");
    return hud;
}

// Adds nothing to the shared wiring, as the survival-specific links are already made in Build.
void SurvivalHudContent::Connect(const SurvivalHud& hud, SurvivalBoard& board, SurvivalLevelManager* rules) {
    GameHudContent::Connect(hud, board, rules);
}

}  // namespace zd

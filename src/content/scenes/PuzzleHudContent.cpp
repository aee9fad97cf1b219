/*
 * Supplies the puzzle mode's parts of the in-game display: the level plate, the pause overlay, and
 * the lost and won overlays, each as a template. The shared GameHudContent creates them and
 * connects them to the board and rules. Build then adds what crosses from one overlay to another,
 * the way back to the level list, which runs through PauseUI. Some buttons are bound in the
 * templates, while others are only stored in their component to get their action later. Build has
 * to run before Connect, which takes its result.
 */
#include "content/scenes/PuzzleHudContent.h"

#include <string>

#include "board/PuzzleBoard.h"
#include "content/art/ProceduralArt.h"
#include "content/scenes/HudWidgets.h"
#include "levels/LevelLoader.h"
#include "modes/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/GameOverUILevel.h"
#include "screens/GameUI.h"
#include "screens/GameWinUILevel.h"
#include "screens/PauseUI.h"
#include "shell/AudioManager.h"

namespace zd {
namespace {

// Local names for the shared sizes, so the puzzle's buttons keep the same measures as the common
// display.
constexpr float kWideWidth = GameHudContent::kWideWidth;
constexpr float kRoundDiameter = GameHudContent::kRoundDiameter;

}  // namespace

TemplatePtr PuzzleHudContent::HudTemplate() {
    return MakeTemplate("GameUI", [](GameObject& root) {
        // The plate and label names given here form the path "TopBar/LevelPlate/level" that Build
        // searches for, so the two must change together.
        Label* level = GameHudContent::AddDisplay<GameUI>(root, {"LevelPlate", "level", "LEVEL", "", 130});
        // AddDisplay returns the label and adds GameUI to the root, so the component is fetched
        // from there to receive it.
        root.GetComponent<GameUI>()->levelTxt = level;
    });
}

TemplatePtr PuzzleHudContent::PauseOverlayTemplate() {
    return MakeTemplate("PauseUI", [](GameObject& root) {
        // AddOverlay takes this pointer by reference and sets it to the overlay's window, the
        // parent of the buttons below. The other overlays do the same.
        GameObject* w = nullptr;
        auto* pause =
            GameHudContent::AddOverlay<PauseUI>(root, "PAUSED", {440, 540}, ProceduralArt::kButtonBlue, w);
        // The four wide buttons stand 100 units apart, from y = 130 down to -170.
        HudWidgets::WideButton(w, "ResumeBtn", "RESUME", UiIcon::PLAY, ProceduralArt::kButtonGreen, {0, 130},
                               kWideWidth)
            ->Bind([pause] { pause->ResumeBtn_OnClick(); });
        // Kept in the component without a handler here, unlike its neighbours, because restarting
        // depends on something outside the template.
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
        GameObject* w = nullptr;
        auto* over = GameHudContent::AddOverlay<GameOverUILevel>(root, "GAME OVER", {440, 450},
                                                                 ProceduralArt::kButtonPink, w);
        HudWidgets::AddLabel(w, "Message", "The bubbles reached the bottom.", 22, {0, 142}, {400, 32},
                             HudWidgets::kInk);
        // Stored without a handler, like the pause overlay's restart button.
        over->retryBtn = HudWidgets::WideButton(w, "RetryBtn", "RETRY", UiIcon::RESTART,
                                                ProceduralArt::kButtonGreen, {0, 58}, kWideWidth);
        // The four round buttons share this height and stand 100 apart, from -150 to 150, evenly
        // about the window's middle.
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
        GameObject* w = nullptr;
        auto* win = GameHudContent::AddOverlay<GameWinUILevel>(root, "LEVEL CLEAR!", {440, 480},
                                                               ProceduralArt::kButtonOrange, w);
        // The index runs from left to right, so stars[0] is the left one and stars[1] the larger
        // middle one. The middle star's top is at 138 + 46 = 184 and the others' at 124 + 35 =
        // 159, which gives an arch.
        win->stars[0] =
            HudWidgets::AddIcon(w, "StarLeft", UiIcon::STAR, GameHudContent::kGold, {-96, 124}, 70);
        win->stars[1] =
            HudWidgets::AddIcon(w, "StarMiddle", UiIcon::STAR, GameHudContent::kGold, {0, 138}, 92);
        win->stars[2] =
            HudWidgets::AddIcon(w, "StarRight", UiIcon::STAR, GameHudContent::kGold, {96, 124}, 70);
        // Both colours go to the component so that it can show a star as earned or missing without
        // replacing the icon.
        win->starColor = GameHudContent::kGold;
        win->emptyStarColor = GameHudContent::kEmptyStar;
        // Left without an action here; the component holds the button.
        win->nextLevelBtn = HudWidgets::WideButton(w, "NextLevelBtn", "NEXT LEVEL", UiIcon::NEXT,
                                                   ProceduralArt::kButtonGreen, {0, 28}, kWideWidth);
        const float y = -100;
        win->restartBtn =
            HudWidgets::RoundButton(w, "RestartBtn", UiIcon::RESTART, ProceduralArt::kButtonOrange, {-110, y},
                                    kRoundDiameter, "Replay");
        // The action captures nothing and looks up both managers at the moment of the press, so it
        // can be set before they exist. Each is checked by itself: without audio the level still
        // restarts, only silently.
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

// The template order matters: display, pause, game over, win. The shared Build creates the
// instances and fills in the common part of the result, and the steps below rely on its root and
// overlays.
PuzzleHud PuzzleHudContent::Build(Runtime& runtime) {
    PuzzleHud hud = GameHudContent::Build<PuzzleHud>(runtime, HudTemplate(), PauseOverlayTemplate(),
                                                     GameOverOverlayTemplate(), GameWinOverlayTemplate());
    // Found by path in the finished instance, because the label the template made isn't visible
    // outside its builder.
    hud.levelLabel = GameHudContent::FindLabel(hud.root, "TopBar/LevelPlate/level");
    // Both end overlays send their back button to this one pause component. They call
    // AGameOverBackBtn_OnClick, while the pause overlay's own button calls ABackBtn_OnClick. The
    // plain pointer is copied into the handlers, so the pause overlay must live as long as they
    // do.
    PauseUI* pause = hud.pauseUI;
    for (GameObject* overlay : {hud.gameOverUI->GetGameObject(), hud.gameWinUI->GetGameObject()})
        if (Button* back = GameHudContent::FindButton(overlay, "UI/Window/BackBtn"))
            back->Bind([pause] { pause->AGameOverBackBtn_OnClick(); });
    return hud;
}

// Passes everything on to the shared code. The board is a reference and so must exist, while
// `rules` is handed over as it comes.
void PuzzleHudContent::Connect(const PuzzleHud& hud, PuzzleBoard& board, LevelManager* rules) {
    GameHudContent::Connect(hud, board, rules);
}

}  // namespace zd

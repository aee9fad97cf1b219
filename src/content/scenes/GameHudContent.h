#pragma once
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Template.h"
#include "platform/Vector2.h"
#include "platform/ui/Button.h"

namespace zd {

class Button;
class GameUIBase;
class Label;
class OverlayUI;
class PauseUI;

// A game scene's display and its three overlays, as built by GameHudContent::Build.
template <class UI, class GameOver, class GameWin>
struct GameHud {
    using UIType = UI;
    using GameOverType = GameOver;
    using GameWinType = GameWin;

    GameObject* root = nullptr;  // "GameUI": the canvas
    UI* gameUI = nullptr;
    PauseUI* pauseUI = nullptr;
    GameOver* gameOverUI = nullptr;
    GameWin* gameWinUI = nullptr;
    Label* scoreLabel = nullptr;  // "Score/Value"
    Button* pauseButton = nullptr;
};

// What the displays of the two game scenes share: a canvas "GameUI" with a readout at the left
// of the top bar, the score in its middle and the pause button at its right, and overlays, each
// a dimmed backdrop with a window that slides in from above (with the swoosh) and out again.
// A mode gives its left readout, its overlays' contents and its own wiring.
class GameHudContent {
  public:
    // Reference units along the top of the canvas that the display takes (one world unit at the
    // design camera); the play field belongs below it.
    static constexpr float kTopBarHeight = 90;
    static constexpr float kWideWidth = 330;
    static constexpr float kRoundDiameter = 76;
    static constexpr Color kGold = Color::FromBytes(255, 204, 48);
    // A star not earned: the star's shape, dark on the panel.
    static constexpr Color kEmptyStar = Color::FromBytes(40, 30, 80, 110);

    // A plate of the top bar: a small caption over a big value.
    struct Readout {
        std::string plateName;
        std::string valueName;
        std::string_view caption;
        std::string_view initial;
        float width = 0;
    };

    // Makes `root` the display's canvas with the `UI` component and the top bar "TopBar" with
    // `left` at its left; answers the left readout's value.
    template <class UI>
    static Label* AddDisplay(GameObject& root, const Readout& left) {
        AddCanvas(root);
        return AddTopBar(root, *root.AddComponent<UI>(), left);
    }

    // Makes `root` an overlay of `Overlay` in a frame titled `title`; `window` is set to the
    // window the overlay's contents go on.
    template <class Overlay>
    static Overlay* AddOverlay(GameObject& root, std::string_view title, Vector2 size, Color ribbonTint,
                               GameObject*& window) {
        auto* overlay = root.AddComponent<Overlay>();
        window = AddFrame(root, *overlay, title, size, ribbonTint);
        return overlay;
    }

    // Makes the display and its overlays in the scene being built and wires them to each other.
    template <class Hud>
    static Hud Build(Runtime& runtime, const TemplatePtr& display, const TemplatePtr& pause,
                     const TemplatePtr& gameOver, const TemplatePtr& gameWin) {
        Hud hud;
        hud.root = runtime.Instantiate(display);
        hud.gameUI = hud.root->template GetComponent<typename Hud::UIType>();
        hud.scoreLabel = hud.gameUI->scoreTxt;
        hud.pauseButton = FindButton(hud.root, "TopBar/PauseBtn");
        // In play the arrows turn the cannon; the pause has the back key and the pad's B and Start.
        if (hud.pauseButton) hud.pauseButton->navigable = false;
        // Later siblings are drawn on top: the win and game-over overlays cover the pause button.
        hud.pauseUI = runtime.Instantiate(pause, hud.root)->template GetComponent<PauseUI>();
        hud.gameOverUI =
            runtime.Instantiate(gameOver, hud.root)->template GetComponent<typename Hud::GameOverType>();
        hud.gameWinUI =
            runtime.Instantiate(gameWin, hud.root)->template GetComponent<typename Hud::GameWinType>();
        hud.gameUI->pauseUI = hud.pauseUI;
        hud.gameOverUI->sharedScoreTxt = hud.scoreLabel;
        return hud;
    }

    // Wires the display to the board and, when given, the mode's rules to both.
    template <class Hud, class Board, class Rules>
    static void Connect(const Hud& hud, Board& board, Rules* rules) {
        board.gameUI = hud.gameUI;
        if (hud.gameUI) hud.gameUI->bubbleShooterBase = &board;
        if (hud.pauseUI) hud.pauseUI->board = &board;
        if (!rules) return;
        rules->bubbleShooterBase = &board;
        rules->gameWinUI = hud.gameWinUI;
        rules->gameOverUI = hud.gameOverUI;
    }

    static Label* FindLabel(GameObject* root, std::string_view path);
    static Button* FindButton(GameObject* root, std::string_view path);

  private:
    static void AddCanvas(GameObject& root);
    static Label* AddTopBar(GameObject& root, GameUIBase& gameUI, const Readout& left);
    static GameObject* AddFrame(GameObject& root, OverlayUI& overlay, std::string_view title, Vector2 size,
                                Color ribbonTint);
};

}  // namespace zd

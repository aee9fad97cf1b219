#pragma once
#include <functional>

#include "platform/Vector3.h"

namespace zd {

class GameObject;
class GameOverUI;
class GameWinUI;

// What a board tells the player through its scene's heads-up display. The board keeps the
// numbers (score, best score) and the display only shows them, so nothing the board decides
// depends on what a label reads. The game scenes' displays fill this in; the scene's content
// hands it to the board.
class BoardDisplay {
  public:
    virtual ~BoardDisplay() = default;

    // The score, each time it changes.
    virtual void ShowScore(int score) = 0;
    // The overlays the mode rules store when a game ends, and showing the stored one (nothing
    // when none has been stored).
    virtual void SetGameOverUI(GameOverUI* ui) = 0;
    virtual void SetGameWinUI(GameWinUI* ui) = 0;
    virtual void ShowGameWinUI() = 0;
    virtual void ShowGameOverUI() = 0;
    // Binds the pause overlay's restart button: it resumes the game, then runs the action.
    virtual void SetPauseUI(std::function<void()> restartBtnAction) = 0;

    // What only one of the modes shows; a display without a place for it shows nothing.
    // The number of the level being played.
    virtual void ShowLevelNumber(int level) { (void)level; }
    // The best score the game is played against.
    virtual void ShowBestScore(int bestScore) { (void)bestScore; }
    // A removal earned `gain` around `where` (world units); `text` is the floating text the
    // board made for it, to be placed on the display and set rising.
    virtual void ShowGain(GameObject& text, int gain, Vector3 where) {
        (void)text;
        (void)gain;
        (void)where;
    }
    // A game has ended: its score and the best score as it now stands.
    virtual void ShowFinalScores(int score, int bestScore) {
        (void)score;
        (void)bestScore;
    }
};

}  // namespace zd

#pragma once
#include <functional>

#include "screens/OverlayUI.h"

namespace zd {

class BubbleShooterBoard;
class Button;

// The pause overlay of both game scenes. Showing it pauses the game; the game stays paused
// while the hide clip plays and resumes at its end (HideAnim_OnEnded runs `resumeAction`), so
// the clips run in real time: the player is switched to real time when the overlay is created.
// Every button that leaves the overlay another way (restart, home, back) runs `resumeAction`
// too, so no scene ever starts with game time stopped.
//
// States: hidden (game running) -> shown (paused) by ShowPauseUI; shown -> hiding (still
// paused) by HidePauseUI; hiding -> hidden (resumed) at the end of the hide clip.
class PauseUI : public OverlayUI {
  public:
    Button* restartBtn = nullptr;
    // The scene's board: the survival home button keeps its score and grid.
    BubbleShooterBoard* board = nullptr;
    // What makes the game continue; set by ShowPauseUI, empty before the first pause.
    std::function<void()> resumeAction;

    // Shows the overlay, runs `pauseAction` at once and keeps `resumeAction` for later.
    void ShowPauseUI(const std::function<void()>& pauseAction, std::function<void()> resumeAction);
    void HidePauseUI();
    void HideAnim_OnEnded() override;
    // Makes the restart button play the button sound, resume the game, then run `action`.
    void SetRestartBtnAction(std::function<void()> action);
    // The survival form: after `action`, clears the survival save (no game left to continue).
    void SetSRestartBtnAction(std::function<void()> action);

    void ResumeBtn_OnClick();
    // The survival scene's home button: saves the running game (score and board) when its
    // score is above 0, so that it can be continued, then goes to the main menu.
    void HomeBtn_OnClick();
    // The puzzle scene's home and back buttons: to the main menu or the level list.
    void AHomeBtn_OnClick();
    void ABackBtn_OnClick();
    // The game-over overlay's way back to the level list: the game is not paused there, so
    // nothing is resumed.
    void AGameOverBackBtn_OnClick();

  protected:
    void Awake() override;

  private:
    void RunResumeAction();
};

}  // namespace zd

#pragma once
#include "screens/OverlayUI.h"

namespace zd {

// A main menu panel that slides in over the menu: the mode selection (Puzzle or Survival) and,
// as a second copy, the prompt that asks whether to continue a saved survival game. Starts
// hidden; shown by activating `ui` and playing the show clip; the hide clip's end deactivates
// `ui` again.
//
// The Survival button is bound to the prompt's copy: with no saved game (a saved score below 1)
// it starts a new survival game at once, otherwise it shows the prompt. Both choices of the
// prompt keep the save's best score; continuing writes the flag "Y" with the saved score and
// board, a new game writes a cleared save with "N". The survival scene reads the save when it
// starts.
//
// One panel at a time: the prompt's copy names the mode panel in `openedFrom`, which slides out
// while the prompt is up and comes back when the prompt is closed.
class ModeSelectionUI : public OverlayUI {
  public:
    ModeSelectionUI* openedFrom = nullptr;

    void ShowModeSelection();
    void HideModeSelection();
    // Shown and not on its way out: what the back key closes.
    bool IsShown() const;

    void PuzzleBtn_OnClick();
    void SurvivalBtn_OnClick();
    // The prompt's choices: continue the saved game, or discard it and start anew.
    void OKClick();
    void NOClick();
    void CloseBtn_OnClick();
};

}  // namespace zd

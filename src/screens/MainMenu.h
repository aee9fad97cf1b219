#pragma once
#include "platform/Component.h"

namespace zd {

class ModeSelectionUI;
class SettingsUI;

// The main menu, the game's home: it starts the menu music when its scene starts, offers
// Play (the mode selection panel), Settings, Share and Rate, and is where the store's rating
// prompt may appear (AppStoreManager).
//
// The back key (Escape on desktop) closes the panel on top: the settings, the continue prompt,
// then the mode selection; with none of them up it ends the game without asking. A popup over
// the menu takes the key first.
class MainMenu : public Component {
  public:
    ModeSelectionUI* modeSelectionUI = nullptr;
    SettingsUI* settingsUI = nullptr;
    // The second copy of the mode panel, closed by the back key too.
    ModeSelectionUI* continuePromptUI = nullptr;

    void PlayBtn_OnClick();
    void SettingsBtn_OnClick();
    void ShareBtn_OnClick();
    void RateUsBtn_OnClick();
    // What the back key does this frame.
    void Back();

    // The Share and Rate actions of the menu and its settings panel, button sound included.
    static void ShareGame();
    static void RateGame();

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace zd

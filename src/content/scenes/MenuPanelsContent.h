#pragma once
#include "platform/Template.h"

namespace zd {

class GameObject;
class MainMenu;
class ModeSelectionUI;
class Runtime;
class SettingsUI;

// The main menu's panels, as built by MenuPanelsContent::Build.
struct MenuPanels {
    ModeSelectionUI* modeSelection = nullptr;   // "ModeSelectionUI"
    ModeSelectionUI* continuePrompt = nullptr;  // "ContinuePromptUI"
    SettingsUI* settings = nullptr;             // "SettingsUI"
};

// The panels that slide over the main menu, each a dimmed backdrop that takes every touch
// under a titled window with a close button in its corner:
// - the mode selection: PUZZLE (the level list) and SURVIVAL;
// - the continue prompt, shown by SURVIVAL when a survival game was saved: CONTINUE and NEW GAME;
// - the settings: the sound and music switches, SHARE and RATE.
class MenuPanelsContent {
  public:
    static TemplatePtr ModeSelectionTemplate();
    static TemplatePtr ContinuePromptTemplate();
    static TemplatePtr SettingsTemplate();

    // Makes the three panels under the menu's canvas `parent`, wires the mode selection's
    // SURVIVAL to the continue prompt, and gives the menu its panels.
    static MenuPanels Build(Runtime& runtime, GameObject* parent, MainMenu& menu);
};

}  // namespace zd

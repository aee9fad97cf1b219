#pragma once

namespace zd {

class Runtime;

// The game's start scene, "MainMenu". It holds the scene's Loader and the shared survival save
// object, so the first start of the game creates the long-lived managers and the save file.
//
// On the canvas "MainMenu" (with the MainMenu component): the game's name over the play field's
// backdrop with a hanging cluster of bubbles and the cannon below, the PLAY button ("PlayBtn")
// and three round buttons "SettingsBtn", "ShareBtn" and "RateUsBtn"; over them the panels of
// MenuPanelsContent.
void BuildMainMenuScene(Runtime& runtime);

}  // namespace zd

#pragma once
#include "platform/Component.h"
#include "platform/Sprite.h"
#include "platform/Template.h"

namespace zd {

class GameObject;
class ScrollRect;

// The level list: one entry per catalogue level, numbered from 1, on the locked or the unlocked
// background; a click on an unlocked entry starts that level, a click on a locked one does
// nothing. When the scene starts the entries are rebuilt from the catalogue and the stored
// unlocks (so a level won since shows unlocked) and the list scrolls to the line that holds the
// last level reached. The back button, Escape and the phone's back key return to the main menu.
class LevelSelectionUI : public Component {
  public:
    ScrollRect* levelsScrollRect = nullptr;
    // The entries' parent inside the scroll view; its grid layout's constraint count is the
    // number of entries per line.
    GameObject* levelsList = nullptr;
    TemplatePtr levelItemPrefab;  // carries a LevelItem
    SpritePtr lockedLvlBG;
    SpritePtr unlockedLvlBG;

    void UpdateLevelsList();
    // Line 1 at normalized position 1, the last line at 0, the lines between at even steps, on
    // every axis the scroll view moves along.
    void ScrollToCurrentLvl();
    // The position ScrollToCurrentLvl gives: for the last reached level L of T levels shown
    // `perLine` to a line.
    static float ScrollPositionFor(int lastReached, int totalLevels, int perLine);
    void OnLevelClicked(int levelNumber);
    void BackBtn_OnClick();

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace zd

/*
 * Builds the level list from the level catalogue, scrolls it to the player's furthest level and
 * starts the level that is clicked. Start fills the list before scrolling, since the scroll
 * position is a share of the content's length. Locked levels get a working button too:
 * OnLevelClicked checks the lock at the click and answers with a sound and a shake instead of
 * starting the game.
 */
#include "screens/LevelSelectionUI.h"

#include <algorithm>
#include <string>
#include <vector>

#include "levels/LevelLoader.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "screens/LevelItem.h"
#include "shell/AudioManager.h"
#include "shell/PopupManager.h"

namespace zd {
namespace {
void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnSound();
}
}  // namespace

void LevelSelectionUI::Start() {
    UpdateLevelsList();
    ScrollToCurrentLvl();
}

void LevelSelectionUI::Update() {
    // A popup shown over the list takes the back key for itself.
    const PopupManager* popups = PopupManager::Instance();
    if (Input::BackPressed() && !(popups && popups->IsShowing())) BackBtn_OnClick();
}

void LevelSelectionUI::UpdateLevelsList() {
    LevelLoader* levels = LevelLoader::Instance();
    // All three are needed. The message names the first one missing, in the order list, catalogue,
    // template, and the old entries stay untouched.
    if (!levelsList || !levels || !levelItemPrefab) {
        WiringError(std::string("The level list cannot be built: it has no ") + (!levelsList ? "list to fill"
                                                                                 : !levels
                                                                                     ? "level catalogue"
                                                                                     : "entry template"));
        return;
    }
    Runtime& rt = GetRuntime();
    // The old entries go at the end of the frame; hidden now, the grid and the scroll view
    // measure only the new ones.
    const std::vector<GameObject*> old = levelsList->Children();
    // Walks a copy of the children, so that hiding and destroying them cannot disturb the loop.
    for (GameObject* child : old) {
        child->SetActive(false);
        rt.Destroy(child);
    }
    const int total = levels->TotalLevels();
    for (int n = 1; n <= total; ++n) {
        GameObject* entry = rt.Instantiate(levelItemPrefab, levelsList);
        auto* item = entry ? entry->GetComponent<LevelItem>() : nullptr;
        // An entry whose template carries no LevelItem stays in the list but is not filled in.
        if (!item) continue;
        const bool open = levels->IsLevelUnlocked(n);
        // The level number is captured by value, so each button keeps its own. `this` is captured
        // as well, so the entries must not be clicked after this object is gone.
        item->Init(std::to_string(n), open ? unlockedLvlBG : lockedLvlBG, [this, n] { OnLevelClicked(n); });
        item->SetStars(open ? levels->BestStars(n) : -1);
        // The keys' first move lands on a level to play, not on the back button above the list.
        if (item->button) item->button->startsFocus = open;
    }
}

// Gives 1 for the first line of entries and 0 for the last. With level 14 reached out of 30 and 3
// to a line, the zero-based lines are 13 / 3 = 4 and 29 / 3 = 9, so the position is 1 - 4/9, about
// 0.56.
float LevelSelectionUI::ScrollPositionFor(int lastReached, int totalLevels, int perLine) {
    const int c = std::max(1, perLine);
    const int a = (lastReached - 1) / c;
    const int b = (totalLevels - 1) / c;
    // When all entries fit on one line there is nothing to divide by, and the list stays at its
    // start.
    const float t = b == 0 ? 0.0f : static_cast<float>(a) / static_cast<float>(b);
    return 1 - std::clamp(t, 0.0f, 1.0f);
}

void LevelSelectionUI::ScrollToCurrentLvl() {
    LevelLoader* levels = LevelLoader::Instance();
    if (!levelsScrollRect || !levels) return;
    const auto* grid = levelsList ? levelsList->GetComponent<GridLayoutGroup>() : nullptr;
    // Without a grid each entry counts as a line of its own.
    const float position =
        ScrollPositionFor(levels->LastUnlockedLvl(), levels->TotalLevels(), grid ? grid->constraintCount : 1);
    // Ends any scrolling still under way, which could otherwise carry the list off the position
    // set next.
    levelsScrollRect->StopMovement();
    if (levelsScrollRect->horizontal) levelsScrollRect->SetHorizontalNormalizedPosition(position);
    if (levelsScrollRect->vertical) levelsScrollRect->SetVerticalNormalizedPosition(position);
}

void LevelSelectionUI::OnLevelClicked(int levelNumber) {
    LevelLoader* levels = LevelLoader::Instance();
    if (!levels) return;
    // Checked against the catalogue at each click, not against how the entry was drawn.
    if (!levels->IsLevelUnlocked(levelNumber)) {
        // Still locked: the entry shakes its head.
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayErrorSound();
        // The entries of a rebuild in this frame are the active ones.
        int n = 0;
        // Finds the entry by counting active children. After a rebuild in the same frame the
        // hidden old entries still come first; they do not raise n, so level 4 is the fourth
        // active child.
        if (levelsList)
            for (GameObject* entry : levelsList->Children())
                if (entry->ActiveSelf() && ++n == levelNumber) {
                    if (auto* item = entry->GetComponent<LevelItem>()) item->Shake();
                    break;
                }
        return;
    }
    PlayButtonSound();
    levels->StartLevelsGame(levelNumber);
}

void LevelSelectionUI::BackBtn_OnClick() {
    PlayButtonSound();
    if (LevelLoader* levels = LevelLoader::Instance()) levels->GoToMainMenu();
}

}  // namespace zd

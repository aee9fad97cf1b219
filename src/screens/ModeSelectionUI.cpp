/*
 * Runs the mode panel and the continue prompt, two instances of one class linked through
 * openedFrom. A Survival click loads the save, then either starts a game or swaps the mode panel
 * for the prompt. Each answer to the prompt writes the save before asking for the survival scene,
 * which reads it on starting.
 */
#include "screens/ModeSelectionUI.h"

#include "levels/LevelLoader.h"
#include "persistence/GameData.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "shell/AudioManager.h"

namespace zd {
namespace {

void PlayBtnSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnSound();
}

LevelLoader* Levels() {
    LevelLoader* levels = LevelLoader::Instance();
    if (!levels) WiringError("ModeSelectionUI: there is no level catalogue to name the scene to load.");
    return levels;
}

GameData* Save() {
    GameData* data = GameData::Instance();
    if (!data) WiringError("ModeSelectionUI: the scene has no survival save.");
    return data;
}

void StartSurvival() {
    if (LevelLoader* levels = Levels()) levels->StartSurvivalGame();
}

}  // namespace

void ModeSelectionUI::ShowModeSelection() {
    ShowOverlay();
}

void ModeSelectionUI::HideModeSelection() {
    HideOverlay();
}

// During the hide clip `ui` is still active, so a panel on its way out is recognised by the clip
// its player holds. Without that test a second back key press would close it again.
bool ModeSelectionUI::IsShown() const {
    if (!ui || !ui->ActiveSelf()) return false;
    return !(anim && hideClip && anim->Current() == hideClip);
}

void ModeSelectionUI::PuzzleBtn_OnClick() {
    PlayBtnSound();
    if (LevelLoader* levels = Levels()) levels->GoToLevelSelection();
}

void ModeSelectionUI::SurvivalBtn_OnClick() {
    PlayBtnSound();
    GameData* data = Save();
    if (!data) return;
    data->LoadScore();
    // A loaded score of 0 starts a game at once; 1 or more asks first.
    if (data->currentScore < 1) {
        StartSurvival();
        return;
    }
    if (openedFrom && openedFrom->IsShown()) openedFrom->HideModeSelection();
    ShowModeSelection();
}

void ModeSelectionUI::OKClick() {
    GameData* data = Save();
    if (!data) return;
    // Relies on the values loaded when SurvivalBtn_OnClick opened the prompt.
    data->bestScoreIn = data->bestScore;
    data->currentScoreIn = data->currentScore;
    data->flagIn = "Y";
    data->openedLevelIn = data->openedLevel;
    data->bubbleTypeIn = data->bubbleType;
    data->SaveScore();
    StartSurvival();
}

void ModeSelectionUI::NOClick() {
    GameData* data = Save();
    if (!data) return;
    data->SaveWithoutGame(data->bestScore);
    StartSurvival();
}

void ModeSelectionUI::CloseBtn_OnClick() {
    PlayBtnSound();
    HideModeSelection();
    // A mode panel still sliding out counts as not shown, so it is called back too.
    if (openedFrom && !openedFrom->IsShown()) openedFrom->ShowModeSelection();
}

}  // namespace zd

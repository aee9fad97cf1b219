/*
 * Builds the title screen's survival button, its best-score readout and a hidden prompt, and
 * decides at each press whether to ask or to start at once. A press loads the save; if there is no
 * save object or the current score is zero or less, the scene starts directly, otherwise the
 * prompt opens. An answer copies the loaded fields into their "In" counterparts, saves them and
 * then starts the scene, so it depends on the press having loaded them first.
 */
#include "content/scenes/SurvivalEntry.h"

#include <string>

#include "content/art/ProceduralArt.h"
#include "content/scenes/HudWidgets.h"
#include "levels/LevelLoader.h"
#include "persistence/GameData.h"
#include "persistence/InitScore.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "shell/AudioManager.h"

namespace zd {
namespace {

void PlayBtnSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnSound();
}

void StartSurvival() {
    if (LevelLoader* levels = LevelLoader::Instance()) levels->StartSurvivalGame();
}

// The continue prompt's two answers, written as the save expects them.
void Answer(bool continueGame) {
    PlayBtnSound();
    if (GameData* save = GameData::Instance()) {
        // All five In fields are filled before SaveScore, and the scene starts only after it. With
        // 120 points loaded, CONTINUE hands over 120, "Y" and the stored bubbles, while NEW GAME
        // hands over 0, "N" and an empty string. The best score and opened level carry over either
        // way.
        save->bestScoreIn = save->bestScore;
        save->currentScoreIn = continueGame ? save->currentScore : 0;
        save->flagIn = continueGame ? "Y" : "N";
        save->openedLevelIn = save->openedLevel;
        save->bubbleTypeIn = continueGame ? save->bubbleType : std::string();
        save->SaveScore();
    }
    StartSurvival();
}

}  // namespace

void SurvivalEntry::Build(GameObject* canvas, Vector2 centre) {
    Runtime& rt = canvas->GetRuntime();
    Button* survival = HudWidgets::WideButton(canvas, "SurvivalBtn", "SURVIVAL", UiIcon::STAR,
                                              ProceduralArt::kButtonOrange, centre, 320);
    Label* caption = HudWidgets::AddLabel(canvas, "BestCaption", "BEST", 20, {centre.x - 40, centre.y - 66},
                                          {80, 30}, Color::White(), true);
    HudWidgets::MakeBright(*caption);
    Label* best = HudWidgets::AddLabel(canvas, "Score", "0", 26, {centre.x + 30, centre.y - 66}, {120, 34},
                                       Color::White(), true);
    HudWidgets::MakeBright(*best);
    best->color = Color::FromBytes(255, 204, 48);
    canvas->AddComponent<InitScore>();

    // The prompt: a dimmed backdrop that takes every touch, and a window with the two answers.
    GameObject* prompt = rt.CreateGameObject("ContinuePrompt", canvas);
    RectTransform::Of(prompt)->FillParent();
    auto* dim = prompt->AddComponent<UiImage>();
    dim->color = HudWidgets::kBackdrop;
    UiImage* window =
        HudWidgets::AddPlate(prompt, "Window", ProceduralArt::kPanelTint, {0, 0}, {440, 330}, 28);
    GameObject* w = window->GetGameObject();
    HudWidgets::AddLabel(w, "Heading", "Continue?", 36, {0, 112}, {400, 50}, HudWidgets::kInk, true);
    Label* message = HudWidgets::AddLabel(w, "Message", "", 22, {0, 62}, {400, 60}, HudWidgets::kInk);
    HudWidgets::WideButton(w, "ContinueBtn", "CONTINUE", UiIcon::PLAY, ProceduralArt::kButtonGreen, {0, -20},
                           320)
        ->Bind([] { Answer(true); });
    HudWidgets::WideButton(w, "NewGameBtn", "NEW GAME", UiIcon::RESTART, ProceduralArt::kButtonPink,
                           {0, -112}, 320)
        ->Bind([] { Answer(false); });
    prompt->SetActive(false);

    // The handler keeps plain pointers to the prompt and its message, so both must live as long as
    // the button; all of them are made under the same canvas.
    survival->Bind([prompt, message] {
        PlayBtnSound();
        GameData* save = GameData::Instance();
        if (save) save->LoadScore();
        // This path bypasses Answer, so the save is read but not written, and a missing save
        // object does not stop the game from starting.
        if (!save || save->currentScore <= 0) {
            StartSurvival();
            return;
        }
        message->text = "Your saved game has " + std::to_string(save->currentScore) + " points.";
        prompt->SetActive(true);
    });
}

}  // namespace zd

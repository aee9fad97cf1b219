/*
 * Builds the title canvas with its backdrop, title, level caption and PLAY button, then adds the
 * survival entry below them. The unlocked level is read from the loader twice: once at start for
 * the caption and again at each press, so PLAY uses the current value even if the caption is
 * older. Without a loader the caption stays empty and a press starts no level.
 */
#include "content/scenes/TitleScreen.h"

#include <string>

#include "content/art/ArtGlyphs.h"
#include "content/art/ProceduralArt.h"
#include "content/scenes/HudWidgets.h"
#include "content/scenes/SurvivalEntry.h"
#include "levels/LevelLoader.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "shell/AudioManager.h"

namespace zd {
namespace {
// Keeps the caption in step with the unlocked level, which is only known once the managers exist.
class PlayCaption : public Component {
  public:
    Label* caption = nullptr;

  protected:
    void Start() override {
        if (LevelLoader* levels = LevelLoader::Instance(); levels && caption)
            caption->text = "LEVEL " + std::to_string(levels->LastUnlockedLvl());
    }
};
}  // namespace

void TitleScreen::Build(Runtime& runtime) {
    GameObject* root = runtime.CreateGameObject("TitleCanvas");
    root->AddComponent<Canvas>();
    RectTransform::Of(root);

    GameObject* backdrop = runtime.CreateGameObject("Backdrop", root);
    RectTransform::Of(backdrop)->FillParent();
    auto* image = backdrop->AddComponent<UiImage>();
    image->sprite = Sprite::Create("TitleBackdrop", HudWidgets::Art().Background(144, 256), 100);

    Label* title =
        HudWidgets::AddLabel(root, "Title", "Zorizu Duvazuv", 64, {0, 250}, {540, 120}, Color::White(), true);
    HudWidgets::MakeBright(*title);
    Label* level =
        HudWidgets::AddLabel(root, "LevelCaption", "", 30, {0, -40}, {400, 50}, Color::White(), true);
    HudWidgets::MakeBright(*level);
    Button* play = HudWidgets::WideButton(root, "PlayBtn", "PLAY", UiIcon::PLAY, ProceduralArt::kButtonGreen,
                                          {0, -130}, 320);
    play->Bind([] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnSound();
        if (LevelLoader* levels = LevelLoader::Instance()) levels->StartLevelsGame(levels->LastUnlockedLvl());
    });
    // The label is handed over right after the component is added, so that it is in place when
    // Start runs.
    root->AddComponent<PlayCaption>()->caption = level;
    // Made last, so the prompt it adds comes after the PLAY button it has to cover. The survival
    // button's centre lies 120 below PLAY's, and its best score another 66 lower, at -316.
    SurvivalEntry::Build(root, {0, -250});
}

}  // namespace zd

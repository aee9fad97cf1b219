/*
 * Describes the panels that slide over the main menu as templates, then creates one of each and
 * links them. Every template builds a titled frame, gives its component the frame's ui object and
 * the two slide clips, and binds the buttons that need nothing outside the panel. Links between
 * panels can't be made inside a template, so Build adds them once the instances exist: SURVIVAL
 * calls the continue prompt, and the prompt remembers which panel it was opened from.
 */
#include "content/scenes/MenuPanelsContent.h"

#include <cmath>
#include <string>

#include "content/art/ProceduralArt.h"
#include "content/scenes/HudWidgets.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "screens/AimGuideSwitch.h"
#include "screens/MainMenu.h"
#include "screens/ModeSelectionUI.h"
#include "screens/SettingsUI.h"

namespace zd {
namespace {

constexpr float kWindowWidth = 460;
constexpr float kChoiceWidth = 330;
constexpr float kCloseDiameter = 60;
// The three switches stand 130 apart, which leaves 18 units between them, and the row is 2 * 130 +
// 112 = 372 wide inside a window of 460.
constexpr float kSwitchDiameter = 112;
constexpr float kActionDiameter = 84;
constexpr Color kHintColor = Color::FromBytes(110, 100, 150);

// Centres the button 18 units in from the window's upper right corner. Its radius is 30, so it
// sticks out by 12. The height has to be the one the window was built with: for 470 the centre is
// at (212, 217).
Button* CloseButton(GameObject* window, float height) {
    return HudWidgets::RoundButton(window, "CloseBtn", UiIcon::CLOSE, ProceduralArt::kButtonPink,
                                   {kWindowWidth / 2 - 18, height / 2 - 18}, kCloseDiameter);
}

Label* Hint(GameObject* window, const std::string& name, std::string_view text, float y) {
    return HudWidgets::AddLabel(window, name, text, 20, {0, y}, {kWindowWidth - 60, 28}, kHintColor, true);
}

// Draws an icon as a sprite for the given size in canvas units, at least 2 pixels wide. The
// settings swap these pictures when a switch changes.
SpritePtr IconSprite(const char* name, UiIcon icon, float size) {
    const int pixels = std::max(2, static_cast<int>(std::lround(size * HudWidgets::PixelScale())));
    return Sprite::Create(name, HudWidgets::Art().Icon(icon, pixels), 100);
}

}  // namespace

// The handlers capture the panel component added in the same run of the builder, so an instance's
// buttons act on that instance. The same holds for the other templates here.
TemplatePtr MenuPanelsContent::ModeSelectionTemplate() {
    return MakeTemplate("ModeSelectionUI", [](GameObject& root) {
        auto* panel = root.AddComponent<ModeSelectionUI>();
        const float height = 470;
        HudWidgets::OverlayFrame frame = HudWidgets::BuildOverlayFrame(
            root, "GAME MODE", {kWindowWidth, height}, ProceduralArt::kButtonGreen);
        // The component needs the frame's ui object together with both clips to slide the window
        // in and out.
        panel->ui = frame.ui;
        panel->showClip = HudWidgets::SlideInClip();
        panel->hideClip = HudWidgets::SlideOutClip();
        GameObject* w = frame.window;
        HudWidgets::WideButton(w, "PuzzleBtn", "PUZZLE", UiIcon::NEXT, ProceduralArt::kButtonBlue, {0, 92},
                               kChoiceWidth)
            ->Bind([panel] { panel->PuzzleBtn_OnClick(); });
        Hint(w, "PuzzleHint", "Clear the levels one by one", 30);
        // Bound by Build to the continue prompt.
        HudWidgets::WideButton(w, "SurvivalBtn", "SURVIVAL", UiIcon::STAR, ProceduralArt::kButtonOrange,
                               {0, -72}, kChoiceWidth);
        Hint(w, "SurvivalHint", "Keep going for the best score", -134);
        CloseButton(w, height)->Bind([panel] { panel->CloseBtn_OnClick(); });
    });
}

TemplatePtr MenuPanelsContent::ContinuePromptTemplate() {
    return MakeTemplate("ContinuePromptUI", [](GameObject& root) {
        // The prompt uses the same component as the mode selection. What sets it apart is the
        // buttons it has and the methods they call: OKClick and NOClick here, PuzzleBtn_OnClick
        // there.
        auto* panel = root.AddComponent<ModeSelectionUI>();
        const float height = 420;
        HudWidgets::OverlayFrame frame = HudWidgets::BuildOverlayFrame(
            root, "SURVIVAL", {kWindowWidth, height}, ProceduralArt::kButtonOrange);
        panel->ui = frame.ui;
        panel->showClip = HudWidgets::SlideInClip();
        panel->hideClip = HudWidgets::SlideOutClip();
        GameObject* w = frame.window;
        Label* question =
            HudWidgets::AddLabel(w, "Question", "You have a saved game.\nContinue where you left off?", 26,
                                 {0, 96}, {kWindowWidth - 60, 100});
        // The text has a line break of its own. Wrapping also keeps a longer line within the
        // 400-unit label.
        question->wrap = true;
        HudWidgets::WideButton(w, "OKBtn", "CONTINUE", UiIcon::PLAY, ProceduralArt::kButtonGreen, {0, -14},
                               kChoiceWidth)
            ->Bind([panel] { panel->OKClick(); });
        HudWidgets::WideButton(w, "NOBtn", "NEW GAME", UiIcon::RESTART, ProceduralArt::kButtonPink, {0, -114},
                               kChoiceWidth)
            ->Bind([panel] { panel->NOClick(); });
        CloseButton(w, height)->Bind([panel] { panel->CloseBtn_OnClick(); });
    });
}

TemplatePtr MenuPanelsContent::SettingsTemplate() {
    return MakeTemplate("SettingsUI", [](GameObject& root) {
        auto* panel = root.AddComponent<SettingsUI>();
        const float height = 460;
        HudWidgets::OverlayFrame frame = HudWidgets::BuildOverlayFrame(
            root, "SETTINGS", {kWindowWidth, height}, ProceduralArt::kButtonBlue);
        panel->ui = frame.ui;
        panel->showClip = HudWidgets::SlideInClip();
        panel->hideClip = HudWidgets::SlideOutClip();
        GameObject* w = frame.window;

        // The three switches share this height, at x = -130, 0 and 130.
        const float switchY = 86;
        Button* sound = HudWidgets::RoundButton(w, "SoundBtn", UiIcon::SOUND_ON, ProceduralArt::kButtonBlue,
                                                {-130, switchY}, kSwitchDiameter, "Sound");
        Button* music = HudWidgets::RoundButton(w, "MusicBtn", UiIcon::MUSIC_ON, ProceduralArt::kButtonBlue,
                                                {0, switchY}, kSwitchDiameter, "Music");
        Button* guide =
            HudWidgets::RoundButton(w, "AimGuideBtn", UiIcon::AIM_GUIDE_OFF, ProceduralArt::kButtonBlue,
                                    {130, switchY}, kSwitchDiameter, "Aim guide");
        sound->Bind([panel] { panel->SoundBtn_OnClick(); });
        music->Bind([panel] { panel->MusicBtn_OnClick(); });
        // Half the button's diameter, 56 units. The on and off pictures of all three switches use
        // it, so swapping them doesn't change the sharpness.
        const float iconSize = kSwitchDiameter * 0.5f;
        // This lookup and the two like it below depend on RoundButton naming its picture "Icon".
        // If that name changes there, it must change here too.
        panel->soundBtnImg = sound->GetGameObject()->Find("Icon")->GetComponent<UiImage>();
        panel->soundOnSprite = IconSprite("SoundOn", UiIcon::SOUND_ON, iconSize);
        panel->soundOffSprite = IconSprite("SoundOff", UiIcon::SOUND_OFF, iconSize);
        panel->musicBtnImg = music->GetGameObject()->Find("Icon")->GetComponent<UiImage>();
        panel->musicOnSprite = IconSprite("MusicOn", UiIcon::MUSIC_ON, iconSize);
        panel->musicOffSprite = IconSprite("MusicOff", UiIcon::MUSIC_OFF, iconSize);
        // The aim guide has a component of its own on the button, separate from SettingsUI, which
        // handles only sound and music here. It must exist before the Bind below captures it.
        auto* guideSwitch = guide->GetGameObject()->AddComponent<AimGuideSwitch>();
        guideSwitch->aimGuideBtnImg = guide->GetGameObject()->Find("Icon")->GetComponent<UiImage>();
        guideSwitch->aimGuideOnSprite = IconSprite("AimGuideOn", UiIcon::AIM_GUIDE_ON, iconSize);
        guideSwitch->aimGuideOffSprite = IconSprite("AimGuideOff", UiIcon::AIM_GUIDE_OFF, iconSize);
        guide->Bind([guideSwitch] { guideSwitch->AimGuideBtn_OnClick(); });
        // The captions are optional, so the size is changed only where one is found.
        for (Button* b : {sound, music, guide})
            if (GameObject* caption = b->GetGameObject()->Find("Caption"))
                caption->GetComponent<Label>()->fontSize = 24;

        UiImage* rule = HudWidgets::AddPlate(w, "Divider", kHintColor, {0, -30}, {kWindowWidth - 80, 4}, 2);
        // The line is decoration and shouldn't take touches.
        rule->raycastTarget = false;
        const float actionY = -112;
        HudWidgets::RoundButton(w, "ShareBtn", UiIcon::SHARE, ProceduralArt::kButtonOrange, {-96, actionY},
                                kActionDiameter, "Share")
            ->Bind([panel] { panel->ShareBtn_OnClick(); });
        HudWidgets::RoundButton(w, "RateUsBtn", UiIcon::STAR, ProceduralArt::kButtonGreen, {96, actionY},
                                kActionDiameter, "Rate")
            ->Bind([panel] { panel->RateUsBtn_OnClick(); });
        CloseButton(w, height)->Bind([panel] { panel->CloseBtn_OnClick(); });

        // Off the screen until first shown: where the hide clip leaves it.
        RectTransform::Of(w)->anchoredPosition.y = HudWidgets::kSlideDistance;
        // The backdrop starts fully transparent to match the window's place off the screen.
        // Otherwise it could dim the menu before the settings are opened.
        if (GameObject* backdrop = frame.ui->Find("Backdrop"))
            backdrop->GetComponent<CanvasGroup>()->alpha = 0;
    });
}

// The prompt is created after the mode selection, so it lies above the panel it is opened from.
// The returned pointers and those stored in the menu refer to the same instances, which belong to
// the scene under `parent`.
MenuPanels MenuPanelsContent::Build(Runtime& runtime, GameObject* parent, MainMenu& menu) {
    MenuPanels panels;
    panels.modeSelection =
        runtime.Instantiate(ModeSelectionTemplate(), parent)->GetComponent<ModeSelectionUI>();
    panels.continuePrompt =
        runtime.Instantiate(ContinuePromptTemplate(), parent)->GetComponent<ModeSelectionUI>();
    panels.settings = runtime.Instantiate(SettingsTemplate(), parent)->GetComponent<SettingsUI>();

    ModeSelectionUI* prompt = panels.continuePrompt;
    // Tells the prompt which panel led to it.
    prompt->openedFrom = panels.modeSelection;
    // The path has to match the names used in the template and its frame; if the button isn't
    // found, SURVIVAL stays unbound. The click goes to the prompt's own component and not to the
    // mode selection's, although both have the same type.
    if (GameObject* survival = panels.modeSelection->GetGameObject()->Find("UI/Window/SurvivalBtn"))
        survival->GetComponent<Button>()->Bind([prompt] { prompt->SurvivalBtn_OnClick(); });

    // MainMenu opens its panels through these pointers, so they are set before the scene is handed
    // over.
    menu.modeSelectionUI = panels.modeSelection;
    menu.continuePromptUI = panels.continuePrompt;
    menu.settingsUI = panels.settings;
    return panels;
}

}  // namespace zd

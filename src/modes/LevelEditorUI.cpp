/*
 * Turns button clicks, the back key and text typed into the number field into calls on the level
 * editor, which holds the level number and the test state. Each button handler clicks first, then
 * does nothing more if the editor isn't wired. The test caption follows the editor's answer, so a
 * refused start or stop leaves it as it was.
 */
#include "modes/LevelEditorUI.h"

#include <cctype>
#include <charconv>
#include <cstdint>

#include "levels/LevelLoader.h"
#include "modes/LevelEditor.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "shell/AudioManager.h"
#include "shell/PopupManager.h"

namespace zd {
namespace {

void PlayBtnSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnSound();
}

}  // namespace

void LevelEditorUI::Update() {
    if (!Input::BackPressed()) return;
    if (const PopupManager* popups = PopupManager::Instance(); popups && popups->IsShowing()) return;
    // The first press only leaves the field; a second one, with the field no longer focused,
    // reaches the choice below.
    if (levelNumberField && levelNumberField->IsFocused()) {
        levelNumberField->DeactivateInputField();
        return;
    }
    if (levelEditor && levelEditor->IsTestMode())
        TestBtn_OnClick();
    else
        HomeBtn_OnClick();
}

void LevelEditorUI::LoadBtn_OnClick() {
    PlayBtnSound();
    if (levelEditor && levelEditor->LoadLevel())
        Log::Info("Level #" + std::to_string(levelEditor->LevelNumber()) + " loaded.");
}

void LevelEditorUI::SaveBtn_OnClick() {
    PlayBtnSound();
    if (levelEditor) levelEditor->SaveLevel();
}

void LevelEditorUI::DeleteBtn_OnClick() {
    PlayBtnSound();
    if (levelEditor) levelEditor->DeleteLevel();
}

void LevelEditorUI::TestBtn_OnClick() {
    PlayBtnSound();
    if (!levelEditor) return;
    if (levelEditor->IsTestMode()) {
        if (levelEditor->StopTestMode() && testBtnTxt) testBtnTxt->text = "TEST";
    } else if (levelEditor->TestLevel() && testBtnTxt) {
        testBtnTxt->text = "STOP TEST";
    }
}

void LevelEditorUI::ClearBubblesBtn_OnClick() {
    PlayBtnSound();
    if (levelEditor) levelEditor->ClearAllBubbles();
}

void LevelEditorUI::HomeBtn_OnClick() {
    PlayBtnSound();
    if (LevelLoader* levels = LevelLoader::Instance())
        levels->GoToMainMenu();
    else
        WiringError("LevelEditorUI: there is no level catalogue to name the main menu.");
}

void LevelEditorUI::LevelNumberField_OnValueChanged(const std::string& value) {
    if (levelEditor) levelEditor->SetLevelNumber(ParseLevelNumber(value));
}

int LevelEditorUI::ParseLevelNumber(std::string_view value) {
    // The cast matters: std::isspace is undefined for a negative char, which non-ASCII text can
    // produce.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!value.empty() && space(value.front())) value.remove_prefix(1);
    while (!value.empty() && space(value.back())) value.remove_suffix(1);
    // from_chars takes a minus sign but no plus; one sign at most.
    if (!value.empty() && value.front() == '+') {
        value.remove_prefix(1);
        // Without this digit test "+-5" would lose its plus and parse as -5.
        if (value.empty() || value.front() < '0' || value.front() > '9') return 0;
    }
    int32_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // Parsing must consume the whole text: "12a" stops at the 'a' and gives 0, while " +12 " has
    // been trimmed to "12" and gives 12.
    if (error != std::errc() || end != value.data() + value.size()) return 0;
    return number;
}

}  // namespace zd

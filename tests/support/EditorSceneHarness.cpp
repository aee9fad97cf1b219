/*
 * Starts the level editor scene and drives it through pointer events and its panel's buttons.
 * Mouse turns a world point into a screen event and steps one frame, so the events of a drag or a
 * click arrive in separate frames. Popups are read through their manager and answered by tapping
 * their buttons.
 */
#include "support/EditorSceneHarness.h"

#include <gtest/gtest.h>

#include "board/Bubble.h"
#include "board/PuzzleBoard.h"
#include "content/scenes/LevelEditorScene.h"
#include "modes/LevelEditor.h"
#include "modes/LevelEditorUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "shell/PopupHandler.h"
#include "shell/PopupManager.h"

namespace zd::test {

EditorSceneHarness::EditorSceneHarness(const std::string& dataDir, IBackend* drawer)
    : GameSceneHarness({576, 1024, 1, drawer, dataDir, nullptr}) {
    Start(LevelEditorScene::kName, 2);
    Refind();
    editor = rt.FindObjectOfType<LevelEditor>();
    ui = rt.FindObjectOfType<LevelEditorUI>();
}

Vector2 EditorSceneHarness::Palette(int type) const {
    // A type outside the palette throws from at(); a negative one becomes a huge index and throws
    // too.
    return editor->AvailableBubbles().at(static_cast<size_t>(type))->GetTransform().Position().XY();
}

void EditorSceneHarness::Mouse(PointerEvent::Kind kind, Vector2 world, int button) {
    input.QueueEvents({{kind, button, 0, layout.ToScreen(world)}});
    rt.StepFrames(1);
}

void EditorSceneHarness::Drag(Vector2 from, Vector2 to, bool release) {
    Mouse(PointerEvent::Kind::MOUSE_DOWN, from);
    // Four equal moves, the last exactly on `to`: from x = 0 to 2 they land on 0.5, 1, 1.5 and 2.
    for (int k = 1; k <= 4; ++k)
        Mouse(PointerEvent::Kind::MOUSE_MOVE, from + (to - from) * (static_cast<float>(k) / 4));
    if (release) Mouse(PointerEvent::Kind::MOUSE_UP, to);
}

void EditorSceneHarness::RightClick(Vector2 at) {
    Mouse(PointerEvent::Kind::MOUSE_DOWN, at, 1);
    Mouse(PointerEvent::Kind::MOUSE_UP, at, 1);
}

Button* EditorSceneHarness::ButtonAt(std::string_view path) const {
    GameObject* canvas = rt.Find("LevelEditorCanvas");
    GameObject* o = canvas ? canvas->Find(path) : nullptr;
    return o ? o->GetComponent<Button>() : nullptr;
}

void EditorSceneHarness::Tap(std::string_view path) {
    Button* b = ButtonAt(path);
    // A failed ASSERT leaves only this function, so the calling test carries on.
    ASSERT_NE(b, nullptr) << path;
    Tap(b->GetGameObject());
}

void EditorSceneHarness::TypeLevelNumber(const std::string& text) {
    GameObject* canvas = rt.Find("LevelEditorCanvas");
    GameObject* o = canvas ? canvas->Find("TopBar/LevelPlate/LevelNumber") : nullptr;
    ASSERT_NE(o, nullptr);
    o->GetComponent<InputField>()->SetText(text);
}

PopupHandler* EditorSceneHarness::Popup() const {
    PopupManager* popups = PopupManager::Instance();
    return popups ? popups->popupHandler : nullptr;
}

std::string EditorSceneHarness::PopupHeading() const {
    // Empty text can also mean that there is no popup.
    return Popup() ? Popup()->headingTxt->text : "";
}

std::string EditorSceneHarness::PopupMessage() const {
    return Popup() ? Popup()->msgTxt->text : "";
}

void EditorSceneHarness::Answer(bool positive) {
    rt.StepFrames(40);
    // Checked after the wait, so a popup that opens during those frames is found.
    ASSERT_NE(Popup(), nullptr);
    Tap((positive ? Popup()->positiveBtn : Popup()->negativeBtn)->GetGameObject());
    rt.StepFrames(40);
}

}  // namespace zd::test

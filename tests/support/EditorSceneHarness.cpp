/*
 * Runs the level editor scene without a window and operates it through scripted input. The harness
 * is itself the runtime's backend: input is polled from the headless backend, and drawing goes to
 * `drawer` if one was given. Mouse takes world positions and Tap works from a control's canvas
 * rectangle; both queue input and then step frames, so the scene has had frames to react by the
 * time they return. The board, editor and panel pointers are looked up once, after the scene has
 * loaded.
 */
#include "support/EditorSceneHarness.h"

#include <gtest/gtest.h>

#include <memory>

#include "board/Bubble.h"
#include "board/BubbleShooterBase.h"
#include "content/GameContent.h"
#include "content/scenes/LevelEditorScene.h"
#include "modes/LevelEditor.h"
#include "modes/LevelEditorUI.h"
#include "platform/Random.h"
#include "platform/SceneRenderer.h"
#include "platform/StandardServices.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "shell/PopupHandler.h"
#include "shell/PopupManager.h"
#include "support/BoardText.h"

namespace zd::test {
EditorSceneHarness::EditorSceneHarness(const std::string& dataDir, IBackend* drawer) : drawer(drawer) {
    Random::Seed(1);
    rt.screenWidth = layout.screenWidth;
    rt.screenHeight = layout.screenHeight;
    StandardServices::Options options;
    options.dataDir = dataDir;
    options.memoryStore = true;
    StandardServices::Install(rt, options);
    // Set after the standard services, so that a device installed by them cannot take the place of
    // the recording one.
    rt.SetService<IAudioDevice>(std::make_shared<RecordingAudioDevice>());
    rt.SetBackend(this);
    SceneRenderer::Install(rt);
    content::RegisterScenes(rt);
    rt.LoadScene(LevelEditorScene::kName);
    rt.StepFrames(2);
    board = rt.FindObjectOfType<BubbleShooterBase>();
    editor = rt.FindObjectOfType<LevelEditor>();
    ui = rt.FindObjectOfType<LevelEditorUI>();
}

EditorSceneHarness::~EditorSceneHarness() {
    // The runtime holds a pointer to this harness, and `input` is destroyed before `rt`, so the
    // backend is detached while both still exist.
    rt.SetBackend(nullptr);
}

void EditorSceneHarness::Draw(Runtime& runtime) {
    if (drawer)
        drawer->Draw(runtime);
    else
        input.Draw(runtime);
}

Vector2 EditorSceneHarness::Cell(int i, int j) const {
    return board->GetBubblePosition(i, j);
}

// The type is used as an index into the editor's available bubbles; at() checks the range.
Vector2 EditorSceneHarness::Palette(int type) const {
    return editor->AvailableBubbles().at(static_cast<size_t>(type))->GetTransform().Position().XY();
}

// One event and one frame per call, so a press, a move and a release are seen in separate frames.
void EditorSceneHarness::Mouse(PointerEvent::Kind kind, Vector2 world, int button) {
    input.QueueEvents({{kind, button, 0, layout.ToScreen(world)}});
    rt.StepFrames(1);
}

void EditorSceneHarness::Drag(Vector2 from, Vector2 to, bool release) {
    Mouse(PointerEvent::Kind::MOUSE_DOWN, from);
    // Moves in quarters of the way, the last landing exactly on `to`. A full drag takes six
    // frames: press, four moves and release.
    for (int k = 1; k <= 4; ++k)
        Mouse(PointerEvent::Kind::MOUSE_MOVE, from + (to - from) * (static_cast<float>(k) / 4));
    if (release) Mouse(PointerEvent::Kind::MOUSE_UP, to);
}

void EditorSceneHarness::RightClick(Vector2 at) {
    Mouse(PointerEvent::Kind::MOUSE_DOWN, at, 1);
    Mouse(PointerEvent::Kind::MOUSE_UP, at, 1);
}

// Returns null if the canvas, the path or the Button component is missing.
Button* EditorSceneHarness::ButtonAt(std::string_view path) const {
    GameObject* canvas = rt.Find("LevelEditorCanvas");
    GameObject* o = canvas ? canvas->Find(path) : nullptr;
    return o ? o->GetComponent<Button>() : nullptr;
}

void EditorSceneHarness::Tap(GameObject* control) {
    // A failed ASSERT returns from this function only; the calling test goes on unless it checks
    // for the failure.
    ASSERT_NE(control, nullptr);
    const Rect r = RectTransform::Of(control)->CanvasRect();
    input.Tap({r.x + r.width / 2, r.y + r.height / 2});
    rt.StepFrames(2);
}

void EditorSceneHarness::Tap(std::string_view path) {
    Button* b = ButtonAt(path);
    ASSERT_NE(b, nullptr) << path;
    Tap(b->GetGameObject());
}

// Sets the text on the field directly, without key events, and steps no frame.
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

// An empty string can also mean that there is no popup, so check Popup() where the difference
// matters.
std::string EditorSceneHarness::PopupHeading() const {
    return Popup() ? Popup()->headingTxt->text : "";
}

std::string EditorSceneHarness::PopupMessage() const {
    return Popup() ? Popup()->msgTxt->text : "";
}

// The popup is looked up after the first wait, and 40 more frames run after the tap so that the
// next action does not meet a closing popup.
void EditorSceneHarness::Answer(bool positive) {
    rt.StepFrames(40);
    ASSERT_NE(Popup(), nullptr);
    Tap((positive ? Popup()->positiveBtn : Popup()->negativeBtn)->GetGameObject());
    rt.StepFrames(40);
}

LevelGrid EditorSceneHarness::Grid(std::initializer_list<const char*> rows) const {
    return LevelFromRows(rows);
}

// Types without a letter appear as '.'; use Type to tell them from empty cells.
std::vector<std::string> EditorSceneHarness::Picture() const {
    return RowsOf(board->GetBubbleTypes());
}

int EditorSceneHarness::Type(int i, int j) const {
    const Bubble* b = board->GetBubbleAt(i, j);
    return b ? b->BubbleType() : -100;
}

}  // namespace zd::test

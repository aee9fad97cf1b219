#pragma once
#include <string>
#include <string_view>

#include "platform/PointerEvent.h"
#include "platform/Vector2.h"
#include "support/GameSceneHarness.h"

namespace zd {
class PuzzleBoard;
class Button;
class GameObject;
class LevelEditor;
class LevelEditorUI;
class PopupHandler;
}  // namespace zd

namespace zd::test {

// The game's level editor scene, "LevelEditor", as the game registers it, at 576 x 1024 on a
// data folder of the test's choosing, started once made; the mouse is scripted.
class EditorSceneHarness : public GameSceneHarness<PuzzleBoard> {
  public:
    explicit EditorSceneHarness(const std::string& dataDir, IBackend* drawer = nullptr);

    LevelEditor* editor = nullptr;
    LevelEditorUI* ui = nullptr;

    // The world centre of a palette bubble.
    Vector2 Palette(int type) const;

    void Mouse(PointerEvent::Kind kind, Vector2 world, int button = 0);
    // Presses on `from`, moves over a few frames and lets go on `to`, as a designer drags;
    // `release` false keeps the button down at `to`.
    void Drag(Vector2 from, Vector2 to, bool release = true);
    void RightClick(Vector2 at);

    // A control of the panel by its path under "LevelEditorCanvas" ("BottomBar/SaveBtn").
    Button* ButtonAt(std::string_view path) const;
    using SceneHarness::Tap;
    void Tap(std::string_view path);
    // The level number field's new text, as if typed.
    void TypeLevelNumber(const std::string& text);

    PopupHandler* Popup() const;
    std::string PopupHeading() const;
    std::string PopupMessage() const;
    // Waits for the popup to settle, taps its positive or negative button and lets it close.
    void Answer(bool positive);
};

}  // namespace zd::test

#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/PuzzleLayout.h"
#include "grid/LevelGrid.h"
#include "platform/IBackend.h"
#include "platform/PointerEvent.h"
#include "platform/Vector2.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/TestRuntime.h"

namespace zd {
class BubbleShooterBase;
class Button;
class GameObject;
class LevelEditor;
class LevelEditorUI;
class PopupHandler;
}  // namespace zd

namespace zd::test {

// The game's level editor scene, "LevelEditor", as the game registers it, on a headless
// runtime of 576 x 1024: the game's services on a data folder of the test's choosing, and the
// mouse scripted through the headless backend. Drawing goes to the headless backend unless
// `drawer` is given (the screenshot tests hand it the offscreen SDL backend).
class EditorSceneHarness : public IBackend {
  public:
    explicit EditorSceneHarness(const std::string& dataDir, IBackend* drawer = nullptr);
    ~EditorSceneHarness() override;

    TestRuntime rt;
    HeadlessBackend input;
    IBackend* drawer = nullptr;
    PuzzleLayout layout = PuzzleLayout::For(576, 1024);
    BubbleShooterBase* board = nullptr;
    LevelEditor* editor = nullptr;
    LevelEditorUI* ui = nullptr;

    // World centres of a cell and of a palette bubble.
    Vector2 Cell(int i, int j) const;
    Vector2 Palette(int type) const;

    void Mouse(PointerEvent::Kind kind, Vector2 world, int button = 0);
    // Presses on `from`, moves over a few frames and lets go on `to`, as a designer drags;
    // `release` false keeps the button down at `to`.
    void Drag(Vector2 from, Vector2 to, bool release = true);
    void RightClick(Vector2 at);

    // A control of the panel by its path under "LevelEditorCanvas" ("BottomBar/SaveBtn").
    Button* ButtonAt(std::string_view path) const;
    // A tap at the centre of the control (one window pixel per canvas unit).
    void Tap(GameObject* control);
    void Tap(std::string_view path);
    // The level number field's new text, as if typed.
    void TypeLevelNumber(const std::string& text);

    PopupHandler* Popup() const;
    std::string PopupHeading() const;
    std::string PopupMessage() const;
    // Waits for the popup to settle, taps its positive or negative button and lets it close.
    void Answer(bool positive);

    // Rows of one code per cell ("." empty, "RYGBPC" colours), top first; missing rows empty.
    LevelGrid Grid(std::initializer_list<const char*> rows) const;
    std::vector<std::string> Picture() const;
    int Type(int i, int j) const;

    void PollInput(InputState& state) override { input.PollInput(state); }
    void Draw(Runtime& runtime) override;
};

}  // namespace zd::test

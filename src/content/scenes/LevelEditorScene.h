#pragma once

namespace zd {

class Runtime;

// The level editor, "LevelEditor": the puzzle play field (board, walls, cannon) with the palette
// of one bubble per colour above the cannon, and the editor's panel: along the top HOME, the
// level number field, TEST (STOP TEST while the level is being played) and CLEAR; along the
// bottom LOAD, SAVE and DELETE, with a line of help above them while editing.
//
// Scene objects a test or tool may look for: "BubbleShooter" (the board), "LevelEditor" (with
// LevelEditor and LevelEditorUI), "LevelEditorCanvas" (the panel) and under it "TopBar/HomeBtn",
// "TopBar/LevelNumber" (the InputField), "TopBar/TestBtn", "TopBar/ClearBtn",
// "BottomBar/LoadBtn", "BottomBar/SaveBtn", "BottomBar/DeleteBtn", "Help".
class LevelEditorScene {
  public:
    static constexpr const char* kName = "LevelEditor";
    static void Build(Runtime& runtime);
};

}  // namespace zd

#pragma once

namespace zd {

class Runtime;

// The level list scene, "LevelSelection": under a "LEVELS" heading with the back button and the
// count of levels open, a panel whose list scrolls up and down, four levels to a line, level 1
// at the top. Unlocked levels are bright tiles, locked ones grey with a lock.
//
// Scene objects a test or tool may look for: "Main Camera", "LevelSelectionUI",
// "LevelSelectionCanvas/BackBtn", "LevelSelectionCanvas/Panel/Levels" (the scroll view) and
// its "LevelsList", whose children are the entries "LevelItem".
class LevelSelectionScene {
  public:
    static constexpr const char* kName = "LevelSelection";
    static constexpr int kLevelsPerLine = 4;
    static void Build(Runtime& runtime);
};

}  // namespace zd

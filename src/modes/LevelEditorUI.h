#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace zd {

class InputField;
class Label;
class LevelEditor;

// The handlers of the level editor's panel: load, save, delete, test (which becomes "STOP TEST"
// while the level is being played), clear, back to the main menu, and the level number field.
// The back key (Escape on desktop) ends test play as STOP TEST does, and otherwise leaves as
// HOME does; a popup on top takes it first, and while the level number is being typed it only
// ends the typing.
class LevelEditorUI : public Component {
  public:
    // Scene wiring.
    LevelEditor* levelEditor = nullptr;
    Label* testBtnTxt = nullptr;  // the test button's caption
    InputField* levelNumberField = nullptr;

    void LoadBtn_OnClick();
    void SaveBtn_OnClick();
    void DeleteBtn_OnClick();
    void TestBtn_OnClick();
    void ClearBubblesBtn_OnClick();
    void HomeBtn_OnClick();
    void LevelNumberField_OnValueChanged(const std::string& value);

    // A decimal 32-bit number with an optional sign and white space around it; 0 for anything
    // else (empty, letters, out of range).
    static int ParseLevelNumber(std::string_view value);

  protected:
    void Update() override;
};

}  // namespace zd

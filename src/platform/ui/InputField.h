#pragma once
#include <string>
#include <string_view>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace zd {

class Label;

// A one-line text field. A press focuses it (a press elsewhere ends the editing); while
// focused it takes the frame's typed text and erase key from the input, shows a caret, and
// raises onValueChanged with the new text after every change. Return, or a press elsewhere,
// ends the editing with onEndEdit (not when the field itself is disabled).
class InputField : public Selectable {
  public:
    enum class ContentType { STANDARD, INTEGER_NUMBER };

    Label* textComponent = nullptr;  // shows the text
    Label* placeholder = nullptr;    // shown while the text is empty
    ContentType contentType = ContentType::STANDARD;
    int characterLimit = 0;  // characters (not bytes); 0: no limit
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& Text() const { return text; }
    // Raises onValueChanged when the text changes.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    bool IsFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();

    bool TakesFocus() const override { return true; }
    void OnSelect() override;
    void OnDeselect(bool quietly) override;

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    bool Accepts(std::string_view current, char c) const;
    void Append(std::string_view typed);
    void EraseLast();
    void RefreshDisplay();
    void EndEditing(bool quietly);

    std::string text;
    std::string shown;  // text plus caret, reused every frame
    bool focused = false;
    double focusTime = 0;
};

}  // namespace zd

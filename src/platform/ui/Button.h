#pragma once
#include <functional>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace zd {

// A pressable widget with a list of click listeners. A click is a press released over the
// same button; its listeners run in the order they were added.
class Button : public Selectable {
  public:
    UiEvent<> onClick;

    // Makes `action` the button's only listener (every earlier listener is removed).
    void Bind(std::function<void()> action);
    // Runs the listeners as a click does, if the button is active and interactable.
    void Click();

    void OnPointerClick(const UiPointerEvent& e) override;
    void OnSubmit() override { Click(); }
};

}  // namespace zd

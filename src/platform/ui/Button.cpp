/*
 * Funnels pointer clicks and direct calls through one guarded run of the listeners, skipped while
 * the button is inactive or not interactable.
 */
#include "platform/ui/Button.h"

namespace zd {

void Button::Bind(std::function<void()> action) {
    onClick.RemoveAllListeners();
    if (action) onClick.AddListener(std::move(action));
}

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(const UiPointerEvent&) {
    Click();
}

}  // namespace zd

#pragma once
#include <memory>

#include "platform/ui/UiPointerEvent.h"

namespace zd {

// What a component does with the pointers that the event system routes to it. A press goes
// to the nearest object, from the hit element up through its parents, whose handler takes
// presses; a drag to the nearest that takes drags. Mix into a Component:
//   class Pager : public Component, public PointerHandler { ... };
class PointerHandler {
  public:
    PointerHandler();
    virtual ~PointerHandler();
    PointerHandler(const PointerHandler&) = delete;
    PointerHandler& operator=(const PointerHandler&) = delete;

    virtual bool TakesPress() const { return false; }   // down, up, click, enter, exit
    virtual bool TakesDrag() const { return false; }    // begin, drag, end
    virtual bool TakesFocus() const { return false; }   // select, deselect (text fields)
    virtual bool TakesScroll() const { return false; }  // the mouse wheel over it

    virtual void OnPointerEnter(const UiPointerEvent&) {}
    virtual void OnPointerExit(const UiPointerEvent&) {}
    virtual void OnPointerDown(const UiPointerEvent&) {}
    virtual void OnPointerUp(const UiPointerEvent&) {}
    // Released over the handler that took the press, with no drag taken over by another.
    virtual void OnPointerClick(const UiPointerEvent&) {}
    // A press landed on this drag handler; a drag may follow.
    virtual void OnInitializePotentialDrag(const UiPointerEvent&) {}
    virtual void OnBeginDrag(const UiPointerEvent&) {}
    virtual void OnDrag(const UiPointerEvent&) {}
    virtual void OnEndDrag(const UiPointerEvent&) {}
    // The wheel turned (UiPointerEvent::wheel) with the mouse over the handler.
    virtual void OnScroll(const UiPointerEvent&) {}
    virtual void OnSelect() {}
    // `quietly`: the focus goes because the handler or the dispatcher is going away, not
    // because the user moved it; no notices should follow.
    virtual void OnDeselect(bool quietly) { (void)quietly; }

    // Shared with whoever holds on to this handler across frames; points to null once the
    // handler is gone.
    const std::shared_ptr<PointerHandler*>& LifeToken() const { return life; }

  private:
    std::shared_ptr<PointerHandler*> life;
};

}  // namespace zd

#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/InputState.h"
#include "platform/Template.h"
#include "platform/Vector2.h"
#include "platform/ui/UiPointerEvent.h"

namespace zd {

class GameObject;
class PointerHandler;
class ScrollRect;
class Selectable;
class UiSystem;

// The interface's input dispatcher. Every frame, in its Update, it reads the touches (each
// finger is a pointer) or, while no finger is down, the mouse; hit-tests the canvases and
// routes presses, drags, releases, clicks, hover and the mouse wheel to the widgets' pointer
// handlers. It also
// answers Input::IsPointerOverGameObject from the current positions, so the answer never
// depends on which component updated first.
//
// The keys and a game controller move a focus over the widgets (Selectable): the arrows or the
// d-pad put it on the first widget (the top one, then the left one, of those marked to start
// the focus when there are any) and then move it to the
// nearest widget that way; Enter or A submits the focused one (a button clicks). Only widgets
// that are navigable, interactable and what a tap on their centre would press can be
// focused, so a popup or overlay keeps the focus to itself and a panel slid away loses it. In a
// scroll view's content, widgets scrolled out of sight can be focused too (the first move
// prefers those in sight), and the view scrolls to show the focused one.
// A pointer press ends the focus.
class EventSystem : public Component {
  public:
    // Reference units a press must travel before it becomes a drag.
    float dragThreshold = 10;

    // The event system routing this runtime's pointers, or null.
    static EventSystem* Current();
    // A template of one object named "EventSystem" carrying the dispatcher, for the scenes'
    // start-up to create when Current() is null.
    static TemplatePtr Recipe();

    // Whether the mouse pointer (fingerId -1) or that finger is over an element that takes
    // hits. A finger that is not on the screen is over nothing.
    bool IsPointerOverInterface(int fingerId) const;
    // Whether elements that take hits cover the whole screen (a popup's or an overlay's
    // backdrop), so that a touch anywhere would land on the interface.
    bool TakesWholeScreen() const;
    // The handler with the focus (a text field), or null.
    PointerHandler* Selected() const;
    void SetSelected(PointerHandler* handler, bool quietly = false);
    // The widget with the keys' and pad's focus, or null.
    Selectable* Focused() const;
    void SetFocused(Selectable* selectable);
    // Whether the focus may land on `selectable` now.
    bool CanFocus(Selectable* selectable);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct HandlerRef {
        std::shared_ptr<PointerHandler*> life;
        void Set(PointerHandler* h);
        PointerHandler* Get() const;       // alive, active and enabled
        PointerHandler* GetAlive() const;  // alive, possibly inactive
    };
    struct Pointer {
        int id = UiPointerEvent::kMouse;
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        bool seen = false;
        Vector2 position;
        Vector2 pressPosition;
        HandlerRef press;
        HandlerRef drag;
        HandlerRef hover;
    };
    enum class Want { PRESS, DRAG, SCROLL };

    static PointerHandler* FindHandler(GameObject* hit, Want want);
    Pointer& TouchPointer(int fingerId);
    void Process(Pointer& p, Vector2 position, bool pressed, bool released, bool canceled, bool isTouch);
    void SetHover(Pointer& p, PointerHandler* over, const UiPointerEvent& e);
    void Cancel(Pointer& p);
    void Navigate(const InputState& in);
    Vector2 CentreOf(Selectable& selectable) const;  // screen pixels
    // Whether a tap on its centre would press it.
    bool InSight(Selectable& selectable) const;
    static ScrollRect* ListOf(Selectable& selectable);
    // Canvas units kept round a focused widget that a list scrolls into view: room for its frame
    // and for a list's usual padding, so its first and last lines show the list's ends.
    static constexpr float kListMargin = 24;

    UiSystem* ui = nullptr;
    std::vector<Pointer> touches;
    Pointer mouse;
    HandlerRef selected;
    HandlerRef focus;
    std::vector<Selectable*> candidates;  // reused by each move of the focus
};

}  // namespace zd

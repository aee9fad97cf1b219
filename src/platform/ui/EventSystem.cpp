/*
 * Turns the frame's input state into calls on pointer handlers and moves the keys' focus. Update
 * feeds each touch, or the mouse when there are none, to Process, which raycasts, climbs from the
 * hit object to a handler and keeps press, drag and hover for that pointer. Navigate runs only in
 * frames without touches and while no handler is selected. Handlers are held through life tokens
 * and looked up again between callbacks, since a callback may destroy or disable a widget. The
 * selected handler and the focused widget are separate states; a press sets the first and clears
 * the second.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace zd {

void EventSystem::HandlerRef::Set(PointerHandler* h) {
    if (!h) {
        life.reset();
        return;
    }
    // A token whose pointer has become null differs from `h`, so a new handler at an old address
    // gets its own token.
    if (!life || *life != h) life = h->LifeToken();
}

PointerHandler* EventSystem::HandlerRef::GetAlive() const {
    PointerHandler* h = life ? *life : nullptr;
    if (!h) return nullptr;
    // A handler that is not a component has no life cycle to check.
    auto* c = dynamic_cast<Component*>(h);
    return c && c->IsDestroyed() ? nullptr : h;
}

// An inactive handler reads as null but the reference is kept, so it is returned again once it is
// active.
PointerHandler* EventSystem::HandlerRef::Get() const {
    PointerHandler* h = GetAlive();
    auto* c = h ? dynamic_cast<Component*>(h) : nullptr;
    return c && !c->IsActiveAndEnabled() ? nullptr : h;
}

EventSystem* EventSystem::Current() {
    Runtime* rt = Runtime::CurrentOrNull();
    UiSystem* ui = rt ? UiSystem::Find(*rt) : nullptr;
    return ui ? ui->CurrentEventSystem() : nullptr;
}

TemplatePtr EventSystem::Recipe() {
    static const TemplatePtr recipe =
        MakeTemplate("EventSystem", [](GameObject& root) { root.AddComponent<EventSystem>(); });
    return recipe;
}

void EventSystem::OnEnable() {
    Runtime& rt = GetRuntime();
    ui = &UiSystem::Of(rt);
    ui->SetCurrentEventSystem(this);
    touches.reserve(10);
    // Both callbacks capture `this`, so they must not outlive the time this component is enabled;
    // OnDisable clears them.
    rt.pointerOverInterface = [this](int fingerId) { return IsPointerOverInterface(fingerId); };
    rt.interfaceTakesScreen = [this] { return TakesWholeScreen(); };
}

void EventSystem::OnDisable() {
    SetFocused(nullptr);
    Cancel(mouse);
    for (Pointer& p : touches) Cancel(p);
    touches.clear();
    SetSelected(nullptr, true);
    // If another event system has become current, the callbacks in the runtime are its own and
    // must stay.
    if (ui && ui->CurrentEventSystem() == this) {
        ui->SetCurrentEventSystem(nullptr);
        GetRuntime().pointerOverInterface = nullptr;
        GetRuntime().interfaceTakesScreen = nullptr;
    }
}

bool EventSystem::IsPointerOverInterface(int fingerId) const {
    const InputState& in = GetRuntime().input;
    if (fingerId == UiPointerEvent::kMouse) return ui->Raycast(in.pointerPosition) != nullptr;
    for (const Touch& t : in.touches)
        if (t.fingerId == fingerId) return ui->Raycast(t.position) != nullptr;
    return false;
}

bool EventSystem::TakesWholeScreen() const {
    const Runtime& rt = GetRuntime();
    const float w = static_cast<float>(rt.screenWidth), h = static_cast<float>(rt.screenHeight);
    if (!ui || w <= 0 || h <= 0) return false;
    // The middle first (open play field answers at once), then near each corner.
    static constexpr Vector2 kPoints[] = {
        {0.5f, 0.5f}, {0.02f, 0.02f}, {0.98f, 0.02f}, {0.02f, 0.98f}, {0.98f, 0.98f}};
    // Only these five points are tested: in a window of 1000 x 2000 pixels the second one is (20,
    // 40). One point without a hit is enough for false.
    for (Vector2 p : kPoints)
        if (!ui->Raycast({w * p.x, h * p.y})) return false;
    return true;
}

PointerHandler* EventSystem::Selected() const {
    return selected.Get();
}

void EventSystem::SetSelected(PointerHandler* handler, bool quietly) {
    // A selected handler that is being deactivated still hears that it lost the focus.
    PointerHandler* old = selected.GetAlive();
    if (old == handler) return;
    // Stored before OnDeselect runs, so the old handler already sees the new selection. If that
    // callback selects something else, or `handler` is inactive, OnSelect is not sent.
    selected.Set(handler);
    if (old) old->OnDeselect(quietly);
    if (handler && selected.Get() == handler) handler->OnSelect();
}

Selectable* EventSystem::Focused() const {
    return dynamic_cast<Selectable*>(focus.Get());
}

void EventSystem::SetFocused(Selectable* selectable) {
    // GetAlive rather than Get, so that a widget already deactivated is still told to drop its
    // focused look.
    Selectable* old = dynamic_cast<Selectable*>(focus.GetAlive());
    if (old == selectable) return;
    focus.Set(selectable);
    if (old) old->SetFocused(false);
    if (selectable) selectable->SetFocused(true);
}

Vector2 EventSystem::CentreOf(Selectable& selectable) const {
    const RectTransform* r = RectTransform::Of(selectable.GetGameObject());
    if (!r) return {};
    const Rect c = r->CanvasRect();
    // Canvas units times the scale give screen pixels: a rectangle at (100, 200) of size 40 x 20
    // has its centre at (120, 210), which at scale 2 is pixel (240, 420).
    return Vector2{c.x + c.width / 2, c.y + c.height / 2} * ui->ScaleFactor();
}

bool EventSystem::CanFocus(Selectable* s) {
    if (!s || !ui || !s->navigable || !s->IsActiveAndEnabled() || !s->IsInteractable()) return false;
    if (!RectTransform::Of(s->GetGameObject())) return false;
    if (InSight(*s)) return true;
    // Scrolled out of its list's view: the list scrolls to it, if the list itself is in reach.
    ScrollRect* list = ListOf(*s);
    const RectTransform* view = list ? list->ViewRect() : nullptr;
    if (!view) return false;
    const Rect v = view->CanvasRect();
    // Something covering the middle of the list makes the hit lead to another handler or none, so
    // widgets scrolled away behind a popup cannot take the focus.
    return FindHandler(ui->Raycast(Vector2{v.x + v.width / 2, v.y + v.height / 2} * ui->ScaleFactor()),
                       Want::DRAG) == list;
}

bool EventSystem::InSight(Selectable& s) const {
    // The hit may be a child such as a label; climbing to the press handler makes it count as the
    // widget itself.
    return FindHandler(ui->Raycast(CentreOf(s)), Want::PRESS) == &s;
}

ScrollRect* EventSystem::ListOf(Selectable& s) {
    // The nearest scroll view whose content holds the widget.
    for (GameObject* a = s.GetGameObject()->Parent(); a; a = a->Parent()) {
        auto* list = a->GetComponent<ScrollRect>();
        if (!list || !list->content || !list->IsActiveAndEnabled()) continue;
        // Climbs from the widget to just below `a`. Only meeting the content proves that the
        // widget scrolls with it; one beside the content, under the same scroll view, does not
        // count.
        for (GameObject* o = s.GetGameObject(); o && o != a; o = o->Parent())
            if (o == list->content->GetGameObject()) return list;
    }
    return nullptr;
}

void EventSystem::Navigate(const InputState& in) {
    auto down = [&in](Key a, Key b) { return in.keyPressed[KeyIndex(a)] || in.keyPressed[KeyIndex(b)]; };
    Vector2 way;
    // Later lines win: up and right pressed in the same frame move right.
    if (down(Key::UP, Key::PAD_UP)) way = {0, 1};
    if (down(Key::DOWN, Key::PAD_DOWN)) way = {0, -1};
    if (down(Key::LEFT, Key::PAD_LEFT)) way = {-1, 0};
    if (down(Key::RIGHT, Key::PAD_RIGHT)) way = {1, 0};
    const bool submit = down(Key::RETURN, Key::PAD_A);
    Selectable* current = Focused();
    // Checked even in frames without a key, so a widget that has become covered or disabled loses
    // the focus at once.
    if (current && !CanFocus(current)) {
        SetFocused(nullptr);
        current = nullptr;
    }
    if (way == Vector2{} && !submit) return;
    if (current && submit) {
        current->OnSubmit();
        return;
    }

    candidates.clear();
    for (Selectable* s : GetRuntime().FindObjectsOfType<Selectable>())
        if (s != current && CanFocus(s)) candidates.push_back(s);
    Selectable* best = nullptr;
    float bestScore = 0;
    if (!current) {
        // The first move (or a submit before any) shows where the focus starts.
        const bool preferred = std::any_of(candidates.begin(), candidates.end(),
                                           [](const Selectable* s) { return s->startsFocus; });
        for (Selectable* s : candidates) {
            if (preferred && !s->startsFocus) continue;
            const Vector2 c = CentreOf(*s);
            // The top row first, then its left end; what is in sight before what a list hides.
            const float score = -c.y * 4 + c.x + (InSight(*s) ? 0.0f : 1e7f);
            // The lowest score wins: centres (100, 900), (300, 900) and (50, 800) score -3500,
            // -3300 and -3150, so the first is taken.
            if (!best || score < bestScore) best = s, bestScore = score;
        }
    } else {
        // The nearest that way, a step aside weighing more than a step ahead.
        // Widgets in line with the focused one (within a quarter of its size, which its pulse
        // shifts a little) are not ahead of it.
        const Vector2 from = CentreOf(*current);
        const Rect r = RectTransform::Of(current->GetGameObject())->CanvasRect();
        // Converted to pixels, as the centres are: moving sideways from a widget 200 units wide at
        // scale 1.5 gives 75. The minimum of 1 keeps widgets level with a very small one from
        // counting as ahead.
        const float inLine = std::max(1.0f, 0.25f * ui->ScaleFactor() * (way.x != 0 ? r.width : r.height));
        for (Selectable* s : candidates) {
            const Vector2 d = CentreOf(*s) - from;
            // The dot product with `way` is the distance ahead, the cross product the distance
            // aside. Moving right, a widget at offset (100, 30) scores 100 + 2 * 30 = 160 and
            // loses to one at (150, 0), which scores 150.
            const float ahead = d.x * way.x + d.y * way.y;
            if (ahead <= inLine) continue;
            const float aside = std::fabs(d.x * way.y - d.y * way.x);
            const float score = ahead + aside * 2;
            if (!best || score < bestScore) best = s, bestScore = score;
        }
    }
    // With nothing that way the focus stays where it is.
    if (!best) return;
    SetFocused(best);
    if (ScrollRect* list = ListOf(*best))
        list->ScrollIntoView(RectTransform::Of(best->GetGameObject())->CanvasRect(), kListMargin);
}

// Climbs from the hit object through its parents to the nearest enabled handler that accepts this
// kind of input. Each kind is searched separately, so one hit can give different handlers for
// press, drag and scroll. On a single object the component order decides.
PointerHandler* EventSystem::FindHandler(GameObject* hit, Want want) {
    for (GameObject* o = hit; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && (want == Want::PRESS  ? h->TakesPress()
                      : want == Want::DRAG ? h->TakesDrag()
                                           : h->TakesScroll()))
                return h;
        }
    }
    return nullptr;
}

// The reference holds until another finger is added, which may move the vector's elements, so
// don't keep it across calls.
EventSystem::Pointer& EventSystem::TouchPointer(int fingerId) {
    for (Pointer& p : touches)
        if (p.id == fingerId) return p;
    touches.emplace_back();
    touches.back().id = fingerId;
    return touches.back();
}

void EventSystem::SetHover(Pointer& p, PointerHandler* over, const UiPointerEvent& e) {
    PointerHandler* old = p.hover.Get();
    if (old == over) return;
    // Stored before the callbacks, and the exit is sent before the enter. Staying over the same
    // handler sends neither.
    p.hover.Set(over);
    if (old) old->OnPointerExit(e);
    if (over) over->OnPointerEnter(e);
}

// Ends whatever the pointer was doing without a click: a held press gets OnPointerUp, a drag that
// had begun gets OnEndDrag, and the hovered handler gets its exit.
void EventSystem::Cancel(Pointer& p) {
    UiPointerEvent e;
    e.pointerId = p.id;
    e.position = e.pressPosition = p.position;
    e.scale = ui ? ui->ScaleFactor() : 1;
    if (p.down) {
        if (PointerHandler* h = p.press.Get()) h->OnPointerUp(e);
        if (PointerHandler* h = p.drag.Get(); h && p.dragging) h->OnEndDrag(e);
    }
    SetHover(p, nullptr, e);
    p.down = p.dragging = p.eligibleForClick = false;
    p.press.Set(nullptr);
    p.drag.Set(nullptr);
}

void EventSystem::Process(Pointer& p, Vector2 position, bool pressed, bool released, bool canceled,
                          bool isTouch) {
    // Filled before p.position is overwritten, because the delta is measured from it. On a press
    // the current position is used, as `p` still holds that of the previous press.
    UiPointerEvent e;
    e.pointerId = p.id;
    e.position = position;
    e.delta = position - p.position;
    e.pressPosition = pressed ? position : p.pressPosition;
    e.scale = ui->ScaleFactor();
    const bool moved = e.delta.x != 0 || e.delta.y != 0;
    p.position = position;

    GameObject* hit = ui->Raycast(position);
    PointerHandler* over = FindHandler(hit, Want::PRESS);

    if (pressed && !p.down) {
        SetHover(p, over, e);
        p.down = true;
        p.dragging = false;
        p.eligibleForClick = true;
        p.pressPosition = position;
        p.press.Set(over);
        // Found from the same hit as the press: on a button inside a scroll view the button gets
        // the press and the view only a potential drag, until the threshold decides.
        PointerHandler* drag = FindHandler(hit, Want::DRAG);
        p.drag.Set(drag);
        // A press moves the focus: onto a text field, or away from it; the keys' focus ends.
        SetSelected(over && over->TakesFocus() ? over : nullptr);
        SetFocused(nullptr);
        if (PointerHandler* h = p.press.Get()) h->OnPointerDown(e);
        if (PointerHandler* h = p.drag.Get()) h->OnInitializePotentialDrag(e);
    } else if (p.down) {
        SetHover(p, over, e);
        PointerHandler* drag = p.drag.Get();
        if (moved && drag) {
            // Measured straight from the press point, not along the path: 10 units at scale 1.5
            // are 15 pixels. Once begun, the drag lasts until the release even if the pointer
            // comes back.
            if (!p.dragging && Vector2::Distance(position, p.pressPosition) >= dragThreshold * e.scale) {
                p.dragging = true;
                drag->OnBeginDrag(e);
                // A drag taken by another handler (the scroll view around a button) ends
                // the press without a click.
                PointerHandler* press = p.press.Get();
                // A handler that takes both keeps its press, so releasing over it after a drag
                // still sends OnPointerClick.
                if (press != drag) {
                    if (press) press->OnPointerUp(e);
                    p.press.Set(nullptr);
                    p.eligibleForClick = false;
                }
            }
            // Looked up again because the callbacks above may have removed the handler. The frame
            // that begins a drag also sends its first OnDrag.
            if (p.dragging && (drag = p.drag.Get())) drag->OnDrag(e);
        }
    } else if (!isTouch && moved) {
        // A mouse at rest changes no hover, so a widget that appears under it is entered only when
        // the mouse moves or presses.
        SetHover(p, over, e);
    }

    // Not an else branch: a mouse button pressed and released within one frame passes through both
    // blocks and still clicks. OnPointerUp comes first, then the click, then OnEndDrag.
    if (released && p.down) {
        PointerHandler* press = p.press.Get();
        if (press) press->OnPointerUp(e);
        // The handlers may have changed the interface: look again.
        if (press && !canceled && p.eligibleForClick &&
            FindHandler(ui->Raycast(position), Want::PRESS) == press)
            press->OnPointerClick(e);
        if (PointerHandler* drag = p.drag.Get(); drag && p.dragging) drag->OnEndDrag(e);
        p.down = p.dragging = p.eligibleForClick = false;
        p.press.Set(nullptr);
        p.drag.Set(nullptr);
        if (isTouch) SetHover(p, nullptr, e);  // a lifted finger is over nothing
    }
}

void EventSystem::Update() {
    if (!ui || ui->CurrentEventSystem() != this) return;
    const InputState& in = GetRuntime().input;
    // Fingers still unmarked after the loop below were not reported this frame.
    for (Pointer& p : touches) p.seen = false;
    for (const Touch& t : in.touches) {
        Pointer& p = TouchPointer(t.fingerId);
        p.seen = true;
        bool ended = t.phase == TouchPhase::ENDED || t.phase == TouchPhase::CANCELED;
        Process(p, t.position, t.phase == TouchPhase::BEGAN, ended, t.phase == TouchPhase::CANCELED, true);
        if (ui->CurrentEventSystem() != this) return;  // a listener switched us off
    }
    // A finger that vanished without an end phase counts as lifted where it was last seen.
    for (Pointer& p : touches) {
        if (!p.seen && p.down) Process(p, p.position, false, true, false, true);
        if (ui->CurrentEventSystem() != this) return;
    }
    // Also drops fingers that ended this frame, since Process has cleared their `down`.
    std::erase_if(touches, [](const Pointer& p) { return !p.seen || !p.down; });

    if (!in.touches.empty()) {
        // The mouse acts as a finger while it is pressed; the finger does the work.
        if (mouse.down || mouse.hover.Get()) Cancel(mouse);
        // Wheel and keys are not read either while touches are reported.
        return;
    }
    bool pressed = in.buttonPressed[0];
    // A button that is no longer held counts as released even without a release event, so the
    // mouse cannot stay pressed.
    bool released = in.buttonReleased[0] || (mouse.down && !in.buttonHeld[0] && !pressed);
    Process(mouse, in.pointerPosition, pressed, released, false, false);
    if (ui->CurrentEventSystem() != this) return;
    if (in.wheel.x != 0 || in.wheel.y != 0) {
        // A fresh raycast, as the handlers called by Process may have changed what lies under the
        // pointer.
        if (PointerHandler* h = FindHandler(ui->Raycast(in.pointerPosition), Want::SCROLL)) {
            UiPointerEvent e;
            e.position = e.pressPosition = in.pointerPosition;
            e.scale = ui->ScaleFactor();
            e.wheel = in.wheel;
            h->OnScroll(e);
        }
    }
    // A text field with the focus takes the keys.
    if (!selected.Get()) Navigate(in);
}

}  // namespace zd

/*
 * Draws the canvases and finds what a pointer hits by walking the same object trees in opposite
 * directions: Emit goes back to front, Raycast front to back. Both walks hand the parent's frame,
 * the inherited group state and the parent's ScrollRect down as arguments, so what is drawn and
 * what is hit agree on placement and clipping. Each object's interface components come from an
 * index kept by Register and Unregister, with a scan of the object as the fallback. Grids are laid
 * out in the draw pass just before drawing; Raycast does no layout and uses the rectangles as they
 * stand.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/DrawList.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ImmediateLabel.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"

namespace zd {
namespace {

// Looks at the object's own state only. The walks stop at the first object that fails, which hides
// everything below it too.
bool Visitable(const GameObject& o) {
    return o.ActiveSelf() && !o.IsDestroyed() && !o.IsDestroyPending();
}

// A canvas drawn and hit on its own: not inside another, and not on its way out (an object
// marked for destruction leaves the interface at once).
bool DrawnCanvas(const Canvas& c) {
    // The walks start at the canvas and never see the objects above it, so a dying ancestor has to
    // be found here.
    for (const GameObject* o = c.GetGameObject(); o; o = o->Parent())
        if (o->IsDestroyPending()) return false;
    return c.IsRootCanvas();
}

}  // namespace

UiSystem* UiSystem::live = nullptr;

UiSystem::UiSystem(Runtime& runtime) : runtime(runtime) {
    canvases.reserve(8);
    ordered.reserve(8);
    live = this;
}

UiSystem::~UiSystem() {
    // A system built later may already have taken `live` over; only its own entry is cleared.
    if (live == this) live = nullptr;
}

UiSystem& UiSystem::Of(Runtime& runtime) {
    if (UiSystem* ui = runtime.GetService<UiSystem>()) return *ui;
    auto ui = std::make_shared<UiSystem>(runtime);
    UiSystem* raw = ui.get();
    runtime.SetService<UiSystem>(std::move(ui));
    // The pass captures a plain pointer, so it relies on the runtime keeping the service for as
    // long as the pass can run.
    runtime.SetDrawPass("interface", kDrawOrder, [raw](Runtime&, DrawList& out) { raw->Emit(out); });
    return *raw;
}

// With several runtimes only one matches `live`; the others take the service lookup. The result is
// null when the runtime has no interface yet.
UiSystem* UiSystem::Find(const Runtime& runtime) {
    if (live && &live->runtime == &runtime) return live;
    return runtime.GetService<UiSystem>();
}

void UiSystem::AddCanvas(Canvas* canvas) {
    if (std::find(canvases.begin(), canvases.end(), canvas) == canvases.end()) canvases.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    std::erase(canvases, canvas);
    // `ordered` keeps its pointers until the next sort, so the canvas has to leave both lists.
    std::erase(ordered, canvas);
}

void UiSystem::AddImmediateLabel(ImmediateLabel* label) {
    if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
}

void UiSystem::RemoveImmediateLabel(ImmediateLabel* label) {
    std::erase(labels, label);
}

float UiSystem::ScaleFactor() const {
    return Canvas::ScaleFactor(runtime.screenWidth, runtime.screenHeight);
}

Vector2 UiSystem::CanvasSize() const {
    return Canvas::CanvasSize(runtime.screenWidth, runtime.screenHeight);
}

// Only a strictly greater order moves a canvas back, so equal orders stay as they were enabled: 2,
// 0, 2, 1 becomes 0, 1, 2, 2 with the first 2 still ahead. Raycast reads the list from its end, so
// the canvas drawn last is also the first one tested.
void UiSystem::SortCanvases() {
    ordered.assign(canvases.begin(), canvases.end());
    // Insertion sort: stable, in place, and the list is short.
    for (size_t i = 1; i < ordered.size(); ++i) {
        Canvas* c = ordered[i];
        size_t j = i;
        while (j > 0 && ordered[j - 1]->sortingOrder > c->sortingOrder) {
            ordered[j] = ordered[j - 1];
            --j;
        }
        ordered[j] = c;
    }
}

// The casts are unchecked: a component must report the role of the class it really is. The first
// component of a role keeps its slot and later ones are ignored.
void UiSystem::Add(Parts& p, UiBehaviour* u) {
    switch (u->UiRole()) {
        case UiBehaviour::Role::RECT_TRANSFORM:
            if (!p.rect) p.rect = static_cast<RectTransform*>(u);
            break;
        case UiBehaviour::Role::CANVAS:
            if (!p.canvas) p.canvas = static_cast<Canvas*>(u);
            break;
        case UiBehaviour::Role::CANVAS_GROUP:
            if (!p.group) p.group = static_cast<CanvasGroup*>(u);
            break;
        case UiBehaviour::Role::GRAPHIC:
            if (!p.graphic) p.graphic = static_cast<Graphic*>(u);
            break;
        case UiBehaviour::Role::SCROLL_RECT:
            if (!p.scroll) p.scroll = static_cast<ScrollRect*>(u);
            break;
        case UiBehaviour::Role::LAYOUT:
            if (!p.layout) p.layout = static_cast<GridLayoutGroup*>(u);
            break;
        case UiBehaviour::Role::RECT_MASK:
            if (!p.mask) p.mask = static_cast<RectMask2D*>(u);
            break;
        case UiBehaviour::Role::OTHER:
            break;
    }
}

// `leaving` is passed over because a component that is unregistering can still be in the object's
// list.
UiSystem::Parts UiSystem::Scan(const GameObject& object, bool indexedOnly, const UiBehaviour* leaving) {
    Parts p;
    for (const auto& c : object.Components()) {
        if (c->IsDestroyed() || c.get() == leaving) continue;
        auto* u = dynamic_cast<UiBehaviour*>(c.get());
        if (u && (!indexedOnly || u->indexed)) Add(p, u);
    }
    return p;
}

// Works on a copy, so the index goes on holding disabled components and nothing has to be updated
// when one is switched on again. The first of each role was chosen before this check, so an
// enabled second graphic does not stand in for a disabled first one. `rect` is left alone, since
// without it the element and its children would be placed in the wrong frame.
UiSystem::Parts UiSystem::OnlyEnabled(Parts p) {
    auto keep = [](auto*& c) {
        if (c && !c->IsEnabled()) c = nullptr;
    };
    keep(p.canvas);
    keep(p.group);
    keep(p.graphic);
    keep(p.scroll);
    keep(p.layout);
    keep(p.mask);
    return p;
}

UiSystem::Parts UiSystem::AllPartsOf(const GameObject& object) {
    if (const UiSystem* ui = Find(object.GetRuntime())) {
        auto it = ui->index.find(&object);
        if (it != ui->index.end()) return it->second;
    }
    // Not indexed: no interface component of it is awake yet (a template still being built).
    return Scan(object);
}

UiSystem::Parts UiSystem::PartsOf(const GameObject& object) {
    return OnlyEnabled(AllPartsOf(object));
}

namespace {
template <class T>
T* IfEnabled(T* c) {
    return c && c->IsEnabled() ? c : nullptr;
}
}  // namespace

Canvas* UiSystem::CanvasOf(const GameObject& object) {
    return IfEnabled(AllPartsOf(object).canvas);
}
CanvasGroup* UiSystem::GroupOf(const GameObject& object) {
    return IfEnabled(AllPartsOf(object).group);
}
Graphic* UiSystem::GraphicOf(const GameObject& object) {
    return IfEnabled(AllPartsOf(object).graphic);
}

void UiSystem::Register(UiBehaviour* component) {
    // Only awake components go in: they are the ones that tell when they go.
    component->indexed = true;
    Add(index[component->GetGameObject()], component);
}

void UiSystem::Unregister(UiBehaviour* component) {
    component->indexed = false;
    const GameObject* o = component->GetGameObject();
    auto it = index.find(o);
    if (it == index.end()) return;
    // The entry is rebuilt instead of clearing one slot, because another component of the same
    // role may be waiting behind it: when the first of two graphics goes, the second takes over.
    Parts p = Scan(*o, true, component);
    // An empty entry must go, or its key could outlive the object and answer for a new one at the
    // same address.
    if (!p.rect && !p.canvas && !p.group && !p.graphic && !p.scroll && !p.layout && !p.mask)
        index.erase(it);
    else
        it->second = p;
}

// A scroll view clips by itself when it has no separate viewport. Otherwise the viewport object
// does it, recognised through `parentScroll`. The walks pass only the direct parent's ScrollRect,
// so a viewport must be an immediate child of its scroll view to be found.
bool UiSystem::Clips(const Parts& parts, const ScrollRect* parentScroll) {
    if (parts.mask) return true;
    if (parts.scroll && (!parts.scroll->viewport || parts.scroll->viewport == parts.rect)) return true;
    return parentScroll && parts.rect && parentScroll->viewport == parts.rect;
}

void UiSystem::RebuildLayout(GameObject& root) {
    if (!Visitable(root)) return;
    // This comes before the descent, so an inner grid is laid out after the outer one has placed
    // it.
    if (GridLayoutGroup* layout = IfEnabled(AllPartsOf(root).layout)) layout->ApplyLayout();
    for (GameObject* child : root.Children()) RebuildLayout(*child);
}

void UiSystem::RebuildLayouts() {
    for (Canvas* c : canvases)
        if (DrawnCanvas(*c)) RebuildLayout(*c->GetGameObject());
}

void UiSystem::Emit(DrawList& out) {
    SortCanvases();
    const float s = ScaleFactor();
    const Vector2 size = CanvasSize();
    context.out = &out;
    context.scale = s;
    context.screenHeight = static_cast<float>(runtime.screenHeight);
    const Rect screen{0, 0, static_cast<float>(runtime.screenWidth),
                      static_cast<float>(runtime.screenHeight)};
    for (Canvas* c : ordered) {
        if (!DrawnCanvas(*c)) continue;
        GameObject& o = *c->GetGameObject();
        RebuildLayout(o);
        // Each canvas starts again from the whole window, in window pixels.
        context.clip = screen;
        // With `root` set, the canvas object's own RectTransform is not applied; its frame is the
        // full canvas.
        VisitDraw(o, RectTransform::RootFrame(size), 1.0f, nullptr, true);
    }
    context.clip = screen;
    for (ImmediateLabel* l : labels) l->Emit(context);
    // The list belongs to the caller, so the pointer is not kept beyond this call.
    context.out = nullptr;
}

void UiSystem::VisitDraw(GameObject& o, const RectTransform::Frame& parentFrame, float alpha,
                         const ScrollRect* parentScroll, bool root) {
    Parts p = PartsOf(o);
    RectTransform::Frame frame = parentFrame;
    if (!root && p.rect) frame = p.rect->ChildFrame(parentFrame);
    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25, while a group that ignores its parents
    // draws at its own 0.5.
    if (p.group) alpha = p.group->ignoreParentGroups ? p.group->alpha : alpha * p.group->alpha;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha <= 0) return;  // nothing below can show
    // Drawn before the clip is narrowed, so an element's own graphic is bound only by the clips
    // above it.
    if (p.graphic) p.graphic->Emit(context, frame, alpha);
    const bool clips = Clips(p, parentScroll);
    const Rect saved = context.clip;
    if (clips) {
        // Frames are in canvas units and clips in window pixels, hence the conversion.
        // Intersecting with the saved clip keeps a nested mask from showing more than its parent
        // does.
        context.clip = UiDrawContext::Intersect(saved, context.ToWindow(frame.CanvasRect()));
        // Nothing has been pushed yet, so this exit restores the clip without a pop. Pushes and
        // pops must stay paired.
        if (context.clip.width <= 0 || context.clip.height <= 0) {
            context.clip = saved;
            return;
        }
        context.out->PushClip(context.clip);
    }
    for (size_t i = 0; i < o.Children().size(); ++i) {
        GameObject* child = o.Children()[i];
        if (Visitable(*child)) VisitDraw(*child, frame, alpha, p.scroll, false);
    }
    if (clips) {
        context.out->PopClip();
        context.clip = saved;
    }
}

GameObject* UiSystem::Raycast(Vector2 screenPoint) {
    // Sorted again here, as a canvas may have been added or its order changed since the last draw.
    SortCanvases();
    const float s = ScaleFactor();
    const Vector2 size = CanvasSize();
    // The walk compares in canvas units: at a scale of 1.5 the pixel (300, 150) is the point (200,
    // 100).
    const Vector2 point = screenPoint / s;
    for (size_t i = ordered.size(); i-- > 0;) {
        Canvas* c = ordered[i];
        if (!DrawnCanvas(*c)) continue;
        if (GameObject* hit =
                VisitHit(*c->GetGameObject(), RectTransform::RootFrame(size), point, false, nullptr, true))
            return hit;
    }
    return nullptr;
}

// Alpha plays no part here; a faded element takes hits unless a group stops them.
GameObject* UiSystem::VisitHit(GameObject& o, const RectTransform::Frame& parentFrame, Vector2 point,
                               bool blocked, const ScrollRect* parentScroll, bool root) {
    Parts p = PartsOf(o);
    RectTransform::Frame frame = parentFrame;
    if (!root && p.rect) frame = p.rect->ChildFrame(parentFrame);
    // Blocking is inherited, but a group that ignores its parents decides afresh: inside a blocked
    // group, one with `blocksRaycasts` set makes its children hittable again. That is why a
    // blocked branch is still searched to the end.
    if (p.group)
        blocked =
            p.group->ignoreParentGroups ? !p.group->blocksRaycasts : blocked || !p.group->blocksRaycasts;
    const Rect r = frame.CanvasRect();
    // A point outside a clipping element misses its whole branch. Without clipping the children
    // are still tried, as they may reach beyond their parent's rectangle.
    if (Clips(p, parentScroll) && !r.Contains(point)) return nullptr;
    // Later children are drawn on top, and children on top of their parent.
    for (size_t i = o.Children().size(); i-- > 0;) {
        GameObject* child = o.Children()[i];
        if (!Visitable(*child)) continue;
        if (GameObject* hit = VisitHit(*child, frame, point, blocked, p.scroll, false)) return hit;
    }
    if (!blocked && p.graphic && p.graphic->raycastTarget && r.Contains(point)) return &o;
    return nullptr;
}

}  // namespace zd

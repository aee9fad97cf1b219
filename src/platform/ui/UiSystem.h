#pragma once
#include <unordered_map>
#include <vector>

#include "platform/Vector2.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawContext.h"

namespace zd {

class Canvas;
class CanvasGroup;
class DrawList;
class EventSystem;
class GameObject;
class Graphic;
class GridLayoutGroup;
class ImmediateLabel;
class Runtime;
class RectMask2D;
class ScrollRect;
class UiBehaviour;

// The interface of one runtime (a service): the enabled canvases and immediate labels, the
// "interface" draw pass, layout, and the pointer hit test. Canvases, labels and event
// systems register themselves; game code rarely needs it directly.
class UiSystem {
  public:
    static constexpr int kDrawOrder = 100;

    explicit UiSystem(Runtime& runtime);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The runtime's interface, made (and its draw pass registered) on first use.
    static UiSystem& Of(Runtime& runtime);
    static UiSystem* Find(const Runtime& runtime);

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddImmediateLabel(ImmediateLabel* label);
    void RemoveImmediateLabel(ImmediateLabel* label);
    // The event system that routes the pointers (the last one enabled).
    EventSystem* CurrentEventSystem() const { return eventSystem; }
    void SetCurrentEventSystem(EventSystem* value) { eventSystem = value; }

    float ScaleFactor() const;
    Vector2 CanvasSize() const;

    // Adds the interface's commands: the root canvases by sorting order, then the immediate
    // labels.
    void Emit(DrawList& out);
    // The topmost element that takes pointer hits under a screen point (pixels, origin
    // bottom-left), or null.
    GameObject* Raycast(Vector2 screenPoint);
    // Lays out the grids of every canvas (the draw pass does this every frame).
    void RebuildLayouts();
    // Lays out the grids under `root`, outer grids first.
    static void RebuildLayout(GameObject& root);

    // The interface components of one object (the first of each role).
    struct Parts {
        RectTransform* rect = nullptr;
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        Graphic* graphic = nullptr;
        ScrollRect* scroll = nullptr;
        GridLayoutGroup* layout = nullptr;
        RectMask2D* mask = nullptr;
    };
    // The object's enabled parts (a RectTransform counts even when disabled). Answered from
    // the index of awake components; objects it does not know are looked through.
    static Parts PartsOf(const GameObject& object);
    // All parts, enabled or not (cheaper when only some are needed).
    static Parts AllPartsOf(const GameObject& object);
    static RectTransform* RectOf(const GameObject& object) { return AllPartsOf(object).rect; }
    static Canvas* CanvasOf(const GameObject& object);
    static CanvasGroup* GroupOf(const GameObject& object);
    static Graphic* GraphicOf(const GameObject& object);
    // Called by UiBehaviour as components wake and go.
    void Register(UiBehaviour* component);
    void Unregister(UiBehaviour* component);
    // Whether the object clips its children: a mask, or a scroll view's viewport.
    static bool Clips(const Parts& parts, const ScrollRect* parentScroll);

  private:
    // With `indexedOnly`, only the components in the index (awake, not leaving).
    static Parts Scan(const GameObject& object, bool indexedOnly = false,
                      const UiBehaviour* leaving = nullptr);
    static void Add(Parts& parts, UiBehaviour* component);
    static Parts OnlyEnabled(Parts parts);
    void SortCanvases();
    void VisitDraw(GameObject& o, const RectTransform::Frame& parentFrame, float alpha,
                   const ScrollRect* parentScroll, bool root);
    GameObject* VisitHit(GameObject& o, const RectTransform::Frame& parentFrame, Vector2 point, bool blocked,
                         const ScrollRect* parentScroll, bool root);

    Runtime& runtime;
    std::vector<Canvas*> canvases;  // in the order they were enabled
    std::vector<Canvas*> ordered;   // by sorting order, rebuilt as needed
    std::vector<ImmediateLabel*> labels;
    EventSystem* eventSystem = nullptr;
    UiDrawContext context;
    std::unordered_map<const GameObject*, Parts> index;
    // The interface of the live runtime: asked for on every object of every walk, so kept
    // at hand rather than looked up among the services.
    static UiSystem* live;
};

}  // namespace zd

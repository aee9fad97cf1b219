#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/CoroutineScheduler.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/IAdvancer.h"
#include "platform/IBackend.h"
#include "platform/IInputSource.h"
#include "platform/InputState.h"
#include "platform/Template.h"
#include "platform/TimeState.h"

namespace zd {

class DrawList;
using SceneBuilder = std::function<void(Runtime&)>;
using DrawPass = std::function<void(Runtime&, DrawList&)>;

// The game runtime: owns every scene object, the scenes, the clocks, the timed routines, this
// frame's input and the services. One runtime exists at a time; game code reaches it through
// Runtime::Current() (or the facades Time, Input, SceneManager).
//
// One frame (Step), in order: apply a pending scene load; advance the clocks; run the due fixed
// steps (FixedUpdate, then routines waiting for a fixed step); read input; Start for components
// not yet started; Update; resume routines waiting for the next frame, for seconds or for a
// condition; advance animations, tweens and particles; draw; resume routines waiting for the end
// of the frame; destroy what was marked for the end of the frame.
class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    // --- objects
    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Builds a copy of the template under `parent` (at the top of the hierarchy when null);
    // its components are awake and enabled when this returns. Null template: logged, null.
    GameObject* Instantiate(const Template& recipe, GameObject* parent = nullptr);
    GameObject* Instantiate(const TemplatePtr& recipe, GameObject* parent = nullptr);
    void RegisterTemplate(TemplatePtr recipe);
    const TemplatePtr* FindTemplate(std::string_view name) const;
    // A registered template by name; an unknown name is logged and gives null.
    GameObject* Instantiate(std::string_view templateName, GameObject* parent = nullptr);

    void DestroyImmediate(GameObject* object);
    // Destroys at the end of the current frame.
    void Destroy(GameObject* object);
    void DestroyComponent(Component* component);
    // Keeps a root object (and its tree) across scene loads.
    void DontDestroyOnLoad(GameObject* object);

    // The first object (in creation order) with this name, or along the path "A/B/C" (A by
    // name, then children by name). Inactive objects are found too.
    GameObject* Find(std::string_view nameOrPath) const;
    const std::vector<GameObject*>& RootObjects() const { return roots; }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    size_t ObjectCount() const;

    // --- scenes
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Takes effect at the start of the next frame. An unknown name is logged and refused.
    bool LoadScene(std::string_view name);
    const std::string& ActiveSceneName() const { return activeScene; }
    // Raised after a loaded scene's objects are awake and enabled, before their Start.
    Event<const std::string&> sceneLoaded;

    // --- frame
    void Step(float realDeltaTime);
    TimeState time;
    CoroutineScheduler& Scheduler() { return scheduler; }
    InputState input;
    void SetBackend(IBackend* value) { backend = value; }
    IBackend* Backend() const { return backend; }
    // Adds its input to every frame's after the backend's (null: none); it stays the caller's.
    void SetInputSource(IInputSource* value) { inputSource = value; }
    void AddAdvancer(IAdvancer* advancer);
    void RemoveAdvancer(IAdvancer* advancer);
    // Answers whether the pointer (or finger) is over an interface element; set by the UI.
    std::function<bool(int fingerId)> pointerOverInterface;
    // Answers whether the interface takes the whole screen (a popup or an overlay); set by the UI.
    std::function<bool()> interfaceTakesScreen;
    // Set while a text field has the focus: the backend then delivers typed text (and shows
    // the phone's keyboard).
    bool textInputWanted = false;
    // Draw passes fill the frame's draw list in ascending order (the world, then the
    // interface). Setting a pass under an existing key replaces it.
    void SetDrawPass(const std::string& key, int order, DrawPass pass);
    void BuildDrawList(DrawList& out);
    int screenWidth = 576;
    int screenHeight = 1024;
    // Asks the platform to end the game after the current frame (the back key in the main
    // menu); a platform whose app cannot end itself ignores it.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    // Raised by the backend once the screen's pixel size has stopped changing after a change (a
    // window resized on the desktop, a phone turned), with the new size: art made at the old
    // pixel size can be made again, once rather than at every step of a drag.
    Event<int, int> screenSizeSettled;

    // --- services (key-value store, files, audio, ads, ...), by type
    template <class T>
    void SetService(std::shared_ptr<T> service) {
        services[std::type_index(typeid(T))] = std::move(service);
    }
    template <class T>
    T* GetService() const {
        auto it = services.find(std::type_index(typeid(T)));
        return it == services.end() ? nullptr : static_cast<T*>(it->second.get());
    }

  private:
    friend class GameObject;
    friend class Component;
    void RegisterComponent(Component* c);
    void ComponentBecameActive(Component* c);
    void ComponentBecameInactive(Component* c);
    void RunAwake(Component* c);
    void OpenAwakeBatch();
    void CloseAwakeBatch();
    void RootsChanged(GameObject* object, GameObject* oldParent);
    void ApplyPendingScene();
    void DestroyMarked();
    void CompactLists();

    std::vector<std::unique_ptr<GameObject>> objects;  // creation order
    std::vector<GameObject*> roots;
    // Creation order, for Start/Update. Each slot remembers whether its component's Update and
    // FixedUpdate are the empty defaults (found on the first call): most components have none,
    // and a frame then does not touch them at all.
    struct Slot {
        Component* c;
        bool update = true, fixedUpdate = true;
    };
    std::vector<Slot> componentsInOrder;
    size_t unstarted = 0;  // components not yet started (may count destroyed ones until compacted)
    std::vector<std::vector<Component*>> awakeBatches;
    std::vector<GameObject*> pendingDestroy;
    std::vector<IAdvancer*> advancers;
    struct DrawPassEntry {
        std::string key;
        int order;
        DrawPass pass;
    };
    std::vector<DrawPassEntry> drawPasses;
    std::map<std::string, TemplatePtr, std::less<>> templates;
    std::map<std::string, SceneBuilder, std::less<>> scenes;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services;
    std::string activeScene;
    std::string pendingScene;
    bool hasPendingScene = false;
    bool needsCompact = false;
    bool quitRequested = false;
    IBackend* backend = nullptr;
    IInputSource* inputSource = nullptr;
    CoroutineScheduler scheduler{time};
};

template <class T>
T* Runtime::FindObjectOfType(bool includeInactive) const {
    for (const auto& o : objects) {
        if (o->IsDestroyed() || (!includeInactive && !o->ActiveInHierarchy())) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects) {
        if (o->IsDestroyed() || (!includeInactive && !o->ActiveInHierarchy())) continue;
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace zd

#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Coroutine.h"

namespace zd {

class GameObject;
class Transform;
class Runtime;

// Behaviour attached to one object. The runtime calls, when overridden:
//   Awake()      once, when the object is first active in the scene (for a template copy or a
//                scene build: after the whole tree was built, in creation order);
//   OnEnable()   after Awake and whenever the component becomes active and enabled again;
//   Start()      once, before the first Update;
//   Update()     every frame while active and enabled;
//   FixedUpdate() at every fixed physics step while active and enabled;
//   OnDisable()  when it stops being active and enabled (deactivation, disable, destruction);
//   OnDestroy()  when it is destroyed (only if Awake ran).
// Routines started on a component end when it is destroyed or its object is deactivated.
class Component {
  public:
    Component() : creationIndex(++creationCounter) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* GetGameObject() const { return gameObject; }
    Transform& GetTransform() const;
    Runtime& GetRuntime() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed; }
    // Rises with every component made in the process: a stable tie-break (drawing order).
    uint64_t CreationIndex() const { return creationIndex; }

    template <class T>
    T* GetComponent() const;

    // What the scene renderer draws of it, known without a type test (it looks at every
    // component every frame).
    enum class DrawKind : uint8_t { NONE, SPRITE, PARTICLES };
    DrawKind GetDrawKind() const { return drawKind; }

    // An event placed in an animation clip calls the function of this name on every component
    // of the animated object; a component that has it answers true.
    virtual bool ReceiveAnimationEvent(std::string_view function) {
        (void)function;
        return false;
    }

    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle routine);
    void StopAllCoroutines();

  protected:
    explicit Component(DrawKind kind) : Component() { drawKind = kind; }
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    // Overridden by components that have per-frame work. The defaults tell the runtime they
    // are empty, so it stops calling them; they are private so that no override can call them
    // (it would be taken for having none).
    virtual void Update() { emptyDefaultRan = this; }
    virtual void FixedUpdate() { emptyDefaultRan = this; }

    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool enableNotified = false;  // OnEnable ran without a matching OnDisable
    bool started = false;
    bool destroyed = false;
    bool awakeQueued = false;
    DrawKind drawKind = DrawKind::NONE;
    uint64_t creationIndex;
    inline static uint64_t creationCounter = 0;
    inline static thread_local const Component* emptyDefaultRan = nullptr;
};

}  // namespace zd

#include "platform/GameObject.h"

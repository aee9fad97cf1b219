#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace zd {

class Runtime;

// A scene object: a name, an active flag, a parent with ordered children, a transform and
// components. Objects are made and destroyed through the Runtime.
class GameObject {
  public:
    GameObject(Runtime& runtime, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    Transform transform{this};

    bool ActiveSelf() const { return activeSelf; }
    // Active only if it and all its parents are active.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    GameObject* Parent() const { return parent; }
    // Keeps the world position unless told otherwise.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    const std::vector<GameObject*>& Children() const { return children; }
    size_t ChildCount() const { return children.size(); }
    GameObject* GetChild(size_t index) const { return index < children.size() ? children[index] : nullptr; }
    // A descendant by name path relative to this object ("Score/Value"); null if none.
    GameObject* Find(std::string_view path) const;
    // The first descendant (depth first) with this name.
    GameObject* FindDescendant(std::string_view childName) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    Runtime& GetRuntime() const { return runtime; }
    bool IsPersistent() const { return persistent; }
    bool IsDestroyed() const { return destroyed; }
    // Marked by Destroy and still present until the end of the frame.
    bool IsDestroyPending() const { return destroyQueued && !destroyed; }

  private:
    friend class Runtime;
    void AttachComponent(std::unique_ptr<Component> component);
    void RefreshActive();
    void CollectSubtree(std::vector<GameObject*>& out);

    Runtime& runtime;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool persistent = false;
    bool destroyed = false;
    bool destroyQueued = false;
    GameObject* parent = nullptr;
    std::vector<GameObject*> children;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components) {
        if (c->IsDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components) {
        if (c->IsDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject ? gameObject->GetComponent<T>() : nullptr;
}

}  // namespace zd

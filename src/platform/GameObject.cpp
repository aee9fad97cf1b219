/*
 * Keeps the object tree and the cached activeInHierarchy flag in step, and tells the Runtime when
 * components become active or inactive. SetActive and SetParent both end in RefreshActive, which
 * recomputes the flag from the object's own flag and its parent's, then carries a change down to
 * the children. Parent and child pointers do not own anything, while components are owned by their
 * object.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Runtime.h"

namespace zd {

GameObject::GameObject(Runtime& runtime, std::string name) : name(std::move(name)), runtime(runtime) {}

GameObject::~GameObject() = default;

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Set before the Runtime sees the component, so callbacks can already reach their object. The
    // raw pointer stays valid after the move, since only ownership changes hands.
    c->gameObject = this;
    components.push_back(std::move(component));
    runtime.RegisterComponent(c);
    if (activeInHierarchy && !destroyed) runtime.ComponentBecameActive(c);
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value || destroyed) return;
    activeSelf = value;
    RefreshActive();
}

void GameObject::RefreshActive() {
    bool want = activeSelf && (!parent || parent->activeInHierarchy);
    // An unchanged result ends the walk: children depend on this flag alone, so theirs cannot have
    // changed either.
    if (want == activeInHierarchy) return;
    activeInHierarchy = want;
    // Index loops: handlers may add components or children.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (want)
            runtime.ComponentBecameActive(c);
        else
            runtime.ComponentBecameInactive(c);
        // The nested call has already notified the components and children of the newer state;
        // going on would send them the outdated one.
        if (activeInHierarchy != want) return;  // a handler flipped us back
    }
    for (size_t i = 0; i < children.size(); ++i) children[i]->RefreshActive();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent || newParent == this || destroyed) return;
    for (GameObject* p = newParent; p; p = p->parent)
        if (p == this) return;  // would make a cycle
    // Read before relinking, while the transform still stands under the old parent.
    Vector3 worldPos = transform.Position();
    float worldRot = transform.Rotation();
    Vector3 worldScale = transform.LossyScale();
    GameObject* old = parent;
    if (old) std::erase(old->children, this);
    parent = newParent;
    if (parent) parent->children.push_back(this);
    runtime.RootsChanged(this, old);
    if (worldPositionStays) {
        transform.SetPosition(worldPos);
        transform.SetRotation(worldRot);
        // World scale 6 under a parent scale of 2 gives local scale 3. A zero parent scale cannot
        // be divided by, so the world value is kept.
        Vector3 ps = parent ? parent->transform.LossyScale() : Vector3::One();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        transform.localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // The new parent may differ from the old one in being active.
    RefreshActive();
}

// Takes one name per round and commits to the first live child that matches; a later sibling of
// the same name is not tried if the rest of the path fails. An empty path never leaves this object
// and gives null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* child : current->children) {
            if (!child->destroyed && child->name == part) {
                next = child;
                break;
            }
        }
        current = next;
        // "Score/Value" leaves "Value" for the next round. Without a slash the path becomes empty
        // and the loop ends.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current == this ? nullptr : current);
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child beats a direct second child. Destroyed children are skipped along with everything below
// them.
GameObject* GameObject::FindDescendant(std::string_view childName) const {
    for (GameObject* child : children) {
        if (child->destroyed) continue;
        if (child->name == childName) return child;
        if (GameObject* found = child->FindDescendant(childName)) return found;
    }
    return nullptr;
}

// Appends without clearing, each parent before its children, destroyed objects included.
void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (GameObject* child : children) child->CollectSubtree(out);
}

}  // namespace zd

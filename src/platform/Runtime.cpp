/*
 * Runs the life cycle of objects and components, and the frame loop. A component passes through
 * ComponentBecameActive, which gives it Awake and OnEnable, or queues it while an awake batch is
 * open; Step then calls Start, Update and FixedUpdate on enabled ones. Destroying only marks
 * things and unhooks them from the hierarchy. CompactLists frees them at the end of the frame, so
 * pointers and indexes in use during a step stay valid. Scene loads are likewise noted first and
 * applied when the next Step begins.
 */
#include "platform/Runtime.h"

#include <algorithm>
#include <cassert>

#include "platform/DrawList.h"
#include "platform/Log.h"

namespace zd {
namespace {
Runtime* current = nullptr;
}

Runtime::Runtime() {
    assert(!current && "only one runtime at a time");
    current = this;
    input.touches.reserve(10);
}

Runtime::~Runtime() {
    // Tear down like a scene unload so that OnDisable/OnDestroy run while everything exists.
    std::vector<GameObject*> rootsCopy = roots;
    // DestroyImmediate erases the object from `roots`, so the loop walks a copy.
    for (GameObject* r : rootsCopy) DestroyImmediate(r);
    // These slots hold bare pointers to components that the objects own, so they go before the
    // objects.
    componentsInOrder.clear();
    unstarted = 0;
    objects.clear();
    if (current == this) current = nullptr;
}

Runtime& Runtime::Current() {
    assert(current && "no runtime");
    return *current;
}

Runtime* Runtime::CurrentOrNull() {
    return current;
}

GameObject* Runtime::CreateGameObject(std::string name, GameObject* parent) {
    objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* o = objects.back().get();
    roots.push_back(o);
    if (parent) o->SetParent(parent, false);
    return o;
}

// While the batch is open, components that become active are only queued. The builder can thus
// finish the whole tree before the first Awake runs.
GameObject* Runtime::Instantiate(const Template& recipe, GameObject* parent) {
    OpenAwakeBatch();
    GameObject* root = CreateGameObject(recipe.name, parent);
    if (recipe.build) recipe.build(*root);
    CloseAwakeBatch();
    return root;
}

GameObject* Runtime::Instantiate(const TemplatePtr& recipe, GameObject* parent) {
    if (!recipe) {
        WiringError("Cannot create a copy of a missing template.");
        return nullptr;
    }
    return Instantiate(*recipe, parent);
}

void Runtime::RegisterTemplate(TemplatePtr recipe) {
    if (!recipe) return;
    std::string key = recipe->name;
    // A template registered under a name already in use replaces the earlier one.
    templates[key] = std::move(recipe);
}

const TemplatePtr* Runtime::FindTemplate(std::string_view name) const {
    auto it = templates.find(name);
    return it == templates.end() ? nullptr : &it->second;
}

GameObject* Runtime::Instantiate(std::string_view templateName, GameObject* parent) {
    const TemplatePtr* t = FindTemplate(templateName);
    if (!t) {
        WiringError("There is no template named '" + std::string(templateName) + "'.");
        return nullptr;
    }
    return Instantiate(**t, parent);
}

// Works in two passes, so that each OnDisable runs before this call has destroyed anything in the
// tree. The memory stays until CompactLists, and a second call on the same object does nothing.
void Runtime::DestroyImmediate(GameObject* object) {
    if (!object || object->destroyed) return;
    std::vector<GameObject*> subtree;
    object->CollectSubtree(subtree);
    for (GameObject* o : subtree) {
        for (auto& c : o->components) {
            if (c->enableNotified) {
                // Cleared before the call, so that a handler which leads back here does not get
                // OnDisable twice.
                c->enableNotified = false;
                c->OnDisable();
            }
            scheduler.StopAll(c.get());
        }
    }
    for (GameObject* o : subtree) {
        // An index loop stays valid if OnDestroy adds a component to this list.
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component* c = o->components[i].get();
            if (c->destroyed) continue;
            c->destroyed = true;
            if (c->awoken) c->OnDestroy();
            // Stops again what OnDestroy itself may have started.
            scheduler.StopAll(c);
        }
        o->destroyed = true;
        o->activeInHierarchy = false;
    }
    GameObject* parent = object->parent;
    // Only the top of the subtree is unhooked; the links inside it stay as they are.
    if (parent) {
        std::erase(parent->children, object);
        object->parent = nullptr;
    } else {
        std::erase(roots, object);
    }
    needsCompact = true;
}

void Runtime::Destroy(GameObject* object) {
    if (!object || object->destroyed || object->destroyQueued) return;
    // Keeps the object from being listed twice. It goes on working as usual until DestroyMarked
    // runs late in Step.
    object->destroyQueued = true;
    pendingDestroy.push_back(object);
}

// The component is marked here and freed later, so it may destroy itself from within its own
// Update.
void Runtime::DestroyComponent(Component* c) {
    if (!c || c->destroyed) return;
    if (c->enableNotified) {
        c->enableNotified = false;
        c->OnDisable();
    }
    c->destroyed = true;
    if (c->awoken) c->OnDestroy();
    scheduler.StopAll(c);
    needsCompact = true;
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->parent) {
        WiringError("Only a top-level object can be kept across scene loads: '" + object->name + "'.");
        return;
    }
    std::vector<GameObject*> subtree;
    object->CollectSubtree(subtree);
    // Scene loads test this flag on roots; with the whole tree marked, a child that later becomes
    // a root is kept too.
    for (GameObject* o : subtree) o->persistent = true;
}

GameObject* Runtime::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    // For "A/B/C" this is "A", and "B/C" is then looked up under each object of that name until
    // one has it. Without a slash it is the whole text.
    std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& o : objects) {
        if (o->destroyed || o->name != first) continue;
        if (slash == std::string_view::npos) return o.get();
        if (GameObject* found = o->Find(nameOrPath.substr(slash + 1))) return found;
    }
    return nullptr;
}

size_t Runtime::ObjectCount() const {
    return static_cast<size_t>(
        std::count_if(objects.begin(), objects.end(), [](const auto& o) { return !o->destroyed; }));
}

void Runtime::RegisterScene(std::string name, SceneBuilder builder) {
    scenes[std::move(name)] = std::move(builder);
}

bool Runtime::HasScene(std::string_view name) const {
    return scenes.find(name) != scenes.end();
}

bool Runtime::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        WiringError("Scene '" + std::string(name) + "' couldn't be loaded because it does not exist.");
        return false;
    }
    // Only one request is held: a second one before the next frame replaces the first.
    pendingScene = std::string(name);
    hasPendingScene = true;
    return true;
}

void Runtime::ApplyPendingScene() {
    if (!hasPendingScene) return;
    // Cleared before any handler runs, so a LoadScene called from an OnDestroy, an Awake or
    // sceneLoaded is kept for the next frame.
    hasPendingScene = false;
    std::string name = std::move(pendingScene);
    std::vector<GameObject*> rootsCopy = roots;
    for (GameObject* r : rootsCopy)
        if (!r->persistent) DestroyImmediate(r);
    pendingDestroy.clear();
    activeScene = name;
    auto it = scenes.find(name);
    OpenAwakeBatch();
    if (it != scenes.end() && it->second) it->second(*this);
    CloseAwakeBatch();
    sceneLoaded.Raise(activeScene);
}

void Runtime::RegisterComponent(Component* c) {
    componentsInOrder.push_back({c});
    ++unstarted;
}

void Runtime::RunAwake(Component* c) {
    c->awoken = true;
    c->Awake();
}

// Awake comes once in a component's life, then OnEnable if the component is enabled and its object
// active. With a batch open, a component not yet awake is only queued, once, and CloseAwakeBatch
// calls here again. Awake may destroy the component or switch it off, hence the checks after it.
void Runtime::ComponentBecameActive(Component* c) {
    if (c->destroyed) return;
    if (!c->awoken) {
        if (!awakeBatches.empty()) {
            if (!c->awakeQueued) {
                c->awakeQueued = true;
                awakeBatches.back().push_back(c);
            }
            return;
        }
        RunAwake(c);
        if (c->destroyed) return;
    }
    if (c->enabled && !c->enableNotified && c->gameObject->ActiveInHierarchy()) {
        c->enableNotified = true;
        c->OnEnable();
    }
}

// OnDisable only answers an earlier OnEnable; the component's routines stop in either case.
void Runtime::ComponentBecameInactive(Component* c) {
    if (c->enableNotified) {
        c->enableNotified = false;
        c->OnDisable();
    }
    scheduler.StopAll(c);
}

void Runtime::OpenAwakeBatch() {
    awakeBatches.emplace_back();
}

// Batches nest. When an inner one closes inside an outer one, its components are queued again in
// the outer, so they wake only when the outermost closes.
void Runtime::CloseAwakeBatch() {
    std::vector<Component*> batch = std::move(awakeBatches.back());
    // Removed before the loop, or ComponentBecameActive would put the components back into this
    // same batch.
    awakeBatches.pop_back();
    for (Component* c : batch) {
        c->awakeQueued = false;
        if (c->destroyed || !c->gameObject->ActiveInHierarchy()) continue;
        ComponentBecameActive(c);
    }
}

// Keeps `roots` equal to the objects without a parent; a move from one parent to another changes
// nothing here.
void Runtime::RootsChanged(GameObject* object, GameObject* oldParent) {
    if (!oldParent && object->parent) std::erase(roots, object);
    if (oldParent && !object->parent) roots.push_back(object);
}

void Runtime::AddAdvancer(IAdvancer* advancer) {
    if (advancer && std::find(advancers.begin(), advancers.end(), advancer) == advancers.end())
        advancers.push_back(advancer);
}

void Runtime::RemoveAdvancer(IAdvancer* advancer) {
    for (auto& a : advancers)
        if (a == advancer) {
            // Only emptied, because Step may be walking the list right now; CompactLists takes the
            // nulls out.
            a = nullptr;
            needsCompact = true;
        }
}

void Runtime::SetDrawPass(const std::string& key, int order, DrawPass pass) {
    // An empty pass therefore just removes the key. A replaced pass is added at the end and runs
    // after others of equal order.
    std::erase_if(drawPasses, [&](const DrawPassEntry& e) { return e.key == key; });
    if (!pass) return;
    drawPasses.push_back({key, order, std::move(pass)});
    std::stable_sort(drawPasses.begin(), drawPasses.end(),
                     [](const DrawPassEntry& a, const DrawPassEntry& b) { return a.order < b.order; });
}

void Runtime::BuildDrawList(DrawList& out) {
    out.Clear();
    for (auto& p : drawPasses) p.pass(*this, out);
}

void Runtime::Step(float realDeltaTime) {
    ApplyPendingScene();

    float unscaled = std::max(0.0f, realDeltaTime);
    // A long stall is cut for game time only; realTime and unscaledDeltaTime take its full length.
    float clamped = std::min(unscaled, time.maximumDeltaTime);
    ++time.frameCount;
    time.unscaledDeltaTime = unscaled;
    time.deltaTime = clamped * time.timeScale;
    time.time += time.deltaTime;
    time.realTime += unscaled;

    // Fixed steps catch up with game time; none run while it stands still.
    while (time.fixedTime + time.fixedDeltaTime <= time.time + 1e-9) {
        // With a fixed step of 0.02 and 0.05 of game time gained from zero, the body runs twice
        // and 0.01 is left for later frames. The 1e-9 admits a step that falls short only by
        // rounding.
        time.fixedTime += time.fixedDeltaTime;
        ++time.fixedStepCount;
        time.inFixedStep = true;
        const size_t n = componentsInOrder.size();
        for (size_t i = 0; i < n; ++i) {
            if (!componentsInOrder[i].fixedUpdate) continue;
            Component* c = componentsInOrder[i].c;
            if (c->started && c->enableNotified && !c->destroyed) {
                c->FixedUpdate();
                // A component whose default ran is not called again. The mark is cleared after
                // each call so that it cannot count for another component.
                if (Component::emptyDefaultRan == c) componentsInOrder[i].fixedUpdate = false;
                Component::emptyDefaultRan = nullptr;
            }
        }
        scheduler.RunFixedStep();
        time.inFixedStep = false;
    }

    input.BeginFrame();
    if (backend) backend->PollInput(input);
    if (inputSource) inputSource->AddInput(input);

    // Components created during Start or Update lie beyond this count and wait for the next frame.
    const size_t n = componentsInOrder.size();
    // All due Starts run before the first Update. A disabled component that has not started keeps
    // the count above zero, and the list is then walked to its end.
    for (size_t i = 0; i < n && unstarted > 0; ++i) {
        Component* c = componentsInOrder[i].c;
        if (!c->started && c->enableNotified && !c->destroyed) {
            c->started = true;
            --unstarted;
            c->Start();
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (!componentsInOrder[i].update) continue;
        Component* c = componentsInOrder[i].c;
        // Asked again for each component, since a Start or an earlier Update may have disabled or
        // destroyed it.
        if (c->started && c->enableNotified && !c->destroyed) {
            c->Update();
            if (Component::emptyDefaultRan == c) componentsInOrder[i].update = false;
            Component::emptyDefaultRan = nullptr;
        }
    }

    scheduler.RunAfterUpdate();

    // The size is read anew each turn, so an advancer added by another one still runs in this
    // frame.
    for (size_t i = 0; i < advancers.size(); ++i)
        if (advancers[i]) advancers[i]->Advance(time.deltaTime, time.unscaledDeltaTime);

    if (backend) backend->Draw(*this);

    scheduler.RunEndOfFrame();

    DestroyMarked();
    // From here on, pointers to objects and components destroyed during the frame are no longer
    // valid.
    CompactLists();
    scheduler.Compact();
}

void Runtime::DestroyMarked() {
    // Index loop: OnDestroy handlers may mark more objects.
    for (size_t i = 0; i < pendingDestroy.size(); ++i) DestroyImmediate(pendingDestroy[i]);
    pendingDestroy.clear();
}

void Runtime::CompactLists() {
    if (!needsCompact) return;
    needsCompact = false;
    // Must come before the components are freed, since the test reads each one through its
    // pointer.
    std::erase_if(componentsInOrder, [](const Slot& s) { return s.c->destroyed; });
    // Counted afresh, because components destroyed before their Start were still in the old count.
    unstarted = static_cast<size_t>(std::count_if(componentsInOrder.begin(), componentsInOrder.end(),
                                                  [](const Slot& s) { return !s.c->started; }));
    std::erase(advancers, nullptr);
    for (auto& o : objects) {
        // Its components are freed together with it below.
        if (o->destroyed) continue;
        std::erase_if(o->components, [](const std::unique_ptr<Component>& c) { return c->destroyed; });
    }
    std::erase_if(objects, [](const std::unique_ptr<GameObject>& o) { return o->destroyed; });
}

}  // namespace zd

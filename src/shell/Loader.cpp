/*
 * Creates the managers that are missing, then an event system if none is current. Awake expands
 * the ZD_MANAGER_KINDS list into CreateIfMissing calls, with Registered as the test for presence,
 * and CreateIfMissing instantiates the template it is given.
 */
#include "shell/Loader.h"

#include "platform/ui/EventSystem.h"

#include <string>

#include "levels/LevelLoader.h"
#include "persistence/Prefs.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "shell/AdsManager.h"
#include "shell/AppStoreManager.h"
#include "shell/AudioManager.h"
#include "shell/BubbleShooterSettingsManager.h"
#include "shell/LoadingManager.h"
#include "shell/PopupManager.h"
#include "shell/ShareManager.h"

namespace zd {

namespace {
template <class Manager>
bool Registered() {
    return Manager::instance != nullptr;
}
// The property, not the field: the advertising object of an earlier scene is found by search.
template <>
bool Registered<AdsManager>() {
    return AdsManager::Instance() != nullptr;
}
}  // namespace

void Loader::Awake() {
// The class name is turned into text here for the error message, and the expansion carries its own
// semicolon.
#define ZD_CREATE_IF_MISSING(field, Manager) CreateIfMissing(Registered<Manager>(), field, #Manager);
    ZD_MANAGER_KINDS(ZD_CREATE_IF_MISSING)
#undef ZD_CREATE_IF_MISSING
    CreateEventDispatcherIfMissing();
}

void Loader::CreateIfMissing(bool present, const TemplatePtr& recipe, std::string_view what) {
    if (present) return;
    if (!recipe) {
        // A missing template is logged and skipped, so the managers after it in the list are still
        // created.
        WiringError("Loader: no template is set for the " + std::string(what) +
                    "; the game cannot work without it.");
        return;
    }
    GetRuntime().Instantiate(recipe);
}

void Loader::CreateEventDispatcherIfMissing() {
    if (EventSystem::Current()) return;
    Runtime& runtime = GetRuntime();
    TemplatePtr recipe = eventSystemPrefab;
    if (!recipe)
        if (const TemplatePtr* registered = runtime.FindTemplate(EVENT_SYSTEM_TEMPLATE)) recipe = *registered;
    // Last choice, after the scene's own template and the one registered with the runtime.
    if (!recipe) recipe = EventSystem::Recipe();
    runtime.Instantiate(recipe);
}

}  // namespace zd

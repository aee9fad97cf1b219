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

void Loader::Awake() {
    CreateIfMissing(LevelLoader::instance != nullptr, levelLoader, "LevelLoader");
    CreateIfMissing(PopupManager::instance != nullptr, popupManager, "PopupManager");
    CreateIfMissing(AudioManager::instance != nullptr, audioManager, "AudioManager");
    CreateIfMissing(Prefs::instance != nullptr, prefsManager, "Prefs");
    CreateIfMissing(LoadingManager::instance != nullptr, loadingManager, "LoadingManager");
    CreateIfMissing(ShareManager::instance != nullptr, shareManager, "ShareManager");
    CreateIfMissing(AppStoreManager::instance != nullptr, appStoreManager, "AppStoreManager");
    // The property, not the field: the advertising object of an earlier scene is found by search.
    CreateIfMissing(AdsManager::Instance() != nullptr, adsManager, "AdsManager");
    CreateIfMissing(BubbleShooterSettingsManager::instance != nullptr, bubbleShooterSettingsManager,
                    "BubbleShooterSettingsManager");
    CreateEventDispatcherIfMissing();
}

void Loader::CreateIfMissing(bool present, const TemplatePtr& recipe, std::string_view what) {
    if (present) return;
    if (!recipe) {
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
    if (!recipe) recipe = EventSystem::Recipe();
    runtime.Instantiate(recipe);
}

}  // namespace zd

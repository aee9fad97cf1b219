#pragma once

// The game's long-lived managers, in the order a scene's Loader creates them. Each row is
// X(template field, manager class): the Loader and the game's templates declare one field per
// row, the Loader checks each class for an instance, and the class's name is its template's
// name and the word its messages use.
#define ZD_MANAGER_KINDS(X)             \
    X(levelLoader, LevelLoader)         \
    X(popupManager, PopupManager)       \
    X(audioManager, AudioManager)       \
    X(prefsManager, Prefs)              \
    X(loadingManager, LoadingManager)   \
    X(shareManager, ShareManager)       \
    X(appStoreManager, AppStoreManager) \
    X(adsManager, AdsManager)           \
    X(bubbleShooterSettingsManager, BubbleShooterSettingsManager)

// One template field per kind, for a class body.
#define ZD_MANAGER_TEMPLATE_FIELD(field, Manager) TemplatePtr field;

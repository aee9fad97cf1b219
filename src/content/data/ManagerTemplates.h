#pragma once

#include "platform/Template.h"

namespace zd {

class Loader;

// The templates of the game's long-lived managers, built once per process.
struct ManagerTemplates {
    TemplatePtr levelLoader;
    TemplatePtr popupManager;
    TemplatePtr audioManager;
    TemplatePtr prefsManager;
    TemplatePtr loadingManager;
    TemplatePtr shareManager;
    TemplatePtr appStoreManager;
    TemplatePtr adsManager;
    TemplatePtr bubbleShooterSettingsManager;

    static const ManagerTemplates& Get();
    // The level catalogue made from now on starts at this puzzle level (the --level option).
    static void SetStartLevel(int level);
};

// Sets every template field of a scene's Loader. The input dispatcher is left to the template
// the interface registers under Loader::EVENT_SYSTEM_TEMPLATE.
void AssignManagerTemplates(Loader& loader);

}  // namespace zd

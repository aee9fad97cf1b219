#pragma once

#include "platform/Template.h"
#include "shell/ManagerKinds.h"

namespace zd {

class Loader;

// The templates of the game's long-lived managers, built once per process.
// One field per manager kind, named as the Loader's.
struct ManagerTemplates {
    ZD_MANAGER_KINDS(ZD_MANAGER_TEMPLATE_FIELD)

    static const ManagerTemplates& Get();
    // The level catalogue made from now on starts at this puzzle level (the --level option).
    static void SetStartLevel(int level);
};

// Sets every template field of a scene's Loader. The input dispatcher is left to the template
// the interface registers under Loader::EVENT_SYSTEM_TEMPLATE.
void AssignManagerTemplates(Loader& loader);

}  // namespace zd

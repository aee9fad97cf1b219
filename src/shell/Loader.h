#pragma once
#include <string_view>

#include "platform/Component.h"
#include "platform/Template.h"
#include "shell/ManagerKinds.h"

namespace zd {

// Makes the game's long-lived managers exist exactly once, whichever scene the game starts in.
// When its object is created it checks, in this order, whether each manager has an instance
// and creates a copy of that manager's template when it has none; every copy registers itself
// while it is created, before the next check. A later scene's Loader therefore creates nothing
// but, if that scene has none, an interface input dispatcher. The Loader itself marks nothing.
class Loader : public Component {
  public:
    // Templates, from the scene: levelLoader, popupManager, ... (ZD_MANAGER_KINDS).
    ZD_MANAGER_KINDS(ZD_MANAGER_TEMPLATE_FIELD)
    // When unset, the runtime's template of this name is used if there is one.
    TemplatePtr eventSystemPrefab;
    static constexpr std::string_view EVENT_SYSTEM_TEMPLATE = "EventSystem";

  protected:
    void Awake() override;

  private:
    void CreateIfMissing(bool present, const TemplatePtr& recipe, std::string_view what);
    void CreateEventDispatcherIfMissing();
};

}  // namespace zd

#pragma once

#include "platform/Component.h"
#include "platform/SharedInstance.h"

namespace zd {

// The persistent service for the modal popups. For now it only takes its place among the
// long-lived managers.
class PopupManager : public Component, public SharedInstance<PopupManager> {
  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zd

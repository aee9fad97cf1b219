#pragma once

#include "platform/Component.h"
#include "platform/SharedInstance.h"

namespace zd {

// The persistent service for the store link and the rating prompt. For now it only takes its place among the
// long-lived managers.
class AppStoreManager : public Component, public SharedInstance<AppStoreManager> {
  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zd

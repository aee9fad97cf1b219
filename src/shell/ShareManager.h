#pragma once

#include "platform/Component.h"
#include "platform/SharedInstance.h"

namespace zd {

// The persistent service for sharing through the system share sheet. For now it only takes its place among
// the long-lived managers.
class ShareManager : public Component, public SharedInstance<ShareManager> {
  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zd

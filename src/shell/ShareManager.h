#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/SharedInstance.h"

namespace zd {

// The persistent service for sharing through the system share sheet. Until the share sheet is
// connected, a share is only written to the log.
class ShareManager : public Component, public SharedInstance<ShareManager> {
  public:
    // Shares `text` (followed by the store link when `includeLink`); `url` is not used.
    void Share(const std::string& text, bool includeLink, const std::string& imagePath = "",
               const std::string& url = "", const std::string& subject = "");

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zd

#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/SharedInstance.h"

namespace zd {

// The persistent service for the store link and the rating prompt. Until the store pages are
// connected there is no link on this platform.
class AppStoreManager : public Component, public SharedInstance<AppStoreManager> {
  public:
    // The game's store page; empty on a platform without one.
    std::string StoreListingLink() const { return {}; }
    // Opens the store page with the system's URL opener.
    void OpenRatingPage();

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zd

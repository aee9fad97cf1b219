#pragma once

#include "platform/Component.h"

namespace zd {

// Banner and interstitial advertisements. Unlike the other managers it never claims the shared
// instance when created and never destroys a copy: Instance() finds the live one lazily.
class AdsManager : public Component {
  public:
    inline static AdsManager* instance = nullptr;
    // When no instance is known yet, searches the loaded scenes for one and keeps what it finds
    // (possibly nothing).
    static AdsManager* Instance();

    // Until an advertising network is connected, an interstitial is only counted.
    int interstitialRequests = 0;

    void ShowInterstitial();
    void ShowAdMob();

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zd

#pragma once
#include "platform/Component.h"

namespace zd {

// Banner and interstitial advertisements. This holds what the boards call; the advertising
// network comes with the advertising issue. Unlike the other managers it registers lazily:
// Instance looks for one in the loaded scenes the first time it finds none.
class AdsManager : public Component {
  public:
    static AdsManager* Instance();

    int interstitialRequests = 0;  // how often an end of game asked for an interstitial

    void ShowAdMob() { ++interstitialRequests; }
    void ShowInterstitial() { ShowAdMob(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static AdsManager* instance;
};

}  // namespace zd

#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace zd {

class IAds;

// Banner and interstitial advertisements through the runtime's advertising network (IAds; none
// on a desktop by default, and then no advertisement ever shows). Unlike the other managers it
// never claims the shared instance when created and never destroys a copy: Instance() finds the
// live one lazily.
//
// One interstitial is always being loaded or ready: it loads at start and again after each one
// is closed, and asking for one that is not ready starts a new load instead of waiting. An
// interstitial is never put over a paused game: asked for while game time stands still, a
// ready one waits until the game runs again (or the scene changes, which drops it). While one
// is on screen game time stands still, and it runs again when the player closes it.
class AdsManager : public Component {
  public:
    inline static AdsManager* instance = nullptr;
    // When no instance is known yet, searches the loaded scenes for one and keeps what it finds
    // (possibly nothing).
    static AdsManager* Instance();

    // The network's published test units: no real advertisement is served for them.
    static constexpr const char* TEST_BANNER_UNIT = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* TEST_INTERSTITIAL_UNIT = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* TEST_REWARDED_VIDEO_UNIT = "ca-app-pub-3940256099942544/5224354917";

    // From the template.
    std::string adMobAppID;
    std::string interstitalAdMobId = TEST_INTERSTITIAL_UNIT;
    std::string videoAdMobId = TEST_REWARDED_VIDEO_UNIT;  // not used
    std::string bannerAdMobId = TEST_BANNER_UNIT;

    // The end of every game asks for an interstitial through one of these (the same thing).
    void ShowInterstitial();
    void ShowAdMob();

    bool IsInterstitialShowing() const { return showing; }
    // A ready interstitial waiting for the game to run again.
    bool IsInterstitialWaiting() const { return waiting; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // Asked for each time: a test may replace the runtime's network between scenes.
    IAds* Network() const;
    void StartBanner(IAds& ads);
    void StartInterstitial(IAds& ads);
    void Show(IAds& ads);
    void InterstitialClosed();

    bool showing = false;
    bool waiting = false;
    float timeScaleBeforeAd = 1;
    uint64_t sceneLoadedToken = 0;
};

}  // namespace zd

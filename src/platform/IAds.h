#pragma once
#include <functional>
#include <string>

namespace zd {

// The handlers of one advertisement (the banner or the interstitial). Networks call them on the
// frame loop, never from inside the call that started the load or the show; any may be empty.
struct AdHandlers {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

// An advertising network: one banner, at the bottom of the screen at the full screen width with
// a height the network chooses, and one full-screen interstitial. A phone build fills it with
// the network's SDK; the desktop has a test network of our own and tests a recording double.
// A network that fails or never answers only means that no advertisement appears.
class IAds {
  public:
    virtual ~IAds() = default;

    virtual void Initialize(const std::string& appId) = 0;

    // Replaces the banner (and its handlers) with one for this ad unit; it is loaded with
    // LoadBanner and stays hidden until ShowBanner.
    virtual void CreateBanner(const std::string& unitId, AdHandlers handlers) = 0;
    virtual void LoadBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    // Replaces the interstitial (and its handlers) with one for this ad unit. Load starts a new
    // load even while one is under way; only the latest one answers.
    virtual void CreateInterstitial(const std::string& unitId, AdHandlers handlers) = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialLoaded() const = 0;
    // Shows a loaded interstitial over everything until the player closes it; does nothing when
    // none is loaded. A shown interstitial is used up: the next one must be loaded.
    virtual void ShowInterstitial() = 0;

    // Forgets every handler (their owner is going away); the advertisements stay as they are.
    virtual void ClearHandlers() = 0;
};

}  // namespace zd

#pragma once
#include <memory>
#include <string>

#include "platform/IAds.h"

namespace zd {

class GameObject;

// An advertising network of our own for the desktop and for trying the ad flow: a clearly
// labelled test banner across the bottom of the screen and a full-screen test interstitial with
// a close button, drawn with the game's interface (a persistent canvas above every other one),
// so they show on every backend and in headless screenshots. Loads answer after
// `loadSeconds` of real time: they succeed (FILL), fail (FAIL), or take very long (SLOW).
class TestAdNetwork : public IAds {
  public:
    enum class Fill { FILL, FAIL, SLOW };
    static constexpr float kLoadSeconds = 1.0f;
    static constexpr float kSlowLoadSeconds = 30.0f;
    static constexpr float kBannerHeight = 90;  // canvas units
    static constexpr int kSortingOrder = 30000;
    static constexpr const char* kObjectName = "TestAdNetwork";

    explicit TestAdNetwork(Fill fill = Fill::FILL);
    ~TestAdNetwork() override;

    float loadSeconds;

    void Initialize(const std::string& appId) override;
    void CreateBanner(const std::string& unitId, AdHandlers handlers) override;
    void LoadBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    void CreateInterstitial(const std::string& unitId, AdHandlers handlers) override;
    void LoadInterstitial() override;
    bool IsInterstitialLoaded() const override;
    void ShowInterstitial() override;
    void ClearHandlers() override;

    // What is on screen, for tests and tools.
    bool BannerVisible() const;
    bool InterstitialVisible() const;
    // The interstitial's close button, as the player presses it.
    void CloseInterstitial();
    // That button while the interstitial is on screen, else null: for a bot to tap.
    GameObject* InterstitialCloseButton() const;

    struct State;

  private:
    // The persistent interface object, made on first need (again if a test runtime dropped it).
    GameObject* View();
    std::shared_ptr<State> state;
    Fill fill;
};

}  // namespace zd

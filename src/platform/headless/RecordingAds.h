/*
 * Stands in for an ad network by logging calls and keeping the handlers it is given. A test first
 * lets the game create and load an ad, then calls one of the answer methods, which runs the
 * matching handler. Interstitials move from ready to showing to closed through two flags; the
 * banner has only a shown flag.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/IAds.h"

namespace zd {

// The advertising network of tests: records every call and answers only when the test says so
// (LoadSucceeds, LoadFails, Close), as a real network answers later on the frame loop.
class RecordingAds : public IAds {
  public:
    void Initialize(const std::string& id) override {
        appId = id;
        calls.push_back("Initialize");
    }
    void CreateBanner(const std::string& unitId, AdHandlers handlers) override {
        bannerUnit = unitId;
        banner = std::move(handlers);
        bannerShown = false;
        calls.push_back("CreateBanner");
    }
    void LoadBanner() override {
        ++bannerLoads;
        calls.push_back("LoadBanner");
    }
    void ShowBanner() override {
        // Shown does not depend on a load having succeeded.
        bannerShown = true;
        calls.push_back("ShowBanner");
    }
    void HideBanner() override {
        bannerShown = false;
        calls.push_back("HideBanner");
    }
    void CreateInterstitial(const std::string& unitId, AdHandlers handlers) override {
        interstitialUnit = unitId;
        interstitial = std::move(handlers);
        interstitialReady = false;
        calls.push_back("CreateInterstitial");
    }
    void LoadInterstitial() override {
        ++interstitialLoads;
        // A new load discards an ad that was ready, until InterstitialLoadSucceeds is called
        // again.
        interstitialReady = false;
        calls.push_back("LoadInterstitial");
    }
    bool IsInterstitialLoaded() const override { return interstitialReady; }
    void ShowInterstitial() override {
        // Logged before the check, so an attempt without a ready ad appears in `calls` but not in
        // interstitialsShown.
        calls.push_back("ShowInterstitial");
        if (!interstitialReady) return;
        // Showing uses the ad up; the next one needs another successful load.
        interstitialReady = false;
        interstitialShowing = true;
        ++interstitialsShown;
    }
    // Later answers then reach no one, though they still update the flags. This call is not
    // logged.
    void ClearHandlers() override {
        banner = {};
        interstitial = {};
    }

    // --- the network's answers
    void BannerLoadSucceeds() {
        if (banner.loaded) banner.loaded();
    }
    void InterstitialLoadSucceeds() {
        // Set before the handler runs, so a handler may show the ad at once.
        interstitialReady = true;
        if (interstitial.loaded) interstitial.loaded();
    }
    void InterstitialLoadFails(const std::string& message) {
        if (interstitial.failedToLoad) interstitial.failedToLoad(message);
    }
    // The player closes the shown interstitial.
    void CloseInterstitial() {
        if (!interstitialShowing) return;
        // Cleared first, so that if the handler shows another ad, its flag is not overwritten
        // afterwards.
        interstitialShowing = false;
        if (interstitial.closed) interstitial.closed();
    }

    std::vector<std::string> calls;
    std::string appId, bannerUnit, interstitialUnit;
    AdHandlers banner, interstitial;
    int bannerLoads = 0, interstitialLoads = 0, interstitialsShown = 0;
    bool bannerShown = false, interstitialReady = false, interstitialShowing = false;
};

}  // namespace zd

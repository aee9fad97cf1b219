/*
 * Starts a banner and an interstitial on the advertising network and decides when a requested
 * interstitial may cover the game. A request is shown at once, kept in `waiting` while the clock
 * stands still, or turned into a new load. Show stops the clock and InterstitialClosed, reached
 * through the network's closed event, restores it and loads the next one.
 */
#include "shell/AdsManager.h"

#include "platform/IAds.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Time.h"

namespace zd {
namespace {

void LogLoaded() {
    Log::Info("HandleAdLoaded event received");
}
void LogFailed(const std::string& message) {
    Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}
void LogOpened() {
    Log::Info("HandleAdOpened event received");
}
void LogClosed() {
    Log::Info("HandleAdClosed event received");
}
void LogLeftApplication() {
    Log::Info("HandleAdLeftApplication event received");
}

}  // namespace

AdsManager* AdsManager::Instance() {
    if (instance == nullptr)
        if (Runtime* runtime = Runtime::CurrentOrNull()) instance = runtime->FindObjectOfType<AdsManager>();
    return instance;
}

void AdsManager::Awake() {
    GetGameObject()->name = "AdsManager";
    GetRuntime().DontDestroyOnLoad(GetGameObject());
    IAds* ads = Network();
    if (!ads) {
        Log::Info("AdsManager: no advertising network; no advertisements are shown.");
        return;
    }
    ads->Initialize(adMobAppID);
    StartBanner(*ads);
    StartInterstitial(*ads);
}

// A scene load drops a waiting request, so it cannot surface in the next scene.
void AdsManager::OnEnable() {
    sceneLoadedToken = GetRuntime().sceneLoaded.Subscribe([this](const std::string&) { waiting = false; });
}

void AdsManager::OnDisable() {
    GetRuntime().sceneLoaded.Unsubscribe(sceneLoadedToken);
    sceneLoadedToken = 0;
}

// The handlers capture this object, so they are cleared before it goes. If an interstitial is
// still up, the clock it stopped is released here, since no closed event will do so afterwards.
void AdsManager::OnDestroy() {
    if (IAds* ads = Network()) ads->ClearHandlers();
    if (showing && Time::TimeScale() == 0) Time::SetTimeScale(timeScaleBeforeAd);
    if (instance == this) instance = nullptr;
}

IAds* AdsManager::Network() const {
    return GetRuntime().GetService<IAds>();
}

void AdsManager::StartBanner(IAds& ads) {
    AdHandlers handlers;
    // The banner is shown from its loaded event, not right after LoadBanner.
    handlers.loaded = [this] {
        LogLoaded();
        if (IAds* network = Network()) network->ShowBanner();
    };
    handlers.failedToLoad = LogFailed;
    handlers.opened = LogOpened;
    handlers.closed = LogClosed;
    handlers.leftApplication = LogLeftApplication;
    ads.CreateBanner(bannerAdMobId, std::move(handlers));
    ads.LoadBanner();
}

void AdsManager::StartInterstitial(IAds& ads) {
    AdHandlers handlers;
    handlers.loaded = LogLoaded;
    handlers.failedToLoad = LogFailed;
    handlers.opened = LogOpened;
    handlers.closed = [this] {
        LogClosed();
        InterstitialClosed();
    };
    handlers.leftApplication = LogLeftApplication;
    ads.CreateInterstitial(interstitalAdMobId, std::move(handlers));
    ads.LoadInterstitial();
}

void AdsManager::ShowInterstitial() {
    ShowAdMob();
}

void AdsManager::ShowAdMob() {
    IAds* ads = Network();
    if (!ads || showing) return;
    // The request itself is not remembered here; only the load is started, and a later call has to
    // ask again.
    if (!ads->IsInterstitialLoaded()) {
        ads->LoadInterstitial();
        return;
    }
    if (Time::TimeScale() == 0)
        waiting = true;
    else
        Show(*ads);
}

void AdsManager::Update() {
    if (!waiting || Time::TimeScale() == 0) return;
    // Cleared before the checks, so a request that can no longer be met is dropped rather than
    // retried every frame.
    waiting = false;
    IAds* ads = Network();
    if (ads && !showing && ads->IsInterstitialLoaded()) Show(*ads);
}

// Callers make sure the clock is running, so the saved scale is never 0. It must be saved before
// the clock is stopped, and `showing` set before the network call, so that a closed event arriving
// during that call still restores the clock.
void AdsManager::Show(IAds& ads) {
    timeScaleBeforeAd = Time::TimeScale();
    showing = true;
    Time::SetTimeScale(0);
    ads.ShowInterstitial();
}

void AdsManager::InterstitialClosed() {
    // A closed event with nothing showing leaves the clock alone but still loads the next
    // interstitial.
    if (showing) {
        showing = false;
        // Unless something else has taken the clock meanwhile.
        if (Time::TimeScale() == 0) Time::SetTimeScale(timeScaleBeforeAd);
    }
    if (IAds* ads = Network()) ads->LoadInterstitial();
}

}  // namespace zd

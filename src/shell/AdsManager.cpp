#include "shell/AdsManager.h"

#include "platform/Runtime.h"

namespace zd {

AdsManager* AdsManager::Instance() {
    if (instance == nullptr)
        if (Runtime* runtime = Runtime::CurrentOrNull()) instance = runtime->FindObjectOfType<AdsManager>();
    return instance;
}

void AdsManager::Awake() {
    GetGameObject()->name = "AdsManager";
    GetRuntime().DontDestroyOnLoad(GetGameObject());
}

void AdsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdsManager::ShowInterstitial() {
    ShowAdMob();
}

void AdsManager::ShowAdMob() {
    ++interstitialRequests;
}

}  // namespace zd

#include "shell/AdsManager.h"

#include "platform/Runtime.h"

namespace zd {

AdsManager* AdsManager::instance = nullptr;

AdsManager* AdsManager::Instance() {
    if (!instance)
        if (Runtime* runtime = Runtime::CurrentOrNull()) instance = runtime->FindObjectOfType<AdsManager>();
    return instance;
}

void AdsManager::Awake() {
    GetGameObject()->name = "AdsManager";
    if (!GetGameObject()->Parent()) GetRuntime().DontDestroyOnLoad(GetGameObject());
}

void AdsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace zd

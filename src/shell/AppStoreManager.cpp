#include "shell/AppStoreManager.h"

namespace zd {

void AppStoreManager::Awake() {
    RegisterSharedInstance();
}

void AppStoreManager::OnDestroy() {
    ReleaseSharedInstance();
}

}  // namespace zd

#include "shell/PopupManager.h"

namespace zd {

void PopupManager::Awake() {
    RegisterSharedInstance();
}

void PopupManager::OnDestroy() {
    ReleaseSharedInstance();
}

}  // namespace zd

#include "shell/ShareManager.h"

namespace zd {

void ShareManager::Awake() {
    RegisterSharedInstance();
}

void ShareManager::OnDestroy() {
    ReleaseSharedInstance();
}

}  // namespace zd

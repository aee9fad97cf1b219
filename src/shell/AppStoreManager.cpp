/*
 * Registers the shared instance and passes the store link to the system shell, doing nothing when
 * there is no shell.
 */
#include "shell/AppStoreManager.h"

#include "platform/ISystemShell.h"
#include "platform/Runtime.h"

namespace zd {

void AppStoreManager::Awake() {
    RegisterSharedInstance();
}

void AppStoreManager::OnDestroy() {
    ReleaseSharedInstance();
}

void AppStoreManager::OpenRatingPage() {
    if (ISystemShell* shell = GetRuntime().GetService<ISystemShell>()) shell->OpenURL(StoreListingLink());
}

}  // namespace zd

#include "shell/ShareManager.h"

#include "platform/Log.h"

namespace zd {

void ShareManager::Awake() {
    RegisterSharedInstance();
}

void ShareManager::OnDestroy() {
    ReleaseSharedInstance();
}

void ShareManager::Share(const std::string& text, bool includeLink, const std::string& imagePath,
                         const std::string& url, const std::string& subject) {
    (void)imagePath;
    (void)url;
    Log::Info("Share \"" + subject + "\": " + text + (includeLink ? " (with the store link)" : ""));
}

}  // namespace zd

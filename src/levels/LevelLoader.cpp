#include "levels/LevelLoader.h"

namespace zd {

void LevelLoader::Awake() {
    RegisterSharedInstance();
}

void LevelLoader::OnDestroy() {
    ReleaseSharedInstance();
}

}  // namespace zd

#include "levels/LevelLoader.h"

#include "platform/Runtime.h"

namespace zd {

LevelLoader* LevelLoader::instance = nullptr;

void LevelLoader::Awake() {
    if (!instance) {
        instance = this;
        GetRuntime().DontDestroyOnLoad(GetGameObject());
    } else if (instance != this) {
        GetRuntime().DestroyImmediate(GetGameObject());
    }
}

void LevelLoader::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace zd

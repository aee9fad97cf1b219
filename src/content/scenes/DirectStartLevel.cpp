/*
 * Raises a chosen level of zero or below to 1 on waking, if a LevelLoader exists.
 */
#include "content/scenes/DirectStartLevel.h"

#include "levels/LevelLoader.h"

namespace zd {

void DirectStartLevel::Awake() {
    if (LevelLoader* levels = LevelLoader::Instance(); levels && levels->levelToStart <= 0)
        levels->levelToStart = 1;
}

}  // namespace zd

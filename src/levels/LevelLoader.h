#pragma once

#include "platform/Component.h"
#include "platform/SharedInstance.h"

namespace zd {

// The persistent service for the level catalogue and the navigation between the game's scenes. For now it
// only takes its place among the long-lived managers.
class LevelLoader : public Component, public SharedInstance<LevelLoader> {
  public:
    int levelToStart = 0;  // the puzzle level being played or about to be; 0 until one is chosen

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zd

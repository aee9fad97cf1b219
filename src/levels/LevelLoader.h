#pragma once

#include "platform/Component.h"
#include "platform/SharedInstance.h"

namespace zd {

// The persistent service for the level catalogue and the navigation between the game's scenes. For now it
// only takes its place among the long-lived managers.
class LevelLoader : public Component, public SharedInstance<LevelLoader> {
  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zd

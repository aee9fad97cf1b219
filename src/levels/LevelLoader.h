#pragma once
#include "platform/Component.h"

namespace zd {

// The level catalogue; one shared instance for the whole run. This holds what the board reads
// (the level being started); the catalogue itself comes with the levels issue.
class LevelLoader : public Component {
  public:
    static LevelLoader* Instance() { return instance; }

    int levelToStart = 0;  // 0 until a level is chosen

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static LevelLoader* instance;
};

}  // namespace zd

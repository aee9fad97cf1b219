#pragma once
#include <cstdint>

#include "board/LevelGrid.h"
#include "platform/Component.h"

namespace zd {

class BubbleShooterBase;
class GameOverUI;
class GameWinUI;

// Stands in for the puzzle rules until the level catalogue is in the scene: when the scene
// starts it hands the board a level grid of its own, and at the end of the game it hands the
// board the overlay to show. A scene started directly (no level chosen yet) plays level 1.
class BuiltInLevelStarter : public Component {
  public:
    BubbleShooterBase* bubbleShooterBase = nullptr;
    GameWinUI* gameWinUI = nullptr;
    GameOverUI* gameOverUI = nullptr;
    LevelGrid level;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    uint64_t finishedToken = 0;
    uint64_t gameOverToken = 0;
};

}  // namespace zd

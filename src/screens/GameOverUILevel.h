#pragma once
#include "screens/GameOverUI.h"

namespace zd {

// The puzzle scene's game-over overlay: the shared one as it is, typed apart so that the
// puzzle rules take only the puzzle overlay.
class GameOverUILevel : public GameOverUI {};

}  // namespace zd

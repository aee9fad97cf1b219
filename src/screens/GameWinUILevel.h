#pragma once
#include <functional>

#include "screens/GameWinUI.h"

namespace zd {

// The puzzle scene's win overlay: adds the next-level button, bound by the puzzle rules.
class GameWinUILevel : public GameWinUI {
  public:
    Button* nextLevelBtn = nullptr;

    // Makes `action` the next-level button's only listener.
    void SetNextLvlBtnAction(std::function<void()> action);
};

}  // namespace zd

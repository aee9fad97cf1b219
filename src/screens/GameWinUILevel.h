#pragma once
#include <functional>

#include "platform/Color.h"
#include "screens/GameWinUI.h"

namespace zd {

class UiImage;

// The puzzle scene's win overlay: adds the next-level button, bound by the puzzle rules.
class GameWinUILevel : public GameWinUI {
  public:
    Button* nextLevelBtn = nullptr;
    // The three stars, left to right; a star not earned is shown empty.
    UiImage* stars[3] = {};
    Color starColor = Color::White();
    Color emptyStarColor = Color::Black();

    // Makes `action` the next-level button's only listener.
    void SetNextLvlBtnAction(std::function<void()> action);
    // The stars of this win, 0 to 3.
    void SetStars(int earned);
    int Stars() const { return shownStars; }

  private:
    int shownStars = 3;
};

}  // namespace zd

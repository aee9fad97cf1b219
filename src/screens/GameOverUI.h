#pragma once
#include <functional>
#include <string_view>

#include "screens/OverlayUI.h"

namespace zd {

class Button;

// The game-over overlay. Shown once at the end of a lost game and left up until one of its
// buttons leaves or reloads the scene. The mode rules bind the retry button; home, share and
// rate are the overlay's own. The puzzle scene uses the variant GameOverUILevel.
class GameOverUI : public OverlayUI {
  public:
    static constexpr std::string_view SHARE_TEXT = "Hey, I'm playing this awesome Zorizu Duvazuv game:";
    static constexpr std::string_view SHARE_SUBJECT = "Share via...";

    Button* retryBtn = nullptr;

    void ShowGameOverUI();
    void HideGameOverUI();
    // Makes `action` the retry button's only listener.
    void SetRetryBtnAction(std::function<void()> action);

    void HomeBtn_OnClick();
    void ShareBtn_OnClick();
    void RateUsBtn_OnClick();
};

}  // namespace zd

#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "screens/OverlayUI.h"

namespace zd {

class Button;
class Label;

// The game-over overlay. Shown once at the end of a lost game and left up until one of its
// buttons leaves or reloads the scene. The mode rules bind the retry button; home, share and
// rate are the overlay's own; the share tells of the game's score. The puzzle scene uses the
// variant GameOverUILevel.
class GameOverUI : public OverlayUI {
  public:
    static constexpr std::string_view SHARE_TEXT = "Hey, I'm playing this awesome Zorizu Duvazuv game:";
    static constexpr std::string_view SHARE_SUBJECT = "Share via...";

    Button* retryBtn = nullptr;
    // The label showing the ended game's score, told in the share when above 0 (may be null).
    Label* sharedScoreTxt = nullptr;

    // What Share shares: the recommendation, after the score when there is one.
    std::string ShareText() const;

    void ShowGameOverUI();
    void HideGameOverUI();
    // Makes `action` the retry button's only listener.
    void SetRetryBtnAction(std::function<void()> action);

    void HomeBtn_OnClick();
    void ShareBtn_OnClick();
    void RateUsBtn_OnClick();
};

}  // namespace zd

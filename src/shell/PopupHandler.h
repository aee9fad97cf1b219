#pragma once
#include <functional>
#include <string_view>

#include "shell/AnimatedPanel.h"

namespace zd {

class Button;
class Label;

// The view of one modal popup: heading, message, a positive and a negative button with
// captions, a close button, and a show and a hide clip played on the object's own animation
// player. The view decides nothing: each button runs the action it was bound to, and whoever
// showed the popup closes it (PopupManager::HidePopup).
//
// The hide clip ends with the HideAnim_OnEnded event, which destroys the popup's object; a hide
// clip without that event (or no player) destroys it at once, so a popup can always go away.
class PopupHandler : public AnimatedPanel {
  public:
    Label* headingTxt = nullptr;
    Label* msgTxt = nullptr;
    Button* positiveBtn = nullptr;
    Label* positiveBtnTxt = nullptr;
    Button* negativeBtn = nullptr;
    Label* negativeBtnTxt = nullptr;
    Button* closeBtn = nullptr;

    // Bind: every earlier listener of that button is removed. Visibility is not touched.
    void SetPositiveBtnAction(std::function<void()> action);
    void SetNegativeBtnAction(std::function<void()> action);
    void SetCloseBtnAction(std::function<void()> action);
    // Deactivates that button; the other one of the pair moves to the horizontal centre.
    void HidePositiveBtn();
    void HideNegativeBtn();
    void HideCloseBtn();
    void ShowPositiveBtn();
    void ShowNegativeBtn();
    void ShowCloseBtn();
    // Puts both buttons of the pair back where the template placed them, both visible.
    void RestoreButtonLayout();
    void ResetBtnActions();

    void SetHeading(std::string_view text);
    void SetMessage(std::string_view text);
    void SetPositiveBtnTxt(std::string_view text);
    void SetNegativeBtnTxt(std::string_view text);
    // Heading and message, then each of the pair bound to its action or hidden without one.
    void SetupPopup(std::string_view heading, std::string_view msg, std::function<void()> positiveAction,
                    std::function<void()> negativeAction);

    // Activates the popup's object and plays the show clip.
    void ShowPopup();
    // Plays the hide clip; asking again while it plays lets it continue.
    void HidePopup();
    void SetPopupVisibility(bool visible);
    bool IsHiding() const { return hiding; }

    void HideAnim_OnEnded() override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    float headingFontSize = 0;  // the template's; a long heading is set smaller to fit
    float positiveX = 0;
    float negativeX = 0;
    bool hiding = false;
};

}  // namespace zd

/*
 * Keeps at most one popup and fills it anew for each message. ShowPopup makes the popup from its
 * template when none is alive, resets the view, binds texts and actions, then starts the show
 * clip. HidePopup starts the hide clip, and the pointers stay set until Forget clears them, so a
 * message arriving in between reuses the same object.
 */
#include "shell/PopupManager.h"

#include <utility>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "shell/PopupHandler.h"

namespace zd {

void PopupManager::Awake() {
    RegisterSharedInstance();
}

void PopupManager::OnDestroy() {
    ReleaseSharedInstance();
}

void PopupManager::Update() {
    // A popup already on its way out ignores the back key, so its action is not run a second time.
    if (!popupHandler || popupHandler->IsHiding() || !Input::BackPressed()) return;
    for (Button* button : {popupHandler->closeBtn, popupHandler->negativeBtn}) {
        if (button && button->GetGameObject()->ActiveInHierarchy()) {
            button->Click();
            return;
        }
    }
    HidePopup();
}

void PopupManager::Forget(const PopupHandler* handler) {
    // A view other than the current one must not clear the pointers to the live popup.
    if (handler != popupHandler) return;
    popup = nullptr;
    popupHandler = nullptr;
}

void PopupManager::ShowPopup(std::string_view heading, std::string_view msg, std::string_view positiveBtnTxt,
                             std::string_view negativeBtnTxt, std::function<void()> positiveBtnAction,
                             std::function<void()> negativeBtnAction, std::function<void()> closeBtnAction) {
    if (!popup) {
        if (!popupPrefab) {
            WiringError("A popup cannot be shown: the popup manager has no popup template (\"" +
                        std::string(heading) + "\").");
            return;
        }
        popup = GetRuntime().Instantiate(popupPrefab);
        popupHandler = popup ? popup->GetComponent<PopupHandler>() : nullptr;
        if (!popupHandler) {
            WiringError("The popup template '" + popupPrefab->name + "' has no popup view.");
            popup = nullptr;
            return;
        }
    }
    PopupHandler& view = *popupHandler;
    // The reset has to come before the bindings: binding an action does not make a hidden button
    // visible, and a reset afterwards would bring back the buttons hidden below.
    view.RestoreButtonLayout();
    view.ShowCloseBtn();
    view.SetHeading(heading);
    view.SetMessage(msg);
    view.SetPositiveBtnTxt(positiveBtnTxt);
    view.SetNegativeBtnTxt(negativeBtnTxt);
    if (positiveBtnAction)
        view.SetPositiveBtnAction(std::move(positiveBtnAction));
    else
        view.HidePositiveBtn();
    if (negativeBtnAction)
        view.SetNegativeBtnAction(std::move(negativeBtnAction));
    else
        view.HideNegativeBtn();
    if (closeBtnAction)
        view.SetCloseBtnAction(std::move(closeBtnAction));
    else
        view.HideCloseBtn();
    view.ShowPopup();
}

void PopupManager::HidePopup() {
    if (popupHandler) popupHandler->HidePopup();
}

}  // namespace zd

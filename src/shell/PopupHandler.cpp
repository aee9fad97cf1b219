/*
 * Drives the widgets of one popup object: its texts, button bindings, button visibility and the
 * show and hide clips. Awake records the template's heading size and button positions, and later
 * layout is worked out from those values, so a popup reused for many messages does not drift.
 * Closing goes from HidePopup through the hide clip to HideAnim_OnEnded, which makes the popup
 * manager drop its pointers and then destroys the object. A template may leave out any widget;
 * calls for a missing one do nothing.
 */
#include "shell/PopupHandler.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "shell/PopupManager.h"

namespace zd {
namespace {

void BindTo(Button* button, std::function<void()> action) {
    if (button) button->Bind(std::move(action));
}

void SetActive(Button* button, bool active) {
    if (button) button->GetGameObject()->SetActive(active);
}

void SetX(Button* button, float x) {
    if (!button) return;
    RectTransform* t = RectTransform::Of(button->GetGameObject());
    t->anchoredPosition.x = x;
}

float XOf(Button* button) {
    return button ? RectTransform::Of(button->GetGameObject())->anchoredPosition.x : 0.0f;
}

void SetText(Label* label, std::string_view text) {
    if (label) label->text = std::string(text);
}

}  // namespace

void PopupHandler::Awake() {
    AnimatedPanel::Awake();
    if (headingTxt) headingFontSize = headingTxt->fontSize;
    // Read before a Hide call can centre a button; otherwise RestoreButtonLayout would put that
    // button back at 0.
    positiveX = XOf(positiveBtn);
    negativeX = XOf(negativeBtn);
}

void PopupHandler::OnDestroy() {
    // Covers a popup that goes without its hide clip, such as on a scene change. After
    // HideAnim_OnEnded this is a second call, which the manager ignores because the handler is no
    // longer its current one.
    if (PopupManager* manager = PopupManager::Instance()) manager->Forget(this);
}

void PopupHandler::SetPositiveBtnAction(std::function<void()> action) {
    BindTo(positiveBtn, std::move(action));
}

void PopupHandler::SetNegativeBtnAction(std::function<void()> action) {
    BindTo(negativeBtn, std::move(action));
}

void PopupHandler::SetCloseBtnAction(std::function<void()> action) {
    BindTo(closeBtn, std::move(action));
}

void PopupHandler::HidePositiveBtn() {
    SetActive(positiveBtn, false);
    SetX(negativeBtn, 0);
}

void PopupHandler::HideNegativeBtn() {
    SetActive(negativeBtn, false);
    SetX(positiveBtn, 0);
}

void PopupHandler::HideCloseBtn() {
    SetActive(closeBtn, false);
}

void PopupHandler::ShowPositiveBtn() {
    SetActive(positiveBtn, true);
}

void PopupHandler::ShowNegativeBtn() {
    SetActive(negativeBtn, true);
}

void PopupHandler::ShowCloseBtn() {
    SetActive(closeBtn, true);
}

void PopupHandler::RestoreButtonLayout() {
    ShowPositiveBtn();
    ShowNegativeBtn();
    SetX(positiveBtn, positiveX);
    SetX(negativeBtn, negativeX);
}

void PopupHandler::ResetBtnActions() {
    for (Button* b : {positiveBtn, negativeBtn, closeBtn})
        if (b) b->onClick.RemoveAllListeners();
}

void PopupHandler::SetHeading(std::string_view text) {
    SetText(headingTxt, text);
    // A size of 0 means Awake has recorded none; the text is then set without resizing.
    if (!headingTxt || headingFontSize <= 0) return;
    // Text is not measured here; a rounded font's letters average about 0.6 of its size.
    size_t letters = 0;
    // Counts characters, not bytes: UTF-8 continuation bytes (binary 10xxxxxx) are skipped, so a
    // two-byte accented letter counts once.
    for (unsigned char c : text) letters += (c & 0xC0) != 0x80;
    const float width = RectTransform::Of(headingTxt->GetGameObject())->sizeDelta.x;
    // With a width of 400 and a template size of 40, 10 letters give 66.7, cut to 40; 20 letters
    // give 33.3, used as it is; 40 letters give 16.7, raised to the lower limit of 20. An empty
    // heading keeps the template's size.
    const float fit = letters ? width / (0.6f * static_cast<float>(letters)) : headingFontSize;
    headingTxt->fontSize = std::clamp(fit, headingFontSize * 0.5f, headingFontSize);
}

void PopupHandler::SetMessage(std::string_view text) {
    SetText(msgTxt, text);
}

void PopupHandler::SetPositiveBtnTxt(std::string_view text) {
    SetText(positiveBtnTxt, text);
}

void PopupHandler::SetNegativeBtnTxt(std::string_view text) {
    SetText(negativeBtnTxt, text);
}

void PopupHandler::SetupPopup(std::string_view heading, std::string_view msg,
                              std::function<void()> positiveAction, std::function<void()> negativeAction) {
    // Expects the template's layout: a button hidden by an earlier message is not shown again
    // here, so a reused popup needs RestoreButtonLayout first.
    SetHeading(heading);
    SetMessage(msg);
    if (positiveAction)
        SetPositiveBtnAction(std::move(positiveAction));
    else
        HidePositiveBtn();
    if (negativeAction)
        SetNegativeBtnAction(std::move(negativeAction));
    else
        HideNegativeBtn();
}

void PopupHandler::ShowPopup() {
    hiding = false;
    GetGameObject()->SetActive(true);
    // A show clip that is already current is not restarted. If the hide clip is current, the show
    // clip takes its place and the popup comes back.
    if (anim && showClip && anim->Current() != showClip) anim->Play(showClip);
}

void PopupHandler::HidePopup() {
    // Once the object is queued for destruction there is nothing left to animate.
    if (GetGameObject()->IsDestroyPending()) return;
    hiding = true;
    PlayHideClip(false);
}

void PopupHandler::SetPopupVisibility(bool visible) {
    if (visible)
        ShowPopup();
    else
        HidePopup();
}

void PopupHandler::HideAnim_OnEnded() {
    // Gone for the manager at once: a popup asked for in the same frame is a fresh copy.
    if (PopupManager* manager = PopupManager::Instance()) manager->Forget(this);
    GetRuntime().Destroy(GetGameObject());
}

}  // namespace zd

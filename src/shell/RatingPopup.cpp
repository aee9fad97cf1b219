/*
 * Builds the rating prompt in code as a root object with its own canvas and binds its three
 * buttons to the caller's actions. No pointer to the prompt is stored; Current finds it among the
 * runtime's active roots. Hide deactivates the prompt at once and destroys it later, and because
 * Current skips inactive roots, a hidden prompt counts as gone from that moment.
 */
#include "shell/RatingPopup.h"

#include <utility>

#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SimpleWidgets.h"
#include "platform/ui/UiImage.h"

namespace zd {
namespace {

namespace W = SimpleWidgets;

// Over the game's interface, under notices and advertisements.
constexpr int kSortingOrder = 20000;
const Color kInk = Color::FromBytes(52, 46, 70);

}  // namespace

RatingPopup* RatingPopup::Current(const Runtime& runtime) {
    for (GameObject* root : runtime.RootObjects())
        if (!root->IsDestroyed() && root->ActiveInHierarchy() && root->name == kObjectName)
            if (auto* popup = root->GetComponent<RatingPopup>()) return popup;
    return nullptr;
}

void RatingPopup::Hide(Runtime& runtime) {
    // At the end of the frame: the button whose click hides it is still being handled.
    if (RatingPopup* popup = Current(runtime)) {
        // Takes the prompt off the screen and out of Current's reach in this frame, while the
        // clicked button lives until its handling is over.
        popup->GetGameObject()->SetActive(false);
        runtime.Destroy(popup->GetGameObject());
    }
}

RatingPopup* RatingPopup::Show(Runtime& runtime, const std::string& heading, const std::string& msg,
                               const std::string& positiveBtnTxt, const std::string& negativeBtnTxt,
                               std::function<void()> positiveBtnAction,
                               std::function<void()> negativeBtnAction,
                               std::function<void()> closeBtnAction) {
    // An action that opens another prompt has to call Hide first: the old one is then inactive, is
    // not found here and is not destroyed in the middle of its own click.
    if (RatingPopup* old = Current(runtime)) runtime.DestroyImmediate(old->GetGameObject());
    GameObject* root = runtime.CreateGameObject(kObjectName);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    RectTransform::Of(root);
    auto* popup = root->AddComponent<RatingPopup>();

    W::Backdrop(root, "Backdrop", Color::FromBytes(0, 0, 0, 150));
    UiImage* window = W::Plate(root, "Window", Color::FromBytes(255, 250, 240), {0, 0}, {500, 440}, 32);
    GameObject* w = window->GetGameObject();
    const Color band = Color::FromBytes(255, 196, 64);
    // The window is 440 high, so its top edge is at 220. The band covers 120 to 220 and sits flush
    // with it; the foot covers 120 to 160, enough to fill the band's lower corners of radius 32.
    W::Plate(w, "Band", band, {0, 170}, {500, 100}, 32)->raycastTarget = false;
    W::Plate(w, "BandFoot", band, {0, 140}, {500, 40})->raycastTarget = false;  // square lower edge
    popup->heading = W::Text(w, "Heading", heading, 30, {0, 170}, {440, 90}, kInk, true);
    popup->message = W::Text(w, "Message", msg, 25, {0, 30}, {440, 170}, kInk);
    // The pair is centred at 110 and -110 with a width of 200, which leaves a gap of 20 between
    // the buttons and 40 to the window's sides.
    popup->positiveBtn = W::TextButton(w, "PositiveBtn", positiveBtnTxt, Color::FromBytes(76, 175, 80),
                                       Color::White(), {110, -150}, {200, 80});
    popup->negativeBtn = W::TextButton(w, "NegativeBtn", negativeBtnTxt, Color::FromBytes(150, 150, 165),
                                       Color::White(), {-110, -150}, {200, 80});
    // Reaches 268 across and 238 up, so it sticks out 18 beyond the window's corner on both sides.
    popup->closeBtn = W::TextButton(w, "CloseBtn", "X", Color::FromBytes(230, 80, 70), Color::White(),
                                    {236, 206}, {64, 64}, 30);
    // Unlike in PopupManager, a button is shown whether or not it was given an action.
    popup->positiveBtn->Bind(std::move(positiveBtnAction));
    popup->negativeBtn->Bind(std::move(negativeBtnAction));
    popup->closeBtn->Bind(std::move(closeBtnAction));
    return popup;
}

}  // namespace zd

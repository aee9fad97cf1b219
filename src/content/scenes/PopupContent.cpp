/*
 * Builds the popup view's template, once, and hands out that same template on every call. The
 * builder leaves the heading, message and button captions empty and binds no button; it only
 * stores pointers to them in the PopupHandler, so texts and actions have to be set through that
 * component on an instance.
 */
#include "content/scenes/PopupContent.h"

#include "content/art/ProceduralArt.h"
#include "content/scenes/HudWidgets.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "shell/PopupHandler.h"

namespace zd {
namespace {

constexpr float kWindowWidth = 480;
constexpr float kWindowHeight = 400;
constexpr float kButtonWidth = 214;
constexpr float kCaptionSize = 26;
constexpr float kHeadingWidth = 340;  // inside the ribbon
constexpr float kButtonY = -110;

// Finds the label of a wide button, its child "Text", or gives null when there is no such child.
Label* Caption(Button* button) {
    GameObject* text = button->GetGameObject()->Find("Text");
    return text ? text->GetComponent<Label>() : nullptr;
}

}  // namespace

TemplatePtr PopupContent::PopupTemplate() {
    // A function-local static: the template is made on the first call and shared by later ones.
    static const TemplatePtr popup = MakeTemplate("Popup", [](GameObject& root) {
        // 50 lies above the puzzle HUD's 10, so a popup covers the HUD and its overlays.
        root.AddComponent<Canvas>()->sortingOrder = kSortingOrder;
        auto* view = root.AddComponent<PopupHandler>();
        HudWidgets::OverlayFrame frame = HudWidgets::BuildOverlayFrame(
            root, "", {kWindowWidth, kWindowHeight}, ProceduralArt::kButtonBlue);
        view->showClip = HudWidgets::SlideInClip();
        view->hideClip = HudWidgets::SlideOutClip();
        GameObject* w = frame.window;
        if (GameObject* title = w->Find("Ribbon/Title")) {
            view->headingTxt = title->GetComponent<Label>();
            // Narrower than the 480-unit window, to keep a heading within the ribbon.
            RectTransform::Of(title)->sizeDelta.x = kHeadingWidth;
        }

        view->msgTxt =
            HudWidgets::AddLabel(w, "Message", "", 26, {0, 30}, {kWindowWidth - 60, 170}, HudWidgets::kInk);
        view->msgTxt->wrap = true;

        // The centres are at -115 and 115, so the buttons span -222 to -8 and 8 to 222: a gap of
        // 16 units, and 18 left to each side of the window.
        view->positiveBtn =
            HudWidgets::WideButton(w, "PositiveBtn", "", UiIcon::PLAY, ProceduralArt::kButtonGreen,
                                   {-kButtonWidth / 2 - 8, kButtonY}, kButtonWidth);
        view->positiveBtnTxt = Caption(view->positiveBtn);
        view->positiveBtnTxt->fontSize = kCaptionSize;
        view->negativeBtn =
            HudWidgets::WideButton(w, "NegativeBtn", "", UiIcon::CLOSE, ProceduralArt::kButtonPink,
                                   {kButtonWidth / 2 + 8, kButtonY}, kButtonWidth);
        view->negativeBtnTxt = Caption(view->negativeBtn);
        view->negativeBtnTxt->fontSize = kCaptionSize;
        view->closeBtn = HudWidgets::RoundButton(w, "CloseBtn", UiIcon::CLOSE, ProceduralArt::kButtonPink,
                                                 {kWindowWidth / 2 - 18, kWindowHeight / 2 - 18}, 60);
    });
    return popup;
}

}  // namespace zd

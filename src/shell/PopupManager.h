#pragma once
#include <functional>
#include <string_view>

#include "platform/Component.h"
#include "platform/SharedInstance.h"
#include "platform/Template.h"

namespace zd {

class GameObject;
class PopupHandler;

// The persistent service that shows every modal message of the game through one popup at a
// time. The popup itself is made from `popupPrefab` in the current scene and goes with it.
//
// ShowPopup reuses a live popup (showing or hiding) and replaces its texts and bindings; a
// button without an action is hidden and the other one of the pair centred. Unlike a plain
// reuse, a button hidden by an earlier message comes back for a message that gives it an
// action, so every message shows exactly its own buttons.
//
// The back key (Escape on desktop) presses the live popup's close button, or its negative button
// when it has no close button; the screens under a popup leave the key to it.
class PopupManager : public Component, public SharedInstance<PopupManager> {
  public:
    TemplatePtr popupPrefab;
    GameObject* popup = nullptr;  // null whenever no popup exists
    PopupHandler* popupHandler = nullptr;

    void ShowPopup(std::string_view heading, std::string_view msg, std::string_view positiveBtnTxt,
                   std::string_view negativeBtnTxt, std::function<void()> positiveBtnAction,
                   std::function<void()> negativeBtnAction, std::function<void()> closeBtnAction);
    // Starts the live popup's hide clip; nothing when no popup exists.
    void HidePopup();
    bool IsShowing() const { return popupHandler != nullptr; }

    // Called by a view that is going away, so that no pointer to it is kept.
    void Forget(const PopupHandler* handler);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace zd

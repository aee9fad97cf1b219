#pragma once
#include "shell/AnimatedPanel.h"

namespace zd {

class GameObject;

// What the in-game overlays share: the panel `ui` starts hidden, is shown by activating it and
// playing the show clip, and is hidden by the hide clip, whose event HideAnim_OnEnded
// deactivates it. The animation player sits on the overlay's own object (not on `ui`, so that
// it keeps running while the panel is hidden). A hide that cannot play its clip ends at once:
// an overlay that could never finish hiding would leave a paused game paused.
class OverlayUI : public AnimatedPanel {
  public:
    GameObject* ui = nullptr;

    void HideAnim_OnEnded() override;

  protected:
    void Awake() override;
    void ShowOverlay();
    void HideOverlay();
};

}  // namespace zd

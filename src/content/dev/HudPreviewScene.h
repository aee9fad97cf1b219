#pragma once

namespace zd {

class Runtime;

// Test scenes that show the puzzle display over an empty play field, with one overlay brought
// up once the scene has started: "HudPreview" (none), "HudPreviewPause", "HudPreviewGameOver"
// "HudPreviewWin" and "HudPreviewPopup" (a yes/no question). For looking at the layout (screenshots) and
// trying the buttons.
class HudPreviewScene {
  public:
    static constexpr const char* kName = "HudPreview";
    static constexpr const char* kPauseName = "HudPreviewPause";
    static constexpr const char* kGameOverName = "HudPreviewGameOver";
    static constexpr const char* kWinName = "HudPreviewWin";
    static constexpr const char* kPopupName = "HudPreviewPopup";

    enum class Overlay { NONE, PAUSE, GAME_OVER, WIN, POPUP };
    // A scene builder for the preview that brings up `overlay`.
    template <Overlay overlay>
    static void Build(Runtime& runtime) {
        Build(runtime, overlay);
    }
    static void Build(Runtime& runtime, Overlay overlay);
};

}  // namespace zd

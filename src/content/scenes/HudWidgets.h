#pragma once
#include <string>
#include <string_view>

#include "content/art/ArtGlyphs.h"
#include "platform/AnimationClip.h"
#include "platform/Color.h"
#include "platform/Vector2.h"

namespace zd {

class Button;
class GameObject;
class Label;
class ProceduralArt;
class Runtime;
class UiImage;

// The building blocks of the in-game display and its overlays: labels, wide and round buttons
// drawn with the procedural art, and the overlay frame (a dimmed backdrop and a titled window
// that slides in from above and out again). Sizes are reference units of the 576 x 1024
// canvas; the art is drawn at the window's pixel size when an element is built. Each is a
// SimpleWidgets piece dressed in the art.
class HudWidgets {
  public:
    static constexpr Color kInk = Color::FromBytes(46, 40, 78);  // dark text on light panels
    static constexpr Color kOutline = Color::FromBytes(30, 24, 60, 200);
    static constexpr Color kHudTint = Color::FromBytes(34, 30, 72, 215);  // the HUD's plates
    static constexpr Color kBackdrop = Color::FromBytes(10, 8, 30, 165);

    static constexpr float kWideButtonHeight = 78;
    static constexpr float kShowSeconds = 0.42f;
    static constexpr float kHideSeconds = 0.3f;
    // How far above its place the window starts and ends its slide.
    static constexpr float kSlideDistance = 1100;

    // The overlay frame's parts. `ui` is the panel an overlay shows and hides as a whole.
    struct OverlayFrame {
        GameObject* ui = nullptr;
        GameObject* window = nullptr;
    };

    // Adds to the overlay object `root` (already carrying its overlay component) the panel
    // "UI" holding a dimmed full-screen "Backdrop" that takes every touch, and a centred
    // "Window" of `size` with `title` on a ribbon of `ribbonTint`; and an animation player with
    // the slide clips. The overlay's clips are those of SlideInClip and SlideOutClip.
    static OverlayFrame BuildOverlayFrame(GameObject& root, std::string_view title, Vector2 size,
                                          Color ribbonTint);
    // Slide in (the swoosh at its start) and slide out (the swoosh at its start, HideAnim_OnEnded
    // at its end), for an overlay built by BuildOverlayFrame.
    static AnimationClipPtr SlideInClip();
    static AnimationClipPtr SlideOutClip();

    // One line of text centred at `centre` (offset from its parent's centre, y up) in `size`.
    static Label* AddLabel(GameObject* parent, const std::string& name, std::string_view text, float fontSize,
                           Vector2 centre, Vector2 size, Color color = kInk, bool bold = false);
    // White bold text with a dark outline, for text over buttons and ribbons.
    static void MakeBright(Label& label);
    // A raised button of `width` with an icon on its left and a caption.
    static Button* WideButton(GameObject* parent, const std::string& name, std::string_view caption,
                              UiIcon icon, Color tint, Vector2 centre, float width);
    // A round button with an icon, and under it a caption when one is given.
    static Button* RoundButton(GameObject* parent, const std::string& name, UiIcon icon, Color tint,
                               Vector2 centre, float diameter, std::string_view caption = {});
    // A full-screen "Backdrop" under `parent` with the game's background painted in the screen's
    // shape, covering it without stretching its round lights when the shape changes.
    static UiImage* AddBackdrop(GameObject* parent, const std::string& spriteName);
    // A rounded plate with a border, tinted.
    static UiImage* AddPlate(GameObject* parent, const std::string& name, Color tint, Vector2 centre,
                             Vector2 size, float cornerRadius);
    static UiImage* AddIcon(GameObject* parent, const std::string& name, UiIcon icon, Color tint,
                            Vector2 centre, float size);

    // The art shared by every element built here.
    static ProceduralArt& Art();
    // Once a resized window's size has settled, the art in use here and on the board is painted
    // again at the new pixel size, in place: what is on screen stays crisp without a new scene.
    static void RemakeArtWhenTheScreenSettles(Runtime& runtime);
    // Window pixels per reference unit of the current runtime's window.
    static float PixelScale();
};

}  // namespace zd

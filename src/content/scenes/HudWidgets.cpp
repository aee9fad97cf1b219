/*
 * Dresses SimpleWidgets pieces in procedural art to make the HUD's labels, buttons, plates and
 * overlay windows. Each size comes in as canvas units; Pixels turns it into texture pixels through
 * PixelScale, and borderScale turns slice borders back into units. Builders take their textures
 * from the one ProceduralArt behind Art(), which refreshes its request scale at each call.
 * BuildOverlayFrame creates the objects "UI/Window" and "UI/Backdrop", and the shared slide clips
 * find them by those paths, so names and clips must change together. After a resize,
 * RemakeArtWhenTheScreenSettles has existing textures repainted.
 */
#include "content/scenes/HudWidgets.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/art/ProceduralArt.h"
#include "content/data/BoardTemplates.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SimpleWidgets.h"
#include "platform/ui/UiImage.h"
#include "screens/OverlayUI.h"

namespace zd {
namespace {

// The floor of 2 keeps a tiny or zero size from asking for an empty texture. For example, 78 units
// at a scale of 1.5 give 117 pixels.
int Pixels(float units) {
    return std::max(2, static_cast<int>(std::lround(units * HudWidgets::PixelScale())));
}

SpritePtr UiSprite(const char* name, TexturePtr texture) {
    return Sprite::Create(name, std::move(texture), 100);
}

// The art's raised button, sliced so that it stretches to any width at its height.
void SetRaisedButtonLook(UiImage& image, float height) {
    // The texture is only 4 pixels wider than it is high: two end caps of half the height, and a
    // 4-pixel middle that stretches. With a height of 78 at scale 1.5, h is 117, the texture 121 x
    // 117 and each cap 58.5 pixels; borderScale, 78 / 117, brings a cap back to 39 units. The top
    // and bottom borders are 0, so the element must be as high as `height` or the caps distort.
    const int h = Pixels(height);
    image.sprite = UiSprite("Button", HudWidgets::Art().Button(h + 4, h));
    image.type = UiImage::Type::SLICED;
    const float half = static_cast<float>(h) / 2;
    image.border = {half, 0, half, 0};
    image.borderScale = height / static_cast<float>(h);
}

// The window starts 1100 units up, passes its place by 22 units at about 0.30 s (0.72 of 0.42 s)
// and is back at 0 when the clip ends. The last key must stay 0, or the window would rest away
// from its laid-out place.
AnimationClipPtr MakeSlideIn() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "OverlaySlideIn";
    clip->length = HudWidgets::kShowSeconds;
    // Drops in past its place and settles back.
    clip->bindings.push_back({"UI/Window", AnimatedProperty::ANCHORED_Y,
                              AnimationCurve{{{0, HudWidgets::kSlideDistance, Ease::EASE_OUT},
                                              {HudWidgets::kShowSeconds * 0.72f, -22, Ease::EASE_IN_OUT},
                                              {HudWidgets::kShowSeconds, 0, Ease::EASE_IN_OUT}}}});
    // The fade is done at about 0.25 s, before the window settles. BuildOverlayFrame puts a
    // CanvasGroup on the backdrop for this alpha track.
    clip->bindings.push_back({"UI/Backdrop", AnimatedProperty::ALPHA,
                              AnimationCurve::Line(0, 0, HudWidgets::kShowSeconds * 0.6f, 1)});
    clip->events.push_back({0, std::string(OverlayUI::SWOOSH_EVENT)});
    return clip;
}

AnimationClipPtr MakeSlideOut() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "OverlaySlideOut";
    clip->length = HudWidgets::kHideSeconds;
    // Starts at 0, where the slide in ends, so the window does not jump. At 1100 units up, a
    // window less than 1176 units high is wholly above a 1024-unit canvas, since its lower edge is
    // then over 512.
    clip->bindings.push_back(
        {"UI/Window", AnimatedProperty::ANCHORED_Y,
         AnimationCurve::Line(0, 0, HudWidgets::kHideSeconds, HudWidgets::kSlideDistance, Ease::EASE_IN)});
    clip->bindings.push_back(
        {"UI/Backdrop", AnimatedProperty::ALPHA, AnimationCurve::Line(0, 1, HudWidgets::kHideSeconds, 0)});
    clip->events.push_back({0, std::string(OverlayUI::SWOOSH_EVENT)});
    // Placed exactly at the clip's length, when window and backdrop have reached their last keys;
    // an earlier time would announce the end while the window is still moving.
    clip->events.push_back({HudWidgets::kHideSeconds, std::string(OverlayUI::HIDE_ENDED_EVENT)});
    return clip;
}

}  // namespace

// Created at the first call and kept for the rest of the program. Because the scale is set again
// at each call, go through Art() for a new element instead of holding the reference, which would
// keep the scale of the last call.
ProceduralArt& HudWidgets::Art() {
    static ProceduralArt art;
    art.requestScale = PixelScale();  // every request here is measured in canvas units
    return art;
}

// The handler captures nothing, so it does not depend on any scene's objects. HUD art and board
// art are separate sets, each rescaled by its own call, and the log gives the sum of both counts.
void HudWidgets::RemakeArtWhenTheScreenSettles(Runtime& runtime) {
    runtime.screenSizeSettled.Subscribe([](int width, int height) {
        const int remade =
            Art().Rescale(Canvas::ScaleFactor(width, height)) + BoardTemplates::Rescale(width, height);
        Log::Info("Art painted again for " + std::to_string(width) + " x " + std::to_string(height) + ": " +
                  std::to_string(remade) + " textures.");
    });
}

// Without a current runtime the scale is 1, so one unit counts as one pixel.
float HudWidgets::PixelScale() {
    const Runtime* rt = Runtime::CurrentOrNull();
    return rt ? Canvas::ScaleFactor(rt->screenWidth, rt->screenHeight) : 1.0f;
}

Label* HudWidgets::AddLabel(GameObject* parent, const std::string& name, std::string_view text,
                            float fontSize, Vector2 centre, Vector2 size, Color color, bool bold) {
    // Wrapping is turned off after creation, so a long text stays on one line rather than breaking
    // at `size.x`.
    Label* label = SimpleWidgets::Text(parent, name, text, fontSize, centre, size, color, bold);
    label->wrap = false;
    return label;
}

// The outline is 7% of the font size, so set the size first: 42 gives 2.94. Below a size of about
// 21.4 the minimum of 1.5 applies, as for 20, where 7% would be 1.4.
void HudWidgets::MakeBright(Label& label) {
    label.color = Color::White();
    label.bold = true;
    label.outlineColor = kOutline;
    label.outlineWidth = std::max(1.5f, label.fontSize * 0.07f);
}

UiImage* HudWidgets::AddBackdrop(GameObject* parent, const std::string& spriteName) {
    UiImage* image = SimpleWidgets::Backdrop(parent, "Backdrop", Color::White());
    // Soft enough to be painted small: 256 pixels along the screen's longer side, in its shape.
    const Runtime& rt = parent->GetRuntime();
    // Raising both sides to at least 1 avoids a division by zero for a window without size. A 1080
    // x 1920 screen gives a 144 x 256 texture; the minimum of 16 matters only for very long,
    // narrow shapes.
    const float w = static_cast<float>(std::max(rt.screenWidth, 1)),
                h = static_cast<float>(std::max(rt.screenHeight, 1));
    const float scale = 256.0f / std::max(w, h);
    image->sprite = Sprite::Create(spriteName,
                                   Art().Background(std::max(16, static_cast<int>(std::lround(w * scale))),
                                                    std::max(16, static_cast<int>(std::lround(h * scale)))),
                                   100);
    image->envelope = true;
    return image;
}

UiImage* HudWidgets::AddPlate(GameObject* parent, const std::string& name, Color tint, Vector2 centre,
                              Vector2 size, float cornerRadius) {
    UiImage* image = SimpleWidgets::Plate(parent, name, tint, centre, size);
    // The texture is four corners square: fixed corners around a middle two corners wide that
    // stretches. A radius of 36 at scale 1.5 gives 54 pixels and a 216-pixel square. Dividing the
    // radius by the rounded pixel count keeps the drawn corner at exactly 36 units, whatever the
    // rounding did.
    const int corner = Pixels(cornerRadius);
    image->sprite = UiSprite("Panel", Art().Panel(4 * corner, 4 * corner, corner));
    image->type = UiImage::Type::SLICED;
    const auto c = static_cast<float>(corner);
    image->border = {c, c, c, c};
    image->borderScale = cornerRadius / c;
    return image;
}

UiImage* HudWidgets::AddIcon(GameObject* parent, const std::string& name, UiIcon icon, Color tint,
                             Vector2 centre, float size) {
    UiImage* image = SimpleWidgets::Plate(parent, name, tint, centre, {size, size});
    image->sprite = UiSprite("Icon", Art().Icon(icon, Pixels(size)));
    // Lets touches pass through to the button face the icon sits on.
    image->raycastTarget = false;
    return image;
}

Button* HudWidgets::WideButton(GameObject* parent, const std::string& name, std::string_view caption,
                               UiIcon icon, Color tint, Vector2 centre, float width) {
    const float h = kWideButtonHeight;
    UiImage* face = SimpleWidgets::Plate(parent, name, tint, centre, {width, h});
    SetRaisedButtonLook(*face, h);
    GameObject* o = face->GetGameObject();
    auto* button = o->AddComponent<Button>();
    // The face's lip is the lower tenth; icon and text sit on the face above it.
    const float faceY = h * 0.05f;
    // The text takes what is left between the icon and the right margin, which is width - 97.6 at
    // this height, so the button must be wider than that. For a width of 300, iconX is -107.1, the
    // text runs from -83.6 to 118.8, and its box is 202.4 wide, centred at 17.6.
    const float iconSize = h * 0.5f;
    const float iconX = -width / 2 + h * 0.55f;
    AddIcon(o, "Icon", icon, Color::White(), {iconX, faceY}, iconSize);
    const float textLeft = iconX + iconSize / 2 + 4;
    const float textRight = width / 2 - h * 0.4f;
    Label* text = AddLabel(o, "Text", caption, 32, {(textLeft + textRight) / 2, faceY},
                           {textRight - textLeft, h * 0.7f});
    MakeBright(*text);
    return button;
}

Button* HudWidgets::RoundButton(GameObject* parent, const std::string& name, UiIcon icon, Color tint,
                                Vector2 centre, float diameter, std::string_view caption) {
    UiImage* face = SimpleWidgets::Plate(parent, name, tint, centre, {diameter, diameter});
    face->sprite = UiSprite("CircleButton", Art().CircleButton(Pixels(diameter)));
    GameObject* o = face->GetGameObject();
    auto* button = o->AddComponent<Button>();
    // The icon is raised slightly from the centre, by 3% of the diameter. The caption below hangs
    // outside the circle: its box starts 2 units under the lower edge and is 44 units wider than
    // the button.
    AddIcon(o, "Icon", icon, Color::White(), {0, diameter * 0.03f}, diameter * 0.5f);
    if (!caption.empty())
        AddLabel(o, "Caption", caption, 20, {0, -diameter / 2 - 16}, {diameter + 44, 28}, kInk, true);
    return button;
}

HudWidgets::OverlayFrame HudWidgets::BuildOverlayFrame(GameObject& root, std::string_view title, Vector2 size,
                                                       Color ribbonTint) {
    // The root fills its parent first, since the "UI" panel and all in it are laid out inside it.
    // Real time keeps the slides independent of the game clock.
    RectTransform::Of(&root)->FillParent();
    auto* animation = root.AddComponent<Animation>();
    animation->AddClip(SlideInClip());
    animation->AddClip(SlideOutClip());
    animation->useRealTime = true;

    OverlayFrame frame;
    frame.ui = SimpleWidgets::FillingChild(&root, "UI");
    // The backdrop is added before the window, so the window comes later among the panel's
    // children and lies over it.
    SimpleWidgets::Backdrop(frame.ui, "Backdrop", kBackdrop)->GetGameObject()->AddComponent<CanvasGroup>();

    UiImage* window = AddPlate(frame.ui, "Window", ProceduralArt::kPanelTint, {0, 0}, size, 36);
    frame.window = window->GetGameObject();

    const float ribbonHeight = 88;
    // The ribbon straddles the window's top edge, reaching 38 units above it and 50 below. Its
    // width is 82% of the window's until that passes 420, at a window width of about 512.
    UiImage* ribbonFace = SimpleWidgets::Plate(frame.window, "Ribbon", ribbonTint, {0, size.y / 2 - 6},
                                               {std::min(size.x * 0.82f, 420.0f), ribbonHeight});
    SetRaisedButtonLook(*ribbonFace, ribbonHeight);
    ribbonFace->raycastTarget = false;
    Label* heading = AddLabel(ribbonFace->GetGameObject(), "Title", title, 42, {0, ribbonHeight * 0.05f},
                              {size.x, ribbonHeight * 0.8f});
    MakeBright(*heading);
    return frame;
}

// Overlays share this one clip object, built at the first call, so a change made to it for one
// overlay would show in the others.
AnimationClipPtr HudWidgets::SlideInClip() {
    static const AnimationClipPtr clip = MakeSlideIn();
    return clip;
}

AnimationClipPtr HudWidgets::SlideOutClip() {
    static const AnimationClipPtr clip = MakeSlideOut();
    return clip;
}

}  // namespace zd

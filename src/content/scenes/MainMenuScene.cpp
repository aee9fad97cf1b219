/*
 * Builds the start screen in code: camera, loader, save object, then one canvas holding the
 * MainMenu component, the decoration, the title, the buttons and the sliding panels. The order of
 * creation is also the stacking order, from the backdrop up to the panels. Button presses go
 * straight to methods of MainMenu, which gets its panels from MenuPanelsContent at the end of the
 * build. The decoration ignores touches and has no behaviour of its own.
 */
#include "content/scenes/MainMenuScene.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "content/art/ProceduralArt.h"
#include "content/data/ManagerTemplates.h"
#include "content/scenes/HudWidgets.h"
#include "content/scenes/MenuPanelsContent.h"
#include "persistence/GameData.h"
#include "platform/Camera.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SimpleWidgets.h"
#include "platform/ui/UiImage.h"
#include "screens/MainMenu.h"
#include "shell/Loader.h"

namespace zd {
namespace {

constexpr float kBubble = 64;  // reference units across one bubble of the decoration
constexpr float kRoundDiameter = 96;
constexpr Color kSubtitleColor = Color::FromBytes(255, 214, 92);

// Converts canvas units to pixels for the drawn pictures, with at least 2 so that a tiny scale
// still yields a picture.
int Pixels(float units) {
    return std::max(2, static_cast<int>(std::lround(units * HudWidgets::PixelScale())));
}

// Adds a still picture at a centre relative to its holder. It is no raycast target, so bubbles and
// cannon never catch a touch meant for a button.
UiImage* Picture(GameObject* parent, const char* name, TexturePtr texture, Vector2 centre, Vector2 size) {
    GameObject* o = parent->GetRuntime().CreateGameObject(name, parent);
    SimpleWidgets::PlaceCentred(o, centre, size);
    auto* image = o->AddComponent<UiImage>();
    image->sprite = Sprite::Create(name, std::move(texture), 100);
    image->raycastTarget = false;
    return image;
}

// Two rows of bubbles hanging from the top edge, as on the board, in a few colour runs.
void HangingBubbles(GameObject* canvas) {
    GameObject* holder = canvas->GetRuntime().CreateGameObject("Bubbles", canvas);
    RectTransform* t = RectTransform::Of(holder);
    t->anchorMin = {0.5f, 1};
    t->anchorMax = {0.5f, 1};
    t->sizeDelta = {0, 0};
    // Each number picks a bubble colour, and -1 leaves the place empty. The second row has eight
    // bubbles because it is shifted by half a bubble: a ninth would reach x = 320, while the first
    // row ends at 288.
    constexpr int rows[][9] = {{0, 0, 1, 1, 2, 2, 3, 3, 4}, {4, 0, 1, 5, 5, 2, 3, 4, -1}};
    ProceduralArt& art = HudWidgets::Art();
    // 0.866 is about half the square root of 3, the row distance of closely packed circles. Rows
    // 55.4 units apart let each lower bubble touch its neighbours above.
    const float rowHeight = kBubble * 0.866f;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 9; ++j) {
            const int type = rows[i][j];
            if (type < 0) continue;
            // Column 4 is the middle of the first row, so its centres run from -256 to 256. The
            // odd row moves 32 units right.
            const float x = (static_cast<float>(j) - 4.0f) * kBubble + (i % 2 ? kBubble / 2 : 0);
            // The holder sits on the top edge, so y is negative. The first row's centres lie at
            // -38, which leaves 6 units above the bubbles.
            const float y = -kBubble / 2 - 6 - static_cast<float>(i) * rowHeight;
            Picture(holder, "Bubble", art.Bubble(type, Pixels(kBubble)), {x, y}, {kBubble, kBubble});
        }
}

// The cannon at the bottom, aiming up with a bubble loaded.
void Cannon(GameObject* canvas) {
    GameObject* holder = canvas->GetRuntime().CreateGameObject("Cannon", canvas);
    RectTransform* t = RectTransform::Of(holder);
    // Anchored to the middle of the bottom edge, so heights below are measured up from the bottom
    // of the screen.
    t->anchorMin = {0.5f, 0};
    t->anchorMax = {0.5f, 0};
    t->sizeDelta = {0, 0};
    ProceduralArt& art = HudWidgets::Art();
    // The other sizes derive from this width. The body is 144 tall with its hub at 48, and its
    // middle at 72, so its centre goes 24 units (a quarter of the width) above the hub.
    const float width = 96;
    const float hubY = 92;
    Picture(holder, "CannonBase", art.CannonBase(Pixels(width * 1.6f)), {0, hubY - width * 0.4f + 20},
            {width * 1.6f, width * 0.8f});
    // The texture is 1.5 widths tall with the hub's centre a third of the way up.
    Picture(holder, "CannonBody", art.Cannon(Pixels(width)), {0, hubY + width * 0.25f},
            {width, width * 1.5f});
    // Made after the base and body so that it lies on top of them, centred on the hub.
    Picture(holder, "LoadedBubble", art.Bubble(2, Pixels(kBubble * 0.8f)), {0, hubY},
            {kBubble * 0.8f, kBubble * 0.8f});
}

void Title(GameObject* canvas) {
    for (auto [name, text, y] :
         {std::tuple{"Title", "Zorizu", 250.0f}, std::tuple{"Title2", "Duvazuv", 170.0f}}) {
        Label* line = HudWidgets::AddLabel(canvas, name, text, 92, {0, y}, {540, 100});
        HudWidgets::MakeBright(*line);
        // Set after MakeBright so that this width is the one that stays.
        line->outlineWidth = 5;
    }
    Label* subtitle = HudWidgets::AddLabel(canvas, "Subtitle", "BUBBLE SHOOTER", 28, {0, 104}, {400, 40},
                                           kSubtitleColor, true);
    subtitle->outlineColor = HudWidgets::kOutline;
    subtitle->outlineWidth = 2;
}

// Makes one button of the row at y = -190. Buttons 96 across and 130 apart leave gaps of 34. The
// caption is looked up by the child name "Caption" and enlarged if there is one. The button is
// returned so that the caller can bind it.
Button* MenuRoundButton(GameObject* canvas, const char* name, UiIcon icon, Color tint, float x,
                        std::string_view caption) {
    Button* b = HudWidgets::RoundButton(canvas, name, icon, tint, {x, -190}, kRoundDiameter, caption);
    if (GameObject* text = b->GetGameObject()->Find("Caption")) {
        auto* label = text->GetComponent<Label>();
        label->fontSize = 24;
        HudWidgets::MakeBright(*label);
    }
    return b;
}

}  // namespace

void BuildMainMenuScene(Runtime& runtime) {
    auto* camera = runtime.CreateGameObject("Main Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color::FromBytes(18, 16, 48);
    AssignManagerTemplates(*runtime.CreateGameObject("Loader")->AddComponent<Loader>());
    runtime.CreateGameObject("GameData")->AddComponent<GameData>();

    GameObject* root = runtime.CreateGameObject("MainMenu");
    root->AddComponent<Canvas>();
    RectTransform::Of(root);
    // Added before any button, because the click handlers below capture this pointer.
    auto* menu = root->AddComponent<MainMenu>();

    HudWidgets::AddBackdrop(root, "MenuBackdrop")->raycastTarget = false;

    HangingBubbles(root);
    Title(root);
    Cannon(root);

    HudWidgets::WideButton(root, "PlayBtn", "PLAY", UiIcon::PLAY, ProceduralArt::kButtonGreen, {0, -40}, 330)
        ->Bind([menu] { menu->PlayBtn_OnClick(); });
    MenuRoundButton(root, "SettingsBtn", UiIcon::SETTINGS, ProceduralArt::kButtonBlue, -130, "Settings")
        ->Bind([menu] { menu->SettingsBtn_OnClick(); });
    MenuRoundButton(root, "ShareBtn", UiIcon::SHARE, ProceduralArt::kButtonOrange, 0, "Share")->Bind([menu] {
        menu->ShareBtn_OnClick();
    });
    MenuRoundButton(root, "RateUsBtn", UiIcon::STAR, ProceduralArt::kButtonPink, 130, "Rate")->Bind([menu] {
        menu->RateUsBtn_OnClick();
    });

    // Last, so that the panels cover everything made above. This call also fills in the menu's
    // panel pointers, which MainMenu has no other source for in this build.
    MenuPanelsContent::Build(runtime, root, *menu);
}

}  // namespace zd

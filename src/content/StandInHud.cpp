/*
 * Builds the puzzle scene's display as a tree of objects under one canvas and returns pointers to
 * its three screen components; the struct doesn't own them. Build works out the canvas scale once,
 * and Overlay uses it to draw sprites at screen resolution while the layout stays in canvas units.
 * Element places the fixed-size pieces, Pill makes the two readouts at the top, and Overlay makes
 * the win and game-over panels, which start hidden.
 */
#include "content/StandInHud.h"

#include <cmath>
#include <string>

#include "content/ProceduralArt.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "screens/GameOverUI.h"
#include "screens/GameUI.h"
#include "screens/GameWinUI.h"

namespace zd {
namespace {

// Anchor and pivot are the same point, so the offset is measured between like points of parent and
// child: anchor {1, 1} with position {-16, -17} puts the child's top-right corner 16 units left of
// and 17 below the parent's.
RectTransform* Element(Runtime& rt, const char* name, GameObject* parent, Vector2 anchor, Vector2 position,
                       Vector2 size) {
    GameObject* o = rt.CreateGameObject(name, parent);
    RectTransform* r = RectTransform::Of(o);
    r->anchorMin = r->anchorMax = anchor;
    r->pivot = anchor;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

SpritePtr UiSprite(const char* name, TexturePtr texture) {
    return Sprite::Create(name, std::move(texture), 100);
}

// Converts canvas units to whole texture pixels: 36 units at scale 1.5 give 54. The floor of 1
// keeps a tiny scale from asking for an empty texture.
int Pixels(float canvasUnits, float scale) {
    return std::max(1, static_cast<int>(std::lround(canvasUnits * scale)));
}

Label* Pill(Runtime& rt, const char* name, const char* labelName, GameObject* parent, Vector2 anchor,
            Vector2 position) {
    RectTransform* pill = Element(rt, name, parent, anchor, position, {150, 56});
    auto* back = pill->GetGameObject()->AddComponent<UiImage>();
    // Half of the 56-unit height, which makes the ends full half circles.
    back->SetRoundedRect(28);
    back->color = {0.08f, 0.06f, 0.22f, 0.55f};
    back->raycastTarget = false;
    GameObject* text = rt.CreateGameObject(labelName, pill->GetGameObject());
    RectTransform::Of(text)->FillParent();
    auto* label = text->AddComponent<Label>();
    label->fontSize = 32;
    label->bold = true;
    label->color = Color::White();
    label->text = "0";
    return label;
}

// A dimmed screen with a panel, a large icon and one round button that plays the level again.
GameObject* Overlay(Runtime& rt, GameObject* parent, ProceduralArt& art, float scale, UiIcon icon,
                    UiIcon buttonIcon, Color buttonTint) {
    GameObject* ui = rt.CreateGameObject("Panel", parent);
    RectTransform::Of(ui)->FillParent();
    auto* dim = ui->AddComponent<UiImage>();
    dim->color = {0.02f, 0.02f, 0.08f, 0.6f};

    RectTransform* panel = Element(rt, "Card", ui, {0.5f, 0.5f}, {0, 40}, {380, 360});
    auto* card = panel->GetGameObject()->AddComponent<UiImage>();
    const int corner = Pixels(36, scale);
    // Four corners wide leaves a middle two corners wide between the borders, which is the part
    // that stretches to the card's size.
    card->sprite = UiSprite("Card", art.Panel(4 * corner, 4 * corner, corner));
    card->type = UiImage::Type::SLICED;
    card->border = {static_cast<float>(corner), static_cast<float>(corner), static_cast<float>(corner),
                    static_cast<float>(corner)};
    // The border is counted in texture pixels; the inverse scale brings it back to canvas units,
    // so 54 pixels at scale 1.5 are a 36-unit corner again.
    card->borderScale = 1 / scale;
    card->color = ProceduralArt::kPanelTint;

    RectTransform* badge = Element(rt, "Icon", panel->GetGameObject(), {0.5f, 0.5f}, {0, 50}, {150, 150});
    auto* badgeImage = badge->GetGameObject()->AddComponent<UiImage>();
    badgeImage->sprite = UiSprite("Icon", art.Icon(icon, Pixels(150, scale)));
    badgeImage->color =
        icon == UiIcon::STAR ? Color::FromBytes(255, 196, 40) : Color::FromBytes(120, 110, 160);
    badgeImage->raycastTarget = false;

    RectTransform* button =
        Element(rt, "Button", panel->GetGameObject(), {0.5f, 0.5f}, {0, -100}, {110, 110});
    auto* face = button->GetGameObject()->AddComponent<UiImage>();
    face->sprite = UiSprite("Button", art.CircleButton(Pixels(110, scale)));
    face->color = buttonTint;
    RectTransform* glyph = Element(rt, "Glyph", button->GetGameObject(), {0.5f, 0.5f}, {0, 4}, {62, 62});
    auto* glyphImage = glyph->GetGameObject()->AddComponent<UiImage>();
    glyphImage->sprite = UiSprite("Glyph", art.Icon(buttonIcon, Pixels(62, scale)));
    glyphImage->raycastTarget = false;
    // Both overlays load the same scene, and the literal has to match LevelBasedScene::kName.
    button->GetGameObject()->AddComponent<Button>()->Bind([] { SceneManager::LoadScene("LevelBased"); });
    return ui;
}

}  // namespace

StandInHud StandInHud::Build(Runtime& rt, ProceduralArt& art) {
    const float scale = Canvas::ScaleFactor(rt.screenWidth, rt.screenHeight);
    GameObject* root = rt.CreateGameObject("GameUI");
    root->AddComponent<Canvas>()->sortingOrder = 10;
    RectTransform::Of(root);
    StandInHud hud;
    hud.gameUI = root->AddComponent<GameUI>();

    // The returned label is dropped, so the object name "level" is the handle left for finding it.
    Pill(rt, "Level", "level", root, {0, 1}, {16, -17});
    hud.gameUI->scoreTxt = Pill(rt, "Score", "Value", root, {1, 1}, {-16, -17});

    GameObject* win = rt.CreateGameObject("GameWinUI", root);
    RectTransform::Of(win)->FillParent();
    hud.gameWinUI = win->AddComponent<GameWinUI>();
    hud.gameWinUI->ui = Overlay(rt, win, art, scale, UiIcon::STAR, UiIcon::NEXT, ProceduralArt::kButtonGreen);
    // Only the panel is switched off; the object with the GameWinUI component stays active and
    // holds the pointer needed to show it.
    hud.gameWinUI->ui->SetActive(false);

    GameObject* lose = rt.CreateGameObject("GameOverUI", root);
    RectTransform::Of(lose)->FillParent();
    hud.gameOverUI = lose->AddComponent<GameOverUI>();
    hud.gameOverUI->ui =
        Overlay(rt, lose, art, scale, UiIcon::RESTART, UiIcon::RESTART, ProceduralArt::kButtonOrange);
    hud.gameOverUI->ui->SetActive(false);
    return hud;
}

}  // namespace zd

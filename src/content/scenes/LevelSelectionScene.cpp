/*
 * Builds the level list screen in code: camera, loader, heading, star count, a scrolling grid
 * inside a stretched panel, and the component that runs the screen. The grid starts without
 * entries. Build gives LevelSelectionUI the scroll view, the list, an entry template and two tile
 * pictures drawn here pixel by pixel. The star count stays blank until its component's Start reads
 * the totals from LevelLoader. Sizes are in canvas units and become pixels only where a picture is
 * drawn.
 */
#include "content/scenes/LevelSelectionScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/ArtCanvas.h"
#include "content/art/InterfacePainter.h"
#include "content/art/ProceduralArt.h"
#include "content/data/ManagerTemplates.h"
#include "content/scenes/HudWidgets.h"
#include "levels/LevelLoader.h"
#include "platform/Camera.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiImage.h"
#include "screens/LevelItem.h"
#include "screens/LevelSelectionUI.h"
#include "shell/Loader.h"

namespace zd {
namespace {

// Four tiles and three gaps take 4 * 104 + 3 * 18 = 470 units. The view is 536 - 2 * 14 = 508
// wide, so 19 units stay free on either side and the scrollbar fits at the right. Check this sum
// when changing the tile, gap, panel or inset size.
constexpr float kTileSize = 104;  // canvas units
constexpr Vector2 kTileSpacing{18, 24};
constexpr float kPanelWidth = 536;
constexpr float kPanelTop = 172;  // from the top of the screen
constexpr float kPanelBottom = 36;
constexpr float kViewInset = 14;
constexpr Color kUnlockedTint = ProceduralArt::kButtonOrange;
constexpr Color kLockedTint = Color::FromBytes(150, 150, 178);
constexpr Color kLockInk = Color::FromBytes(70, 66, 104);
constexpr Color kStarGold = Color::FromBytes(255, 214, 64);
constexpr Color kEmptyStar = Color::FromBytes(70, 40, 20, 110);

// Turns canvas units into whole pixels at the current interface scale. The floor of 8 keeps a tile
// picture drawable when the scale is very small.
int Pixels(float units) {
    return std::max(8, static_cast<int>(std::lround(units * HudWidgets::PixelScale())));
}

// A level's tile: the raised button in `tint`; a locked one carries a lock in its lower right.
SpritePtr TileSprite(Color tint, bool locked) {
    const int n = Pixels(kTileSize);
    ArtCanvas tile(n, n);
    art::DrawButton(tile);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The pixel's colour is divided by its alpha before tinting, because the canvas holds
            // colour already multiplied by alpha. A red of 0.4 at alpha 0.5 becomes 0.8 times the
            // tint, and the alpha goes back in as the coverage. Skipping empty pixels also avoids
            // a division by zero.
            const Color p = tile.Get(x, y);
            if (p.a <= 0) continue;
            tile.Set(x, y, {p.r / p.a * tint.r, p.g / p.a * tint.g, p.b / p.a * tint.b, 1}, p.a);
        }
    if (locked) {
        // The lock's size and margins are integer percentages of the tile, so they scale with it.
        // For n = 104 the lock is 35 pixels across and starts at x = 104 - 35 - 6 = 63 and y = 104
        // - 35 - 12 = 57. The larger margin below keeps it clear of the button's lip.
        const int k = n * 34 / 100;
        ArtCanvas lock(k, k);
        art::DrawIcon(lock, UiIcon::LOCK);
        const int ox = n - k - n * 6 / 100, oy = n - k - n * 12 / 100;
        for (int y = 0; y < k; ++y)
            for (int x = 0; x < k; ++x)
                if (const float a = lock.Get(x, y).a; a > 0) tile.Blend(ox + x, oy + y, kLockInk, a);
    }
    return Sprite::Create(locked ? "LockedLevel" : "UnlockedLevel",
                          tile.ToTexture(locked ? "locked-level" : "unlocked-level"), 100);
}

// Describes one entry of the list. The builder stores the background, number, stars and button in
// LevelItem, and the number's text is left empty here because the template stands for no
// particular level.
TemplatePtr LevelItemTemplate() {
    return MakeTemplate("LevelItem", [](GameObject& root) {
        RectTransform::Of(&root);
        auto* bg = root.AddComponent<UiImage>();
        auto* button = root.AddComponent<Button>();
        button->targetGraphic = bg;
        // The tile's face is above its lip, the lower tenth.
        Label* number = HudWidgets::AddLabel(&root, "Number", "", 40, {0, kTileSize * 0.05f},
                                             {kTileSize * 0.9f, kTileSize * 0.6f});
        HudWidgets::MakeBright(*number);
        auto* item = root.AddComponent<LevelItem>();
        item->bgImage = bg;
        item->levelNumberTxt = number;
        // The best stars sit along the face's lower edge, under the number.
        for (int k = 0; k < 3; ++k)
            item->stars[k] =
                HudWidgets::AddIcon(&root, "Star" + std::to_string(k + 1), UiIcon::STAR, kStarGold,
                                    {(k - 1) * kTileSize * 0.24f, -kTileSize * 0.27f}, kTileSize * 0.22f);
        item->starColor = kStarGold;
        item->emptyStarColor = kEmptyStar;
        item->button = button;
    });
}

// "37 / 300": the best stars of every level against all there are, filled in once the
// catalogue is known.
class StarsCaption : public Component {
  public:
    // Set by Build right after the component is added. While it is null, Start does nothing.
    Label* caption = nullptr;

  protected:
    // Counts three stars for each level, so 100 levels with 37 stars earned read "37 / 300".
    // Without a LevelLoader the label keeps its empty text. The text is written here once and
    // doesn't follow later changes by itself.
    void Start() override {
        LevelLoader* levels = LevelLoader::Instance();
        if (!levels || !caption) return;
        caption->text =
            std::to_string(levels->TotalStars()) + " / " + std::to_string(3 * levels->TotalLevels());
    }
};

// Pins an object to a point on the parent's top edge, with x as a fraction of the width (0 left, 1
// right) and fromTop measured downwards. Only the y position is replaced, so callers set x
// afterwards through the returned transform.
RectTransform* AnchorTop(GameObject* object, float x, float fromTop) {
    RectTransform* t = RectTransform::Of(object);
    t->anchorMin = t->anchorMax = {x, 1};
    t->anchoredPosition.y = -fromTop;
    return t;
}

}  // namespace

void LevelSelectionScene::Build(Runtime& rt) {
    auto* camera = rt.CreateGameObject("Main Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color::FromBytes(18, 16, 48);
    AssignManagerTemplates(*rt.CreateGameObject("Loader")->AddComponent<Loader>());

    GameObject* root = rt.CreateGameObject("LevelSelectionCanvas");
    root->AddComponent<Canvas>();
    RectTransform::Of(root);

    HudWidgets::AddBackdrop(root, "LevelsBackdrop");

    Label* title = HudWidgets::AddLabel(root, "Title", "LEVELS", 52, {0, 0}, {300, 80});
    HudWidgets::MakeBright(*title);
    AnchorTop(title->GetGameObject(), 0.5f, 86);

    Button* back =
        HudWidgets::RoundButton(root, "BackBtn", UiIcon::BACK, ProceduralArt::kButtonBlue, {0, 0}, 84);
    // The anchor is the left edge, so x = 66 puts the 84-unit button 66 - 42 = 24 units in from
    // that edge.
    AnchorTop(back->GetGameObject(), 0, 86)->anchoredPosition.x = 66;

    UiImage* counter = HudWidgets::AddPlate(root, "Stars", HudWidgets::kHudTint, {0, 0}, {150, 54}, 27);
    // Anchored to the right edge, so the offset is negative: the centre lies 88 units in and half
    // the width is 75, which leaves 13 units.
    AnchorTop(counter->GetGameObject(), 1, 86)->anchoredPosition.x = -88;
    HudWidgets::AddIcon(counter->GetGameObject(), "Star", UiIcon::STAR, kStarGold, {-50, 1}, 30);
    Label* stars = HudWidgets::AddLabel(counter->GetGameObject(), "Count", "", 22, {14, 0}, {108, 40},
                                        Color::White(), true);
    counter->GetGameObject()->AddComponent<StarsCaption>()->caption = stars;

    // The height of 100 is only a starting value. The anchors and sizeDelta set below replace it
    // with one that follows the screen.
    UiImage* panelImage =
        HudWidgets::AddPlate(root, "Panel", ProceduralArt::kPanelTint, {0, 0}, {kPanelWidth, 100}, 36);
    RectTransform* panel = RectTransform::Of(panelImage->GetGameObject());
    panel->anchorMin = {0.5f, 0};
    panel->anchorMax = {0.5f, 1};
    // With the anchors stretched from bottom to top, a negative height is taken off the parent's:
    // 172 + 36 = 208 units less.
    panel->sizeDelta = {kPanelWidth, -(kPanelTop + kPanelBottom)};
    // Shifts the centre by (36 - 172) / 2 = -68 because the margins differ. On a canvas 960 high
    // the panel is 752 tall with its centre at 412, so it runs from 36 to 788, which is 172 below
    // the top.
    panel->anchoredPosition = {0, (kPanelBottom - kPanelTop) / 2};

    GameObject* view = rt.CreateGameObject("Levels", panel->GetGameObject());
    RectTransform* viewRect = RectTransform::Of(view);
    viewRect->FillParent();
    viewRect->sizeDelta = {-2 * kViewInset, -2 * kViewInset};
    view->AddComponent<UiImage>()->color = Color::Clear();  // drags start between tiles too
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;

    GameObject* list = rt.CreateGameObject("LevelsList", view);
    RectTransform* listRect = RectTransform::Of(list);
    // The list spans the view's width and hangs from its top edge. With the pivot at the top,
    // extra rows extend it downwards and level 1 keeps its place.
    listRect->anchorMin = {0, 1};
    listRect->anchorMax = {1, 1};
    listRect->pivot = {0.5f, 1};
    listRect->sizeDelta = {0, 0};
    auto* grid = list->AddComponent<GridLayoutGroup>();
    grid->cellSize = {kTileSize, kTileSize};
    grid->spacing = kTileSpacing;
    grid->padding = {0, 0, 22, 22};
    grid->childAlignment = GridLayoutGroup::Alignment::UPPER_CENTER;
    grid->constraint = GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT;
    grid->constraintCount = kLevelsPerLine;
    // The list is given no height of its own above, so the grid has to supply it for scrolling to
    // have a range. For 100 levels that is 25 rows, 25 * 104 + 24 * 24 = 3176 units before
    // padding.
    grid->fitHeight = true;
    scroll->content = listRect;

    // Where in the list the view is, in the margin right of the tiles.
    GameObject* bar = rt.CreateGameObject("Scrollbar", panel->GetGameObject());
    // The bar belongs to the panel and not to the list, so it doesn't move with the tiles. It ends
    // 14 + 20 = 34 units short of the panel at both ends, and its right edge sits 14 units in.
    RectTransform* barRect = RectTransform::Of(bar);
    barRect->anchorMin = {1, 0};
    barRect->anchorMax = {1, 1};
    barRect->pivot = {1, 0.5f};
    barRect->sizeDelta = {8, -2 * (kViewInset + 20)};
    barRect->anchoredPosition = {-kViewInset, 0};
    auto* track = bar->AddComponent<UiImage>();
    track->SetRoundedRect(4);
    track->color = Color::FromBytes(46, 40, 78, 30);
    auto* scrollbar = bar->AddComponent<Scrollbar>();
    scrollbar->direction = Scrollbar::Direction::BOTTOM_TO_TOP;
    GameObject* handle = rt.CreateGameObject("Handle", bar);
    RectTransform* handleRect = RectTransform::Of(handle);
    // No size beyond its anchors, so the handle covers just the stretch of track its anchors span.
    handleRect->sizeDelta = {};
    auto* handleImage = handle->AddComponent<UiImage>();
    handleImage->SetRoundedRect(4);
    handleImage->color = Color::FromBytes(46, 40, 78, 120);
    scrollbar->handleRect = handleRect;
    scrollbar->targetGraphic = handleImage;
    scroll->verticalScrollbar = scrollbar;

    auto* ui = rt.CreateGameObject("LevelSelectionUI")->AddComponent<LevelSelectionUI>();
    ui->levelsScrollRect = scroll;
    ui->levelsList = list;
    ui->levelItemPrefab = LevelItemTemplate();
    // Both backgrounds are drawn once per scene build, since tinting every pixel for each tile
    // would be wasteful.
    ui->lockedLvlBG = TileSprite(kLockedTint, true);
    ui->unlockedLvlBG = TileSprite(kUnlockedTint, false);
    // The button keeps a plain pointer to the screen's component, so the two have to live equally
    // long. Both are made in this scene.
    back->Bind([ui] { ui->BackBtn_OnClick(); });
}

}  // namespace zd

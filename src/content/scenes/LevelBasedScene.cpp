/*
 * Supplies the puzzle mode's pieces for the shared scene building: its rules object, board scale,
 * queue swap controls and play field. BuildField sets up the camera and loader, runs the caller's
 * hooks at their two points and hands the board over to AddGameBoard with Parts as the mode.
 * Positions come from the PuzzleLayout inside the BoardTemplates chosen for the screen size.
 * Finish needs a finished board, because the swap buttons keep a pointer to it.
 */
#include "content/scenes/LevelBasedScene.h"

#include <cmath>
#include <string_view>

#include "board/PuzzleBoard.h"
#include "content/art/ProceduralArt.h"
#include "content/data/BoardTemplates.h"
#include "content/scenes/DirectStartLevel.h"
#include "content/scenes/GameFieldContent.h"
#include "content/scenes/GameModeScene.h"
#include "input/AimController.h"
#include "input/PlayerController.h"
#include "modes/LevelManager.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace zd {
namespace {

constexpr float kSwapButtonSize = 62;  // canvas units
// Larger than the drawn button, which leaves 12 units around it that still count as a hit.
constexpr float kSwapHitSize = 86;
constexpr float kNextBubbleHitSize = 72;

// A button of the queue's controls: an invisible hit area of `hitSize` around `centre`.
Button* HitArea(Runtime& rt, const char* name, GameObject* canvas, const PuzzleLayout& l, Vector2 centre,
                float hitSize) {
    GameObject* o = rt.CreateGameObject(name, canvas);
    RectTransform* r = RectTransform::Of(o);
    // Both anchors sit on the canvas's bottom centre, so the position is an offset from that point
    // and sizeDelta is the full size, whatever the canvas measures.
    r->anchorMin = r->anchorMax = {0.5f, 0};
    r->anchoredPosition = l.ToCanvasFromBottomCentre(centre);
    r->sizeDelta = {hitSize, hitSize};
    auto* hit = o->AddComponent<UiImage>();
    // Invisible, but still the button's touch target: unlike the face and icon images, it leaves
    // raycastTarget alone.
    hit->color = Color::Clear();
    return o->AddComponent<Button>();
}

// The swap control: a round button with the swap icon above the next bubble, and the next
// bubble itself, both calling the board's swap.
void BuildQueueControls(Runtime& rt, const BoardTemplates& t, PuzzleBoard* board) {
    const PuzzleLayout& l = t.layout;
    ProceduralArt& art = BoardTemplates::Art();
    const float scale = Canvas::ScaleFactor(rt.screenWidth, rt.screenHeight);
    // Sizes are turned into pixels by hand here: at a scale of 1.5 the 62-unit button is painted
    // 93 pixels wide and its icon 54.
    const int buttonPixels = static_cast<int>(std::lround(kSwapButtonSize * scale));

    GameObject* canvas = rt.CreateGameObject("QueueControls");
    canvas->AddComponent<Canvas>()->sortingOrder = -1;  // under the display and its overlays
    RectTransform::Of(canvas);

    Button* swap = HitArea(rt, "SwapButton", canvas, l, l.swapButtonCentre, kSwapHitSize);
    GameObject* face = rt.CreateGameObject("Face", swap->GetGameObject());
    RectTransform* faceRect = RectTransform::Of(face);
    faceRect->sizeDelta = {kSwapButtonSize, kSwapButtonSize};
    auto* faceImage = face->AddComponent<UiImage>();
    faceImage->sprite = Sprite::Create("SwapButton", art.CircleButton(buttonPixels), 100);
    faceImage->color = ProceduralArt::kButtonBlue;
    faceImage->raycastTarget = false;
    // The hit area's own image is clear, so the button's state has to be shown on the visible face
    // instead.
    swap->targetGraphic = faceImage;
    GameObject* icon = rt.CreateGameObject("Icon", face);
    RectTransform* iconRect = RectTransform::Of(icon);
    iconRect->anchoredPosition = {0, 2};
    iconRect->sizeDelta = {kSwapButtonSize * 0.58f, kSwapButtonSize * 0.58f};
    auto* iconImage = icon->AddComponent<UiImage>();
    iconImage->sprite = Sprite::Create(
        "SwapIcon", art.Icon(UiIcon::SWAP, static_cast<int>(std::lround(kSwapButtonSize * 0.58f * scale))),
        100);
    iconImage->raycastTarget = false;

    Button* next = HitArea(rt, "NextBubbleButton", canvas, l, l.nextBubblePosition.XY(), kNextBubbleHitSize);
    // Both buttons hold the raw board pointer, so the board must live as long as they do.
    for (Button* b : {swap, next}) {
        b->Bind([board] { board->AExchange(); });
        b->navigable = false;  // the swap has keys of its own
    }
}

}  // namespace

LevelGrid LevelBasedScene::BuiltInLevel() {
    // R Y G B P in type order; '.' is an empty cell.
    constexpr std::string_view rows[] = {
        "RRYYGGBBP",
        "RYYGGBBPP",
        ".PPRRYY..",
    };
    // Starts with every cell at -1, the empty value, so the rows below the three given ones stay
    // empty.
    LevelGrid grid(PuzzleLayout::kRows, std::vector<int>(PuzzleLayout::kColumns, -1));
    // A letter's position here is its bubble type, so the order must match the type numbers: R is
    // 0, P is 4.
    constexpr std::string_view codes = "RYGBPC";
    for (size_t i = 0; i < std::size(rows); ++i)
        for (size_t j = 0; j < rows[i].size() && j < grid[i].size(); ++j) {
            // A character not in `codes`, such as '.', gives npos and so -1. The row ".PPRRYY.."
            // becomes -1 4 4 0 0 1 1 -1 -1. The loop checks only columns against the grid, so
            // `rows` must not grow beyond kRows.
            const size_t type = codes.find(rows[i][j]);
            grid[i][j] = type == std::string_view::npos ? -1 : static_cast<int>(type);
        }
    return grid;
}

// Returns a reference into `t`, valid only as long as the templates are.
const PuzzleLayout& LevelBasedScene::Parts::TemplatesFor(const BoardTemplates& t) {
    return t.layout;
}

LevelManager* LevelBasedScene::Parts::BeforeField(Runtime& rt) {
    GameObject* rulesObject = rt.CreateGameObject("LevelManager");
    // DirectStartLevel goes on first, so it is already on the object when LevelManager is added.
    rulesObject->AddComponent<DirectStartLevel>();
    return rulesObject->AddComponent<LevelManager>();
}

void LevelBasedScene::Parts::DressBoard(const PuzzleLayout&, PuzzleBoard& board) {
    // One factor on all three axes keeps the board's proportions; the layout argument is not
    // needed, as the scale is a constant.
    board.scale = {PuzzleLayout::kQueueScale, PuzzleLayout::kQueueScale, PuzzleLayout::kQueueScale};
}

void LevelBasedScene::Parts::Finish(Runtime& rt, const BoardTemplates& t, PuzzleBoard* board) {
    BuildQueueControls(rt, t, board);
}

PuzzleBoard* LevelBasedScene::BuildField(Runtime& rt, const FieldHooks& hooks) {
    // The templates are picked for the screen size at the moment of building.
    const BoardTemplates& t = BoardTemplates::For(rt.screenWidth, rt.screenHeight);

    GameFieldContent::AddCameraAndLoader(rt);
    // An empty std::function throws when called, so both hooks are tested first; the level editor
    // passes neither.
    if (hooks.afterLoader) hooks.afterLoader();

    // Captures `hooks` by reference, so it may be used only while BuildField is running.
    const auto beforeBoard = [&] {
        if (hooks.beforeBoard) hooks.beforeBoard();
    };
    return AddGameBoard<Parts>(rt, t, Parts::TemplatesFor(t), beforeBoard).board;
}

}  // namespace zd

#include "content/scenes/LevelBasedScene.h"

#include <cmath>
#include <string_view>

#include "board/BubbleShooterBase.h"
#include "board/ObjectPooler.h"
#include "content/art/ProceduralArt.h"
#include "content/audio/GameSounds.h"
#include "content/data/BoardTemplates.h"
#include "content/data/GameColorMappings.h"
#include "content/data/ManagerTemplates.h"
#include "content/scenes/AimGuideContent.h"
#include "content/scenes/DirectStartLevel.h"
#include "content/scenes/PuzzleHudContent.h"
#include "input/AimController.h"
#include "input/PlayerController.h"
#include "modes/LevelManager.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Runtime.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "shell/GameCamera.h"
#include "shell/Loader.h"

namespace zd {
namespace {

constexpr float kBubbleMoveSpeed = 16;  // world units per second: the top in about half a second
constexpr float kBubbleDropSpeed = 2;   // a fallen bubble shows for about a fifth of a second
constexpr float kMaxPlayerRotation = 75;
constexpr int kBurstPoolSize = 12;
constexpr float kSwapButtonSize = 62;  // canvas units
constexpr float kSwapHitSize = 86;
constexpr float kNextBubbleHitSize = 72;

GameObject* Place(Runtime& rt, const char* name, Vector3 at, GameObject* parent = nullptr) {
    GameObject* o = rt.CreateGameObject(name, parent);
    o->transform.localPosition = at;
    return o;
}

SpriteRenderer* Draw(GameObject* o, SpritePtr sprite, const char* layer, int order = 0) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

ObjectPooler* Pool(Runtime& rt, const char* name, TemplatePtr recipe, int size) {
    auto* pool = rt.CreateGameObject(name)->AddComponent<ObjectPooler>();
    pool->objectPrefab = std::move(recipe);
    pool->poolSize = size;
    pool->shouldGrow = true;
    return pool;
}

GameObject* Wall(Runtime& rt, const char* name, const BoardTemplates& t, float x) {
    const PuzzleLayout& l = t.layout;
    const float below = l.ceilingY - PuzzleLayout::kCeilingThickness / 2;
    GameObject* wall = Place(rt, name, {x, below - l.wallHeight / 2, 0});
    Draw(wall, t.wallSprite, "Default");
    wall->AddComponent<BoxCollider2D>()->size = {PuzzleLayout::kWallThickness, l.wallHeight};
    return wall;
}

// A button of the queue's controls: an invisible hit area of `hitSize` around `centre`.
Button* HitArea(Runtime& rt, const char* name, GameObject* canvas, const PuzzleLayout& l, Vector2 centre,
                float hitSize) {
    GameObject* o = rt.CreateGameObject(name, canvas);
    RectTransform* r = RectTransform::Of(o);
    r->anchorMin = r->anchorMax = {0.5f, 0};
    r->anchoredPosition = l.ToCanvasFromBottomCentre(centre);
    r->sizeDelta = {hitSize, hitSize};
    auto* hit = o->AddComponent<UiImage>();
    hit->color = Color::Clear();
    return o->AddComponent<Button>();
}

// The swap control: a round button with the swap icon above the next bubble, and the next
// bubble itself, both calling the board's swap.
void BuildQueueControls(Runtime& rt, const BoardTemplates& t, BubbleShooterBase* board) {
    const PuzzleLayout& l = t.layout;
    ProceduralArt& art = BoardTemplates::Art();
    const float scale = Canvas::ScaleFactor(rt.screenWidth, rt.screenHeight);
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
    LevelGrid grid(PuzzleLayout::kRows, std::vector<int>(PuzzleLayout::kColumns, -1));
    constexpr std::string_view codes = "RYGBPC";
    for (size_t i = 0; i < std::size(rows); ++i)
        for (size_t j = 0; j < rows[i].size() && j < grid[i].size(); ++j) {
            const size_t type = codes.find(rows[i][j]);
            grid[i][j] = type == std::string_view::npos ? -1 : static_cast<int>(type);
        }
    return grid;
}

void LevelBasedScene::Build(Runtime& rt) {
    const BoardTemplates& t = BoardTemplates::For(rt.screenWidth, rt.screenHeight);
    const PuzzleLayout& l = t.layout;

    GameObject* cameraObject = rt.CreateGameObject("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = PuzzleLayout::kDesignOrthographicSize;
    camera->backgroundColor = Color::FromBytes(18, 16, 48);
    cameraObject->AddComponent<GameCamera>();

    AssignManagerTemplates(*rt.CreateGameObject("Loader")->AddComponent<Loader>());
    // The puzzle rules: they load the chosen level from the catalogue when the scene starts.
    GameObject* rulesObject = rt.CreateGameObject("LevelManager");
    rulesObject->AddComponent<DirectStartLevel>();
    auto* rules = rulesObject->AddComponent<LevelManager>();

    Draw(rt.CreateGameObject("Background"), t.backgroundSprite, "Background");
    GameObject* leftWall = Wall(rt, "LeftWall", t, -l.wallX);
    GameObject* rightWall = Wall(rt, "RightWall", t, l.wallX);
    GameObject* ceiling = Place(rt, "Ceiling", {0, l.ceilingY, 0});
    Draw(ceiling, t.ceilingSprite, "Default");
    // A bubble that comes to rest below this line loses the game.
    const float lastRow = l.CellCentre(PuzzleLayout::kRows - 1, 0).y;
    Draw(Place(rt, "Deadline", {0, lastRow + l.rowHeight / 2, 0}), t.deadlineSprite, "Default")->color = {
        1, 1, 1, 0.22f};

    GameObject* playerSpawn = Place(rt, "PlayerBubbleSpawn", l.cannonPosition);
    GameObject* nextSpawn = Place(rt, "NextBubbleSpawn", l.nextBubblePosition);

    ObjectPooler* bursts = Pool(rt, "BubbleBurstFXPool", t.burstEffect, kBurstPoolSize);
    auto* aim = rt.CreateGameObject("AimController")->AddComponent<AimController>();
    aim->aimSegmentsPooler = Pool(rt, "AimStarPool", t.aimStar, 1);
    aim->arrowSegmentsPooler = Pool(rt, "AimArrowPool", t.aimArrow, 1);

    Draw(Place(rt, "CannonBase", l.cannonPosition), t.cannonBaseSprite, "Foreground",
         BoardTemplates::kCannonBaseOrder);
    GameObject* cannon = Place(rt, "Player", l.cannonPosition);
    Draw(rt.CreateGameObject(BoardTemplates::kCannonBody, cannon), t.cannonSprite, "Foreground",
         BoardTemplates::kCannonOrder);
    auto* cannonAnim = cannon->AddComponent<Animation>();
    for (const AnimationClipPtr& clip : {t.cannonPress, t.cannonRelease, t.cannonFire})
        cannonAnim->AddClip(clip);
    cannon->AddComponent<AudioSource>();
    auto* controller = cannon->AddComponent<PlayerController>();
    controller->maxPlayerRotation = kMaxPlayerRotation;
    controller->aimController = aim;
    controller->cannonPressAnim = t.cannonPress;
    controller->cannonReleaseAnim = t.cannonRelease;
    controller->cannonFireAnim = t.cannonFire;
    controller->shootSound = GameSounds::ShotSound();

    // The display comes before the board, which shows the level number on it when created.
    const PuzzleHud hud = PuzzleHudContent::Build(rt);

    GameObject* boardObject = rt.CreateGameObject("BubbleShooter");
    boardObject->AddComponent<AudioSource>();
    auto* board = boardObject->AddComponent<BubbleShooterBase>();
    board->player = cannon;
    board->playerBubblePrefab = t.playerBubble;
    board->bubblePrefab = t.bubble;
    board->nextPlayerBubblePrefab = t.countdownBubble;
    board->numberOfRows = PuzzleLayout::kRows;
    board->numberOfColumns = PuzzleLayout::kColumns;
    board->rowHeight = l.rowHeight;
    board->firstBubblePosition = l.firstBubblePosition;
    board->bubbleSprites = t.bubbleSprites;
    board->bubbleMoveSpeed = kBubbleMoveSpeed;
    board->bubbleDropSpeed = kBubbleDropSpeed;
    board->leftBoundary = leftWall;
    board->rightBoundary = rightWall;
    board->topBoundary = ceiling;
    board->bubbleLoadAnim = t.bubbleLoad;
    board->nextBubbleAppearAnim = t.nextBubbleAppear;
    board->colorMappings = t.colorMappings;
    board->gameOverBubbleSprite = t.gameOverBubbleSprite;
    board->scale = {PuzzleLayout::kQueueScale, PuzzleLayout::kQueueScale, PuzzleLayout::kQueueScale};
    board->playerBubbleSpawnPoint = playerSpawn;
    board->nextBubbleSpawnPoint = nextSpawn;
    board->bubbleBurstFXPooler = bursts;
    board->shiftBubblesDownSound = GameSounds::RowShiftSound();
    PuzzleHudContent::Connect(hud, *board, rules);

    BuildQueueControls(rt, t, board);
    AddAimGuide(rt, t, board);
}

}  // namespace zd

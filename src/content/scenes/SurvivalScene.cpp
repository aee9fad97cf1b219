#include "content/scenes/SurvivalScene.h"

#include "board/ObjectPooler.h"
#include "board/SBubbleShooterBase.h"
#include "content/audio/GameSounds.h"
#include "content/data/BoardTemplates.h"
#include "content/data/ManagerTemplates.h"
#include "content/scenes/AimGuideContent.h"
#include "content/scenes/SurvivalHudContent.h"
#include "content/scenes/SurvivalTemplates.h"
#include "input/SAimController.h"
#include "input/SPlayerController.h"
#include "modes/SurvivalLevelManager.h"
#include "persistence/GameData.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Runtime.h"
#include "platform/SpriteRenderer.h"
#include "shell/GameCamera.h"
#include "shell/Loader.h"

namespace zd {
namespace {

constexpr float kBubbleMoveSpeed = 16;  // as the puzzle scene: the top in about half a second
constexpr float kBubbleDropSpeed = 2;
constexpr float kMaxPlayerRotation = 75;
constexpr int kBurstPoolSize = 12;

GameObject* Place(Runtime& rt, const char* name, Vector3 at) {
    GameObject* o = rt.CreateGameObject(name);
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

}  // namespace

void SurvivalScene::Build(Runtime& rt) {
    const BoardTemplates& t = BoardTemplates::For(rt.screenWidth, rt.screenHeight);
    const SurvivalTemplates& s = SurvivalTemplates::For(t);
    const PuzzleLayout& l = t.layout;

    GameObject* cameraObject = rt.CreateGameObject("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = PuzzleLayout::kDesignOrthographicSize;
    camera->backgroundColor = Color::FromBytes(18, 16, 48);
    cameraObject->AddComponent<GameCamera>();

    AssignManagerTemplates(*rt.CreateGameObject("Loader")->AddComponent<Loader>());
    // The save must exist before the board reads it; when the game was started here directly,
    // this one becomes the shared save (a later copy goes again at the end of its frame).
    rt.CreateGameObject("GameData")->AddComponent<GameData>();

    Draw(rt.CreateGameObject("Background"), t.backgroundSprite, "Background");
    GameObject* leftWall = Wall(rt, "LeftWall", t, -l.wallX);
    GameObject* rightWall = Wall(rt, "RightWall", t, l.wallX);
    GameObject* ceiling = Place(rt, "Ceiling", {0, l.ceilingY, 0});
    Draw(ceiling, t.ceilingSprite, "Default");
    const float lastRow = l.CellCentre(PuzzleLayout::kRows - 1, 0).y;
    Draw(Place(rt, "Deadline", {0, lastRow + l.rowHeight / 2, 0}), t.deadlineSprite, "Default")->color = {
        1, 1, 1, 0.22f};

    GameObject* playerSpawn = Place(rt, "PlayerBubbleSpawn", l.cannonPosition);
    GameObject* nextSpawn = Place(rt, "NextBubbleSpawn", s.nextBubblePosition);

    ObjectPooler* bursts = Pool(rt, "BubbleBurstFXPool", t.burstEffect, kBurstPoolSize);
    auto* aim = rt.CreateGameObject("AimController")->AddComponent<SAimController>();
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
    auto* controller = cannon->AddComponent<SPlayerController>();
    controller->maxPlayerRotation = kMaxPlayerRotation;
    controller->aimController = aim;
    controller->cannonPressAnim = t.cannonPress;
    controller->cannonReleaseAnim = t.cannonRelease;
    controller->cannonFireAnim = t.cannonFire;
    controller->shootSound = GameSounds::ShotSound();

    const SurvivalHud hud = SurvivalHudContent::Build(rt);

    GameObject* boardObject = rt.CreateGameObject("BubbleShooter");
    boardObject->AddComponent<AudioSource>();
    auto* board = boardObject->AddComponent<SBubbleShooterBase>();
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
    board->bubbleLoadAnim = s.bubbleLoad;
    board->nextBubbleAppearAnim = s.nextBubbleAppear;
    board->colorMappings = t.colorMappings;
    board->gameOverBubbleSprite = t.gameOverBubbleSprite;
    board->playerBubbleSpawnPoint = playerSpawn;
    board->nextBubbleSpawnPoint = nextSpawn;
    board->bubbleBurstFXPooler = bursts;
    board->shiftBubblesDownSound = GameSounds::RowShiftSound();
    board->addScoreText = s.addScoreText;

    // After the board: its scene start reloads the save that the rules' start acts on.
    auto* rules = rt.CreateGameObject("SurvivalLevelManager")->AddComponent<SurvivalLevelManager>();
    SurvivalHudContent::Connect(hud, *board, rules);
    AddAimGuide(rt, t, board);
}

}  // namespace zd

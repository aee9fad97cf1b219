/*
 * Builds the play field shared by the game modes and wires it into a board. Objects are positioned
 * from the PuzzleLayout inside BoardTemplates, and the same layout gives the board its grid, so
 * the two stay in step. AddField in the header runs AddWallsAndSpawns, AddAimPools and AddCannon
 * in that order and gathers the scene objects in a GameField, which AddBoard then passes to
 * SetUpBoard. The field must therefore be finished before the board is made.
 */
#include "content/scenes/GameFieldContent.h"

#include "board/BubbleShooterBoard.h"
#include "board/ObjectPooler.h"
#include "content/data/ManagerTemplates.h"
#include "input/AimController.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "shell/GameCamera.h"
#include "shell/Loader.h"

namespace zd {
namespace {

// At this speed half a second covers 8 units.
constexpr float kBubbleMoveSpeed = 16;  // world units per second: the top in about half a second
constexpr float kBubbleDropSpeed = 2;   // a fallen bubble shows for about a fifth of a second
constexpr int kBurstPoolSize = 12;

GameObject* Place(Runtime& rt, const char* name, Vector3 at) {
    GameObject* o = rt.CreateGameObject(name);
    o->transform.localPosition = at;
    return o;
}

// The sprite is taken by value, so moving it leaves the template's own pointer intact. The
// renderer is returned for further changes, such as the deadline's tint.
SpriteRenderer* Draw(GameObject* o, SpritePtr sprite, const char* layer, int order = 0) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

// The size is a starting figure rather than a cap, because growth is switched on for each pool
// made here.
ObjectPooler* Pool(Runtime& rt, const char* name, TemplatePtr recipe, int size) {
    auto* pool = rt.CreateGameObject(name)->AddComponent<ObjectPooler>();
    pool->objectPrefab = std::move(recipe);
    pool->poolSize = size;
    pool->shouldGrow = true;
    return pool;
}

// Hangs the wall from the ceiling's underside, so x is its centre line and its top edge meets the
// ceiling without overlapping it. With a ceiling at 5, a thickness of 0.5 and a wall height of 10,
// the underside is at 4.75 and the wall's centre at -0.25. The collider has the same height as the
// one used for this placement.
GameObject* Wall(Runtime& rt, const char* name, const BoardTemplates& t, float x) {
    const PuzzleLayout& l = t.layout;
    const float below = l.ceilingY - PuzzleLayout::kCeilingThickness / 2;
    GameObject* wall = Place(rt, name, {x, below - l.wallHeight / 2, 0});
    Draw(wall, t.wallSprite, "Default");
    wall->AddComponent<BoxCollider2D>()->size = {PuzzleLayout::kWallThickness, l.wallHeight};
    return wall;
}

}  // namespace

void GameFieldContent::AddCameraAndLoader(Runtime& rt) {
    GameObject* cameraObject = rt.CreateGameObject("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = PuzzleLayout::kDesignOrthographicSize;
    camera->backgroundColor = Color::FromBytes(18, 16, 48);
    cameraObject->AddComponent<GameCamera>();

    AssignManagerTemplates(*rt.CreateGameObject("Loader")->AddComponent<Loader>());
}

// Leaves field.cannon null; AddField sets it once the cannon exists.
GameField GameFieldContent::AddWallsAndSpawns(Runtime& rt, const BoardTemplates& t,
                                              Vector3 nextBubblePosition) {
    const PuzzleLayout& l = t.layout;
    GameField field;
    Draw(rt.CreateGameObject("Background"), t.backgroundSprite, "Background");
    field.leftWall = Wall(rt, "LeftWall", t, -l.wallX);
    field.rightWall = Wall(rt, "RightWall", t, l.wallX);
    field.ceiling = Place(rt, "Ceiling", {0, l.ceilingY, 0});
    Draw(field.ceiling, t.ceilingSprite, "Default");
    // A bubble that comes to rest below this line loses the game.
    const float lastRow = l.CellCentre(PuzzleLayout::kRows - 1, 0).y;
    // Half a row above the last row's centre is that row's upper edge: a centre at -3 with rows
    // 0.8 high puts the line at -2.6. The low alpha keeps it faint over the background.
    Draw(Place(rt, "Deadline", {0, lastRow + l.rowHeight / 2, 0}), t.deadlineSprite, "Default")->color = {
        1, 1, 1, 0.22f};

    field.playerSpawn = Place(rt, "PlayerBubbleSpawn", l.cannonPosition);
    field.nextSpawn = Place(rt, "NextBubbleSpawn", nextBubblePosition);
    field.bursts = Pool(rt, "BubbleBurstFXPool", t.burstEffect, kBurstPoolSize);
    return field;
}

void GameFieldContent::AddAimPools(Runtime& rt, const BoardTemplates& t, AimController& aim) {
    aim.aimSegmentsPooler = Pool(rt, "AimStarPool", t.aimStar, 1);
    aim.arrowSegmentsPooler = Pool(rt, "AimArrowPool", t.aimArrow, 1);
}

// The base is an object of its own, not a child of "Player", so turning the cannon leaves it
// still. The returned "Player" carries the clips and the sound source, while the visible body is
// its child.
GameObject* GameFieldContent::AddCannon(Runtime& rt, const BoardTemplates& t) {
    const PuzzleLayout& l = t.layout;
    Draw(Place(rt, "CannonBase", l.cannonPosition), t.cannonBaseSprite, "Foreground",
         BoardTemplates::kCannonBaseOrder);
    GameObject* cannon = Place(rt, "Player", l.cannonPosition);
    Draw(rt.CreateGameObject(BoardTemplates::kCannonBody, cannon), t.cannonSprite, "Foreground",
         BoardTemplates::kCannonOrder);
    auto* cannonAnim = cannon->AddComponent<Animation>();
    // AddField hands these same three clips to the controller, so the two lists have to be changed
    // together.
    for (const AnimationClipPtr& clip : {t.cannonPress, t.cannonRelease, t.cannonFire})
        cannonAnim->AddClip(clip);
    cannon->AddComponent<AudioSource>();
    return cannon;
}

void GameFieldContent::SetUpBoard(BubbleShooterBoard& board, const BoardTemplates& t,
                                  const GameField& field) {
    const PuzzleLayout& l = t.layout;
    // Set only in a field that came from AddField, since AddWallsAndSpawns alone leaves it null.
    board.player = field.cannon;
    board.playerBubblePrefab = t.playerBubble;
    board.bubblePrefab = t.bubble;
    board.nextPlayerBubblePrefab = t.countdownBubble;
    board.numberOfRows = PuzzleLayout::kRows;
    board.numberOfColumns = PuzzleLayout::kColumns;
    // Row height and first position come from the layout that also placed the walls and deadline;
    // changing them here alone would shift the grid away from what is drawn.
    board.rowHeight = l.rowHeight;
    board.firstBubblePosition = l.firstBubblePosition;
    board.bubbleSprites = t.bubbleSprites;
    board.bubbleMoveSpeed = kBubbleMoveSpeed;
    board.bubbleDropSpeed = kBubbleDropSpeed;
    board.leftBoundary = field.leftWall;
    board.rightBoundary = field.rightWall;
    board.topBoundary = field.ceiling;
    board.bubbleLoadAnim = t.bubbleLoad;
    board.nextBubbleAppearAnim = t.nextBubbleAppear;
    board.colorMappings = t.colorMappings;
    board.gameOverBubbleSprite = t.gameOverBubbleSprite;
    board.playerBubbleSpawnPoint = field.playerSpawn;
    board.nextBubbleSpawnPoint = field.nextSpawn;
    board.bubbleBurstFXPooler = field.bursts;
    board.shiftBubblesDownSound = GameSounds::RowShiftSound();
}

}  // namespace zd

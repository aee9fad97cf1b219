/*
 * Runs a bubble shooter round: builds a fixed grid of bubble objects, flies and lands the shot,
 * bursts matching groups, drops what is left hanging and refills the shooter queue. Grid objects
 * stay in place and change type, so landing, bursting and adding rows are mostly type changes. A
 * shot goes from ShootBubble through ShootBubbleCo to SnapBubble, which ends the game, starts
 * RemoveCluster or steps the countdown; a reload through SetNextBubbles follows while the game
 * goes on. Timed steps that belong to one game are started with StartPlayRoutine, so that
 * CreateLevel can cancel them through StopPlay before it resets the board.
 */
#include "board/BubbleShooterBoard.h"

#include <algorithm>

#include "board/Bubble.h"
#include "board/ObjectPooler.h"
#include "board/ObjectShaker.h"
#include "board/Utils.h"
#include "grid/GridSearch.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "shell/AudioManager.h"

namespace zd {
namespace {

constexpr int kBurstInterval = 5;  // fixed steps between two bursts of a group
constexpr float kBurstEffectSeconds = 2.0f;
constexpr float kEndOfGameDelay = 0.1f;
constexpr float kDropDistance = 0.5f;
constexpr float kShakeAmount = 0.03f;
constexpr int kShakeInterval = 2;

// Changes the height and keeps x and z; a null object is ignored, so an unset boundary needs no
// test in CreateLevel.
void MoveToY(GameObject* obj, float y) {
    if (!obj) return;
    Vector3 p = obj->transform.Position();
    p.y = y;
    obj->transform.SetPosition(p);
}

}  // namespace

// The searches' view of the grid objects, for the cells of Shape() (all built): the grid row by
// row in one array, so that a cell is one index away.
struct BubbleShooterBoard::Cells {
    // Points into bubbleCells, so a view must not outlive a rebuild of that array. The methods
    // here make a fresh one for each use.
    Bubble* const* cells;
    // The built row length, not numberOfColumns, because the flat array was laid out with full
    // rows. With a stride of 10, cell {2, 3} is at index 23.
    size_t stride;

    explicit Cells(const BubbleShooterBoard& board)
        : cells(board.bubbleCells.data()), stride(board.bubbles.empty() ? 0 : board.bubbles.front().size()) {}
    // There is no bounds check and no null check: the cell has to lie inside Shape(), which is
    // limited to the rows and columns that were built.
    Bubble* At(Index2D cell) const {
        return cells[static_cast<size_t>(cell.i) * stride + static_cast<size_t>(cell.j)];
    }
    int Type(Index2D cell) const { return At(cell)->BubbleType(); }
    bool IsProcessed(Index2D cell) const { return At(cell)->IsProcessed; }
    bool IsRemoved(Index2D cell) const { return At(cell)->IsRemoved; }
    void SetProcessed(Index2D cell, bool on) const { At(cell)->IsProcessed = on; }
};

BubbleShooterBoard::BubbleShooterBoard() = default;
BubbleShooterBoard::~BubbleShooterBoard() = default;

// --- set-up

void BubbleShooterBoard::SetGameOverUI(GameOverUI* ui) {
    if (gameUI) gameUI->SetGameOverUI(ui);
}

void BubbleShooterBoard::SetGameWinUI(GameWinUI* ui) {
    if (gameUI) gameUI->SetGameWinUI(ui);
}

void BubbleShooterBoard::SetPauseUI(std::function<void()> restartBtnAction) {
    if (gameUI) gameUI->SetPauseUI(std::move(restartBtnAction));
}

// Like the other calls to the display, this does nothing when no display is set, so the board can
// be played without one.
void BubbleShooterBoard::WriteScoreText(int value) {
    if (gameUI) gameUI->ShowScore(value);
}

void BubbleShooterBoard::ShowGameWinUI() {
    if (gameUI) gameUI->ShowGameWinUI();
}

void BubbleShooterBoard::ShowGameOverUI() {
    if (gameUI) gameUI->ShowGameOverUI();
}

// The order matters: the drawn size is measured before the grid is built, since cell positions
// depend on it, and the starting layout is saved before play can move it. OnBoardCreated comes
// last and finds the grid, the queue and the shaker in place.
void BubbleShooterBoard::Awake() {
    Runtime& runtime = GetRuntime();
    // The template's drawn size, measured on a throwaway copy: a recipe has no bounds of its own.
    if (GameObject* probe = runtime.Instantiate(bubblePrefab)) {
        bubbleWidth = Utils::GetWidthByRenderer(probe);
        bubbleHeight = Utils::GetHeightByRenderer(probe);
        runtime.DestroyImmediate(probe);
    }
    // Kept for Arena(), which turns the boundaries' centres into the faces a shot meets.
    leftBoundaryWidth = Utils::GetWidthByBoxCollider(leftBoundary);
    rightBoundaryWidth = Utils::GetWidthByBoxCollider(rightBoundary);
    topBoundaryHeight = Utils::GetHeightByRenderer(topBoundary);

    audioSource = GetComponent<AudioSource>();
    InitBubblesGrid();

    // A missing spawn point puts the queue bubbles at the origin; later moves to that spawn point
    // are skipped.
    const Vector3 playerSpot =
        playerBubbleSpawnPoint ? playerBubbleSpawnPoint->transform.Position() : Vector3{};
    const Vector3 nextSpot = nextBubbleSpawnPoint ? nextBubbleSpawnPoint->transform.Position() : Vector3{};
    playerBubble = CreateQueueBubble(playerBubblePrefab, playerSpot);
    nextBubble = CreateQueueBubble(playerBubblePrefab, nextSpot);
    if (playerBubble) playerBubbleAnim = playerBubble->GetComponent<Animation>();
    if (nextBubble) nextBubbleAnim = nextBubble->GetComponent<Animation>();
    // Pointers to the members let one loop fill all four. With a spacing of 0.5 they stand 0.5,
    // 1.0, 1.5 and 2.0 to the right of the next bubble's spot.
    Bubble** countdown[] = {&nextBubble2, &nextBubble3, &nextBubble4, &nextBubble5};
    for (int k = 0; k < 4; ++k)
        *countdown[k] = CreateQueueBubble(
            nextPlayerBubblePrefab, nextSpot + Vector3{countdownSpacing * static_cast<float>(k + 1), 0, 0});

    // ShiftBubblesDown changes all three of these values during play; CreateLevel uses the saved
    // ones to undo it.
    initialRows = numberOfRows;
    initialFirstBubblePosY = firstBubblePosition.y;
    initialTopBoundaryPosY = topBoundary ? topBoundary->transform.Position().y : 0.0f;

    // RemoveCluster indexes this list by bubble type, so the order of the mappings has to follow
    // the order of the types.
    textures.clear();
    if (colorMappings)
        for (const ColorToBubbleType& entry : colorMappings->mappings) textures.push_back(entry.texture);

    objectShaker = GetGameObject()->AddComponent<ObjectShaker>();
    OnBoardCreated();
}

// Returns null when the recipe yields no object or the object has no Bubble; the queue code tests
// its pointers for that reason.
Bubble* BubbleShooterBoard::CreateQueueBubble(const TemplatePtr& recipe, Vector3 position) {
    GameObject* obj = GetRuntime().Instantiate(recipe);
    if (!obj) return nullptr;
    obj->transform.SetPosition(position);
    obj->transform.SetRotation(0);
    Bubble* bubble = obj->GetComponent<Bubble>();
    if (!bubble) WiringError("The queue bubble template '" + obj->name + "' has no Bubble.");
    return bubble;
}

void BubbleShooterBoard::InitBubblesGrid() {
    if (!bubblesHolder) bubblesHolder = GetRuntime().CreateGameObject("BubblesHolder");
    const int rows = std::max(0, numberOfRows), columns = std::max(0, numberOfColumns);
    // The table gets its full size before any cell is placed, because GetBubblePosition goes
    // through Shape(), which clamps to this size.
    bubbles.assign(static_cast<size_t>(rows), std::vector<Bubble*>(static_cast<size_t>(columns), nullptr));
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            GameObject* obj = GetRuntime().Instantiate(bubblePrefab, bubblesHolder);
            Bubble* bubble = obj ? obj->GetComponent<Bubble>() : nullptr;
            if (!bubble) {
                WiringError("The grid bubble template has no Bubble; the board cannot be built.");
                // Without rows here, Shape() reports an empty grid and CreateLevel refuses every
                // level that needs rows, so a half-built grid is not played on.
                bubbles.clear();
                return;
            }
            // The indices stay with the object for good: CellCentre uses them to bring a fallen or
            // shifted bubble back to its cell.
            bubble->IndexI = i;
            bubble->IndexJ = j;
            bubbles[i][j] = bubble;
            obj->transform.SetPosition(Vector3{GetBubblePosition(i, j)});
        }
    }
    const size_t cells = static_cast<size_t>(rows) * static_cast<size_t>(columns);
    // The same pointers again, row after row, for Cells. Both containers have to be rebuilt
    // together or the searches would see other objects than GetBubbleAt.
    bubbleCells.clear();
    bubbleCells.reserve(cells);
    for (const std::vector<Bubble*>& row : bubbles)
        bubbleCells.insert(bubbleCells.end(), row.begin(), row.end());
    // Room for the whole grid is taken once, so that a group as large as the board can be gathered
    // without growing the result buffers during play.
    searchStack.reserve(cells);
    searchResult.reserve(cells);
    floatingCells.reserve(cells);
    floatingEnds.reserve(cells);
}

// --- properties

void BubbleShooterBoard::SetScore(int value) {
    score = value;
    WriteScoreText(value);
}

// Null when there is no shot bubble, when it is hidden (a negative type) or when its type has no
// sprite.
SpritePtr BubbleShooterBoard::PlayerBubbleSprite() const {
    if (!playerBubble) return nullptr;
    const int type = playerBubble->BubbleType();
    return type >= 0 && type < static_cast<int>(bubbleSprites.size()) ? bubbleSprites[type] : nullptr;
}

Bubble* BubbleShooterBoard::CountdownBubble(int k) const {
    switch (k) {
        case 0:
            return nextBubble2;
        case 1:
            return nextBubble3;
        case 2:
            return nextBubble4;
        case 3:
            return nextBubble5;
        default:
            return nullptr;
    }
}

// --- grid and geometry

GridShape BubbleShooterBoard::Shape() const {
    // The rows in play can be fewer than the rows built, since ShiftBubblesDown takes one away
    // each time. With 12 built and 2 lost this gives 10; a board that failed to build gives 0 rows
    // and 0 columns.
    const int rows = std::clamp(numberOfRows, 0, static_cast<int>(bubbles.size()));
    const int columns =
        rows > 0 ? std::clamp(numberOfColumns, 0, static_cast<int>(bubbles.front().size())) : 0;
    return {rows, columns, rowOffset};
}

GridGeometry BubbleShooterBoard::Geometry() const {
    // Made anew at each call because firstBubblePosition.y moves when the grid is shifted down.
    return {{firstBubblePosition.x, firstBubblePosition.y}, bubbleWidth, rowHeight};
}

// Gives the inner faces of the boundaries: a left wall centred at -3 and 1 wide has its face at
// -2.5. The bubble's half size is passed separately and is not taken off the edges here. A missing
// boundary leaves the arena's default for that side.
ShotArena BubbleShooterBoard::Arena() const {
    ShotArena arena;
    if (leftBoundary) arena.leftEdge = leftBoundary->transform.Position().x + leftBoundaryWidth / 2;
    if (rightBoundary) arena.rightEdge = rightBoundary->transform.Position().x - rightBoundaryWidth / 2;
    if (topBoundary) {
        arena.hasCeiling = true;
        arena.ceiling = topBoundary->transform.Position().y - topBoundaryHeight / 2;
    }
    arena.halfWidth = bubbleWidth / 2;
    arena.halfHeight = bubbleHeight / 2;
    return arena;
}

Vector2 BubbleShooterBoard::GetBubblePosition(int bubbleRow, int bubbleColumn) const {
    const GridPoint p = Geometry().CellCentre(Shape(), {bubbleRow, bubbleColumn});
    return {p.x, p.y};
}

Index2D BubbleShooterBoard::GetBubbleIndex(Vector2 bubblePosition) const {
    return Geometry().CellAt(Shape(), {bubblePosition.x, bubblePosition.y});
}

// Lists neighbours by position alone, so hidden bubbles of empty cells are included; a caller that
// wants filled cells has to look at the types.
std::vector<Bubble*> BubbleShooterBoard::GetNeighbors(const Bubble* bubble) const {
    std::vector<Bubble*> result;
    if (!bubble) return result;
    const Cells cells(*this);
    for (const Index2D n : Shape().NeighborsOf({bubble->IndexI, bubble->IndexJ}))
        result.push_back(cells.At(n));
    return result;
}

Bubble* BubbleShooterBoard::GetBubbleAt(int i, int j) const {
    // Tests both the rows in play and the table that was built, so the loops over numberOfRows and
    // numberOfColumns can call this on a board that failed to build and get null.
    if (i < 0 || j < 0 || i >= numberOfRows || j >= numberOfColumns) return nullptr;
    if (static_cast<size_t>(i) >= bubbles.size() || static_cast<size_t>(j) >= bubbles[i].size())
        return nullptr;
    return bubbles[i][j];
}

void BubbleShooterBoard::SetBubbleType(Bubble* bubble, int bubbleType) {
    if (!bubble) return;
    // A type beyond the sprite list still becomes the bubble's type, but without a new sprite.
    const bool hasSprite = bubbleType >= 0 && bubbleType < static_cast<int>(bubbleSprites.size());
    bubble->SetBubbleType(bubbleType, hasSprite ? bubbleSprites[bubbleType] : SpritePtr{});
}

// Has to follow any change of firstBubblePosition or rowOffset, as the objects do not follow those
// values by themselves.
void BubbleShooterBoard::UpdateBubblePositions() {
    for (int i = 0; i < numberOfRows; ++i)
        for (int j = 0; j < numberOfColumns; ++j)
            if (Bubble* b = GetBubbleAt(i, j)) b->GetTransform().SetPosition(CellCentre(b));
}

Vector3 BubbleShooterBoard::CellCentre(const Bubble* bubble) const {
    return Vector3{GetBubblePosition(bubble->IndexI, bubble->IndexJ)};
}

// Holds only the rows in play, with -1 for a missing object. CreateLevel accepts exactly
// initialRows rows, so a copy taken after ShiftBubblesDown is too short to be loaded again.
LevelGrid BubbleShooterBoard::GetBubbleTypes() const {
    LevelGrid types;
    for (int i = 0; i < numberOfRows; ++i) {
        std::vector<int>& row = types.emplace_back();
        for (int j = 0; j < numberOfColumns; ++j) {
            const Bubble* b = GetBubbleAt(i, j);
            row.push_back(b ? b->BubbleType() : -1);
        }
    }
    return types;
}

int BubbleShooterBoard::GetNumberOfBubblesOfType(int bubbleType) const {
    // Bubbles still waiting to burst or still falling are counted, because they keep their type
    // until they are hidden.
    int count = 0;
    for (int i = 0; i < numberOfRows; ++i)
        for (int j = 0; j < numberOfColumns; ++j)
            if (const Bubble* b = GetBubbleAt(i, j); b && b->BubbleType() == bubbleType) ++count;
    return count;
}

bool BubbleShooterBoard::HasAnyBubble() const {
    for (int i = 0; i < numberOfRows; ++i)
        for (int j = 0; j < numberOfColumns; ++j)
            if (const Bubble* b = GetBubbleAt(i, j); b && b->BubbleType() >= 0) return true;
    return false;
}

// --- matching and removal

void BubbleShooterBoard::ResetProcessed() {
    Cells cells(*this);
    // The zd:: prefix is needed: inside the class the plain name would find this member instead of
    // the free function.
    zd::ResetProcessed(Shape(), cells);
}

// RemoveCluster calls this at its start and leaves its own marks set at its end, so the marks of
// one removal last until the next.
void BubbleShooterBoard::ResetRemoved() {
    for (int i = 0; i < numberOfRows; ++i)
        for (int j = 0; j < numberOfColumns; ++j)
            if (Bubble* b = GetBubbleAt(i, j)) b->IsRemoved = false;
}

std::vector<Bubble*> BubbleShooterBoard::FindCluster(int i, int j, bool matchType, bool reset,
                                                     bool skipRemoved) {
    searchResult.clear();
    CollectCluster(i, j, matchType, reset, skipRemoved, searchResult);
    // Returned as a copy because searchResult is reused by the next search, while RemoveCluster
    // keeps its group over many frames.
    return std::vector<Bubble*>(searchResult.begin(), searchResult.end());
}

// With `reset` off, the visit marks of earlier searches stay in force, so a caller can collect one
// group after another without meeting the same cells again.
void BubbleShooterBoard::CollectCluster(int i, int j, bool matchType, bool reset, bool skipRemoved,
                                        std::vector<Bubble*>& out) {
    Cells cells(*this);
    const GridShape shape = Shape();
    if (reset) zd::ResetProcessed(shape, cells);
    SearchGroup(shape, cells, {i, j}, {matchType, skipRemoved}, searchStack,
                [&](Index2D cell) { out.push_back(cells.At(cell)); });
}

std::vector<std::vector<Bubble*>> BubbleShooterBoard::FindFloatingClusters() {
    // Gathered in the reused buffers first, so the result is built with one block per list.
    floatingCells.clear();
    floatingEnds.clear();
    Cells cells(*this);
    FindFloatingGroups(Shape(), cells, searchStack, floatingCells, floatingEnds);
    std::vector<std::vector<Bubble*>> floating;
    floating.reserve(floatingEnds.size());
    size_t begin = 0;
    // Each entry is the end of a group in floatingCells, and `begin` runs on from one group to the
    // next: ends of 3 and 5 give cells 0 to 2 and then 3 to 4.
    for (size_t end : floatingEnds) {
        std::vector<Bubble*>& group = floating.emplace_back();
        group.reserve(end - begin);
        for (; begin < end; ++begin) group.push_back(cells.At(floatingCells[begin]));
    }
    return floating;
}

// Returns each colour once, in the order the rows are scanned. The list search is cheap because it
// is no longer than the number of colours found.
std::vector<int> BubbleShooterBoard::GetRemainingColors() const {
    std::vector<int> colors;
    const size_t all = bubbleSprites.size();
    for (int i = 0; i < numberOfRows; ++i) {
        for (int j = 0; j < numberOfColumns; ++j) {
            const Bubble* b = GetBubbleAt(i, j);
            if (!b) continue;
            const int type = b->BubbleType();
            if (type < 0 || std::find(colors.begin(), colors.end(), type) != colors.end()) continue;
            if (colors.empty()) colors.reserve(std::max<size_t>(all, 1));
            colors.push_back(type);
            // No further colour is expected once there are as many as sprites, so the rest of the
            // grid can be skipped. With no sprites the sizes never match here and the whole grid
            // is scanned.
            if (colors.size() == all) return colors;
        }
    }
    return colors;
}

// Takes the group by value because the routine goes on after SnapBubble has returned. It bursts
// the group one by one, lets the unsupported bubbles fall, and then reloads the queue or wins the
// game.
Coroutine BubbleShooterBoard::RemoveCluster(std::vector<Bubble*> cluster, int fixedFramesInterval) {
    ResetRemoved();
    for (Bubble* b : cluster) b->IsRemoved = true;
    // Worked out before anything vanishes: these are the bubbles that will fall.
    const std::vector<std::vector<Bubble*>> floating = FindFloatingClusters();

    for (size_t k = 0; k < cluster.size(); ++k) {
        Bubble* b = cluster[k];
        // The first burst comes after half the interval. With an interval of 5 the waits are 2, 5
        // and 5 fixed steps, so the third bubble bursts after 12.
        const int framesToSkip = k == 0 ? fixedFramesInterval / 2 : fixedFramesInterval;
        for (int skipped = 0; skipped < framesToSkip; ++skipped) co_await WaitForFixedUpdate();

        if (GameObject* fx = bubbleBurstFXPooler ? bubbleBurstFXPooler->GetObject() : nullptr) {
            fx->SetActive(true);
            fx->transform.SetPosition(b->GetTransform().Position());
            if (auto* particles = fx->GetComponent<ParticleSystem>()) {
                // Read while the bubble still has its colour; the SetBubbleType call below
                // replaces it with -1, which has no texture.
                const int type = b->BubbleType();
                if (type >= 0 && type < static_cast<int>(textures.size()))
                    particles->mainTexture = textures[type];
                particles->Play();
            }
            // Started outside playRoutines on purpose: StopPlay does not cancel it, so the effect
            // is still switched off when a new level begins within these two seconds.
            StartCoroutine(DelayedActionCo(kBurstEffectSeconds, [fx] { fx->SetActive(false); }));
        }
        SetBubbleType(b, -1);
        OnBubbleBurst(*b);
    }

    // Set to zero before the first fall starts, because each finished fall adds to it and the wait
    // below compares it with bubblesToDrop.
    bubblesDropped = 0;
    int bubblesToDrop = 0;
    for (const std::vector<Bubble*>& group : floating) {
        for (Bubble* b : group) {
            DropBubble(b);
            ++bubblesToDrop;
            OnFallStarted(*b);
        }
    }
    OnFallsStarted(cluster, bubblesToDrop);
    while (bubblesDropped < bubblesToDrop) co_await WaitForEndOfFrame();

    // Comes after the falls because the queue draws from the colours on the grid, and a falling
    // bubble still counts as one. On an emptied grid the call changes nothing and the win follows.
    SetNextBubbles(false);
    if (HasAnyBubble()) co_return;
    BubblesFinished.Raise();
    // A play routine, so a restart during the delay also cancels the win overlay.
    StartPlayRoutine(DelayedActionCo(kEndOfGameDelay, [this] { GameWinAction(); }));
}

// The grid object itself falls, and is then hidden and put back in its cell for reuse. It keeps
// its type on the way, so HasAnyBubble and the colour list see it until it lands. From y = 2.0 it
// heads for 1.5.
void BubbleShooterBoard::DropBubble(Bubble* bubble) {
    if (!bubble) return;
    const Vector3 from = bubble->GetTransform().Position();
    bubble->SetSpriteSortingLayer("Foreground");
    StartPlayRoutine(bubble->DropCo(from - Vector3{0, kDropDistance, 0}, bubbleDropSpeed, [this, bubble] {
        SetBubbleType(bubble, -1);
        bubble->GetTransform().SetPosition(CellCentre(bubble));
        bubble->SetSpriteSortingLayer("Bubbles");
        // RemoveCluster waits for this count, so a fall that ended without adding to it would hold
        // up the reload.
        ++bubblesDropped;
    }));
}

void BubbleShooterBoard::GameWinAction() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->StopBGMusic();
        audio->PlayGameWinSound();
    }
    ShowGameWinUI();
    ShowGameWinAd();
}

// --- the shot

void BubbleShooterBoard::ShootBubble() {
    // Only a missing shot or one already in flight is refused. canShootBubble is not tested here,
    // so a caller that wants to respect the reload has to check it.
    if (!playerBubble || playerBubble->IsMoving) return;
    StartPlayRoutine(ShootBubbleCo());
}

Coroutine BubbleShooterBoard::ShootBubbleCo() {
    // Stays off through the flight, any removal and the reload animation; the delayed action in
    // SetNextBubbles or a new level turns it on again.
    canShootBubble = false;
    Bubble* shot = playerBubble;
    shot->IsMoving = true;
    Transform& t = shot->GetTransform();
    // The shot's rotation is its direction of flight, taken from the player once at the start;
    // turning the player later does not bend the shot.
    t.SetRotation(player ? player->transform.Rotation() : 0.0f);

    ShotClock clock;
    while (shot->IsMoving) {
        const Vector3 at = t.Position();
        ShotState state{{at.x, at.y}, t.Rotation()};
        // The flight advances in steps of fixed length and the clock decides how many fit this
        // frame. Arena and grid are read again each time, so a shift during the flight is taken
        // into account.
        const ShotFrame frame = FlyShot(state, clock.Advance(Time::DeltaTime()), ShotStepLength(), Arena(),
                                        Geometry(), Shape(), Cells(*this));
        if (frame.rebounded) t.SetRotation(state.angle);
        // Written before the stop is handled, because SnapBubble looks for the landing cell from
        // the transform's position.
        t.SetPosition({state.position.x, state.position.y, at.z});
        if (frame.stop != ShotStop::FLYING) {
            SnapBubble(shot);
            co_return;
        }
        co_await WaitForEndOfFrame();
    }
}

float BubbleShooterBoard::ShotStepLength() const {
    return bubbleMoveSpeed * kShotStepSeconds;
}

// Follows a shot from the cannon without moving anything, for at most maxSteps steps. Without a
// shot bubble it starts at the origin.
ShotPath BubbleShooterBoard::TraceShot(float angle, int maxSteps) const {
    const Vector3 from = playerBubble ? playerBubble->GetTransform().Position() : Vector3{};
    return zd::TraceShot({{from.x, from.y}, angle}, ShotStepLength(), maxSteps, Arena(), Geometry(), Shape(),
                         Cells(*this));
}

bool BubbleShooterBoard::FindLandingCell(Vector2 position, Index2D& cell) const {
    return LandingCell(Geometry(), Shape(), Cells(*this), {position.x, position.y}, cell);
}

// Ends a flight in one of four ways: no cell found, game over, a group of three or more, or a
// plain landing. The second reloads nothing and the third leaves the reload to RemoveCluster.
void BubbleShooterBoard::SnapBubble(Bubble* bubbleToSnap) {
    if (!bubbleToSnap) return;
    bubbleToSnap->IsMoving = false;

    Index2D cell;
    if (!FindLandingCell(bubbleToSnap->GetTransform().Position().XY(), cell)) {
        // The shot is lost; the reload brings the next colour into the cannon. It is put away
        // first: a move that ends the game reloads nothing and would leave it under the grid.
        SetBubbleType(bubbleToSnap, -1);
        if (playerBubbleSpawnPoint)
            bubbleToSnap->GetTransform().SetPosition(playerBubbleSpawnPoint->transform.Position());
        ++unsuccessfulMovesCount;
        MoveMade.Raise(MoveType::UNSUCCESSFUL);
        SetNextBubbles(false);
        return;
    }

    // The cell's own object takes over the colour, so the shot object can go back to the cannon.
    // The colour has to be copied before the next line hides the shot.
    SetBubbleType(GetBubbleAt(cell.i, cell.j), bubbleToSnap->BubbleType());
    SetBubbleType(bubbleToSnap, -1);
    if (playerBubbleSpawnPoint)
        bubbleToSnap->GetTransform().SetPosition(playerBubbleSpawnPoint->transform.Position());
    ++totalMovesCount;

    // Checked before matching: a bubble that lands in the last row ends the game even if it would
    // have completed a group.
    if (CheckForGameOver()) return;

    std::vector<Bubble*> cluster = FindCluster(cell.i, cell.j, true, true, false);
    // The landed bubble is part of the group, so two connected bubbles of its colour are enough.
    if (cluster.size() >= 3) {
        StartPlayRoutine(RemoveCluster(std::move(cluster), kBurstInterval));
        MoveMade.Raise(MoveType::SUCCESSFUL);
        return;
    }
    // The countdown and the miss counter are brought up to date before MoveMade, so its listeners
    // see the state after this move.
    CountdownStep();
    ++unsuccessfulMovesCount;
    MoveMade.Raise(MoveType::UNSUCCESSFUL);
    // Follows MoveMade because a listener may end the game or change the grid: after a game over
    // the call does nothing, otherwise it draws from the colours then present.
    SetNextBubbles(false);
}

// Not a plain question: when it finds a bubble in the last row in play, it ends the game. That row
// rises with each ShiftBubblesDown: index 11 of 12 rows, then 10.
bool BubbleShooterBoard::CheckForGameOver() {
    if (numberOfRows <= 0) return false;
    const int last = numberOfRows - 1;
    for (int j = 0; j < numberOfColumns; ++j) {
        const Bubble* b = GetBubbleAt(last, j);
        if (!b || b->BubbleType() == -1) continue;
        // Set before the event is raised, so a listener that asks for a reload is already refused.
        isGameOver = true;
        GameOver.Raise();
        if (AudioManager* audio = AudioManager::Instance()) audio->StopBGMusic();
        StartPlayRoutine(DelayedActionCo(kEndOfGameDelay, [this] { GameOverAction(); }));
        return true;
    }
    return false;
}

void BubbleShooterBoard::GameOverAction() {
    ShowGameOverUI();
    ShowGameOverAd();
}

// --- shooter queue

bool BubbleShooterBoard::IsShown(const Bubble* bubble) {
    return bubble && bubble->GetGameObject()->ActiveInHierarchy();
}

void BubbleShooterBoard::ShowCountdownBubble(Bubble* bubble) {
    // Type 1 without a sprite: the countdown keeps its template's look.
    if (bubble) bubble->SetBubbleType(1, nullptr);
}

void BubbleShooterBoard::SetNextBubbles(bool starting) {
    // CreateLevel has to clear isGameOver before it calls this, or the new level would get no
    // queue.
    if (isGameOver || !playerBubble || !nextBubble) return;
    const std::vector<int> colors = GetRemainingColors();
    // With an empty grid there is no colour to draw, and the queue stays as it is.
    if (colors.empty()) return;
    BeforeQueueFill();
    for (Bubble* b : {nextBubble, nextBubble2, nextBubble3, nextBubble4, nextBubble5})
        if (b) b->GetTransform().localScale = scale;

    const auto draw = [](const std::vector<int>& from) {
        return from[Random::Range(static_cast<int>(from.size()))];
    };
    if (starting) {
        SetBubbleType(playerBubble, draw(colors));
        SetBubbleType(nextBubble, draw(colors));
        for (Bubble* b : {nextBubble2, nextBubble3, nextBubble4, nextBubble5}) ShowCountdownBubble(b);
        return;
    }

    // On a reload the shot object takes the place and colour of the next bubble and the load clip
    // plays on it, while the next bubble itself is hidden until its new colour is drawn.
    Transform& shot = playerBubble->GetTransform();
    shot.SetRotation(0);
    if (nextBubbleSpawnPoint) shot.SetPosition(nextBubbleSpawnPoint->transform.Position());
    SetBubbleType(playerBubble, nextBubble->BubbleType());
    SetBubbleType(nextBubble, -1);
    if (playerBubbleAnim) playerBubbleAnim->Play(bubbleLoadAnim);

    const float loadLength = bubbleLoadAnim ? bubbleLoadAnim->length : 0.0f;
    // Puts the shot exactly on its spawn point when the clip is over and allows shooting. A clip
    // of 0.4 s gives the next colour at 0.2 s and the next shot at 0.4 s; without a clip both
    // delays are 0.
    StartPlayRoutine(DelayedActionCo(loadLength, [this] {
        if (playerBubbleSpawnPoint)
            playerBubble->GetTransform().SetPosition(playerBubbleSpawnPoint->transform.Position());
        canShootBubble = true;
    }));
    // `colors` is copied into the action because this function has returned by the time it runs.
    // The draw uses the grid's colours as they were when the reload began.
    StartPlayRoutine(DelayedActionCo(loadLength / 2, [this, colors, draw] {
        SetBubbleType(nextBubble, draw(colors));
        if (nextBubbleAnim) nextBubbleAnim->Play(nextBubbleAppearAnim);
        const float appearLength = nextBubbleAppearAnim ? nextBubbleAppearAnim->length : 0.0f;
        StartPlayRoutine(DelayedActionCo(appearLength, [this] {
            if (nextBubbleSpawnPoint)
                nextBubble->GetTransform().SetPosition(nextBubbleSpawnPoint->transform.Position());
        }));
    }));
}

// Hides one countdown bubble per miss, the farthest first. With all four present, four misses hide
// them and the fifth brings them back; missing ones are passed over.
void BubbleShooterBoard::CountdownStep() {
    for (Bubble* b : {nextBubble5, nextBubble4, nextBubble3, nextBubble2}) {
        if (IsShown(b)) {
            b->GetGameObject()->SetActive(false);
            return;
        }
    }
    if (IsShown(nextBubble)) RefillCountdown();
}

void BubbleShooterBoard::RefillCountdown() {
    for (Bubble* b : {nextBubble2, nextBubble3, nextBubble4, nextBubble5}) ShowCountdownBubble(b);
}

// --- lifecycle

bool BubbleShooterBoard::CreateLevel(const LevelGrid* bubbleTypes) {
    if (!bubbleTypes) return false;
    numberOfRows = initialRows;
    // Every row is checked: a short row would otherwise be read past its end.
    const bool rowsFit = std::all_of(
        bubbleTypes->begin(), bubbleTypes->end(),
        [this](const std::vector<int>& row) { return static_cast<int>(row.size()) == numberOfColumns; });
    // A level has to match the starting size exactly, and the grid must have been built with at
    // least that many rows; anything else is refused before the current play is stopped.
    if (static_cast<int>(bubbleTypes->size()) != initialRows || !rowsFit ||
        static_cast<int>(bubbles.size()) < initialRows) {
        Log::Error("INVALID LEVEL DATA PROVIDED.");
        return false;
    }

    // First of the resets, so that no routine of the old game can write to the board once the new
    // level is in place.
    StopPlay();
    firstBubblePosition.y = initialFirstBubblePosY;
    MoveToY(topBoundary, initialTopBoundaryPosY);
    rowOffset = 0;
    totalMovesCount = 0;
    unsuccessfulMovesCount = 0;
    // Needs the restored first position and row offset above; it also brings back bubbles whose
    // fall StopPlay cut short.
    UpdateBubblePositions();
    canShootBubble = true;
    isGameOver = false;
    for (int i = 0; i < numberOfRows; ++i)
        for (int j = 0; j < numberOfColumns; ++j) SetBubbleType(GetBubbleAt(i, j), (*bubbleTypes)[i][j]);
    // Comes after the cells are filled, since the queue's colours are drawn from the grid. In edit
    // mode the queue stays unfilled.
    if (!editMode) SetNextBubbles(true);
    return true;
}

void BubbleShooterBoard::StartPlayRoutine(Coroutine routine) {
    const CoroutineScheduler& scheduler = GetRuntime().Scheduler();
    // Finished routines are removed at each start, which keeps the list from growing through a
    // long game.
    std::erase_if(playRoutines, [&](CoroutineHandle h) { return !scheduler.IsRunning(h); });
    if (CoroutineHandle h = StartCoroutine(std::move(routine))) playRoutines.push_back(h);
}

void BubbleShooterBoard::StopPlay() {
    // Left running, they would land the old shot, burst and drop cells, reload the queue and
    // show the old game's end overlay in the new level (the level editor builds one while a
    // test play may still be moving; a restart can come in the 0.1 s before the overlay).
    for (CoroutineHandle h : playRoutines) StopCoroutine(h);
    playRoutines.clear();
    // Goes through all built rows, not just those in play, because a row may have left play while
    // its bubble was falling.
    for (const std::vector<Bubble*>& row : bubbles) {
        for (Bubble* b : row) {
            if (!b || !b->IsDropping()) continue;
            b->StopDropping();
            b->SetSpriteSortingLayer("Bubbles");
        }
    }
    // A reload's clips are ended where they end: left playing, they would go on moving the
    // loaded bubble under a shot fired at once, away from where the aim guide showed.
    for (Animation* anim : {playerBubbleAnim, nextBubbleAnim}) {
        if (!anim || !anim->IsPlaying()) continue;
        const AnimationClipPtr clip = anim->Current();
        anim->Stop();
        if (clip) anim->Sample(*clip, clip->length);
    }
    // Follows the clips' last sample, so the spawn point and not the clip decides where the shot
    // ends up.
    if (playerBubble) {
        playerBubble->IsMoving = false;
        playerBubble->GetTransform().SetRotation(0);
        if (playerBubbleSpawnPoint)
            playerBubble->GetTransform().SetPosition(playerBubbleSpawnPoint->transform.Position());
    }
    if (nextBubble && nextBubbleSpawnPoint)
        nextBubble->GetTransform().SetPosition(nextBubbleSpawnPoint->transform.Position());
}

void BubbleShooterBoard::ShiftBubblesDown() {
    // With no row left in play there is nothing to lower.
    if (numberOfRows <= 0) return;
    // One row leaves play while the grid moves down by one row, so the losing line stays where it
    // was. With 12 rows of height 0.5 from y = 4 the last row is at -1.5; afterwards 11 rows from
    // 3.5 end at -1.5 too.
    --numberOfRows;
    firstBubblePosition.y -= rowHeight;
    // The ceiling moves with the grid, and Arena() reads its position, so shots stop at the new
    // height.
    if (topBoundary) MoveToY(topBoundary, topBoundary->transform.Position().y - rowHeight);
    UpdateBubblePositions();
    if (audioSource) {
        audioSource->clip = shiftBubblesDownSound;
        audioSource->Play();
    }
    CheckForGameOver();
}

void BubbleShooterBoard::AddBubblesAtTop() {
    // Works from the bottom up so that each row is read before it is overwritten; from the top
    // down, row 0 would be copied into every row. Only types move, and the old last row is lost.
    for (int i = numberOfRows - 1; i >= 1; --i)
        for (int j = 0; j < numberOfColumns; ++j)
            if (const Bubble* above = GetBubbleAt(i - 1, j))
                SetBubbleType(GetBubbleAt(i, j), above->BubbleType());
    const std::vector<int> colors = GetRemainingColors();
    // An empty board has no colour to draw from; its top row stays empty.
    if (numberOfRows > 0 && !colors.empty())
        for (int j = 0; j < numberOfColumns; ++j)
            SetBubbleType(GetBubbleAt(0, j), colors[Random::Range(static_cast<int>(colors.size()))]);
    // The offset switches between 0 and 1 because every bubble has moved one row down: row 3 takes
    // over the sideways stagger row 2 had, so the pattern keeps its shape.
    rowOffset ^= 1;
    UpdateBubblePositions();
    if (audioSource) {
        audioSource->clip = shiftBubblesDownSound;
        audioSource->Play();
    }
    CheckForGameOver();
}

// Clears the board by falls alone: nothing here waits for them, reloads the queue or checks for a
// win.
void BubbleShooterBoard::DropAllBubbles() {
    for (int i = 0; i < numberOfRows; ++i)
        for (int j = 0; j < numberOfColumns; ++j)
            if (Bubble* b = GetBubbleAt(i, j); b && b->BubbleType() != -1) DropBubble(b);
}

void BubbleShooterBoard::KillAllBubbles() {
    for (int i = 0; i < numberOfRows; ++i) {
        for (int j = 0; j < numberOfColumns; ++j) {
            Bubble* b = GetBubbleAt(i, j);
            if (!b || b->BubbleType() == -1) continue;
            // Only the sprite is exchanged. The type stays until the fall ends, so the bubble
            // still counts as its old colour on the way.
            b->SetBubbleSprite(gameOverBubbleSprite);
            DropBubble(b);
        }
    }
}

void BubbleShooterBoard::ShakeBubblesUntil(std::function<bool()> until) {
    // Shakes the holder of the grid bubbles, so the grid moves as one and no cell needs its own
    // shake.
    if (objectShaker)
        objectShaker->Shake(bubblesHolder, std::move(until), kShakeAmount, kShakeInterval, nullptr);
}

Coroutine BubbleShooterBoard::DelayedActionCo(float delay, std::function<void()> postAction) {
    co_await WaitForSeconds(delay);
    if (postAction) postAction();
}

// Despite its name, `until` is a condition for waiting on: the action runs once it returns false,
// or at once when none is given.
Coroutine BubbleShooterBoard::DelayedActionCo(std::function<bool()> until, std::function<void()> postAction) {
    while (until && until()) co_await WaitForEndOfFrame();
    if (postAction) postAction();
}

void BubbleShooterBoard::PauseGame(bool pauseMusic) {
    Time::SetTimeScale(0);
    // Set before GamePaused is raised, so listeners that read the flag agree with the event's
    // value.
    isGamePaused = true;
    if (pauseMusic)
        if (AudioManager* audio = AudioManager::Instance()) audio->PauseBGMusic();
    GamePaused.Raise(true);
}

void BubbleShooterBoard::ResumeGame(bool resumeMusic) {
    // Sets normal speed rather than the speed before the pause, so any other time scale in use is
    // lost.
    Time::SetTimeScale(1);
    isGamePaused = false;
    if (resumeMusic)
        if (AudioManager* audio = AudioManager::Instance()) audio->ResumeBGMusic();
    GamePaused.Raise(false);
}

void BubbleShooterBoard::SetEditMode(bool on) {
    editMode = on;
    if (player) player->SetActive(!on);
    if (on) {
        for (Bubble* b : {playerBubble, nextBubble, nextBubble2})
            if (b) b->GetGameObject()->SetActive(false);
    } else {
        // Besides drawing new colours, this shows the queue objects that edit mode switched off,
        // since a type of 0 or more makes a bubble visible.
        SetNextBubbles(true);
    }
}

}  // namespace zd

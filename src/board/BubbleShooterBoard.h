#pragma once
#include <functional>
#include <vector>

#include "board/BoardDisplay.h"
#include "grid/GridGeometry.h"
#include "grid/GridShape.h"
#include "grid/Index2D.h"
#include "grid/LevelGrid.h"
#include "grid/ShotPath.h"
#include "levels/ColorMappings.h"
#include "platform/AnimationClip.h"
#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Sprite.h"
#include "platform/Template.h"
#include "platform/Texture.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace zd {

class Animation;
class AudioSource;
class Bubble;
class ObjectPooler;
class ObjectShaker;

// The field of play under the puzzle board (PuzzleBoard): a honeycomb grid hanging from
// a ceiling (every row with an odd (row + rowOffset) sits half a bubble to the right), the
// shot's flight and snap, matching and removal, the shooter queue, growth, pause and the four
// events. A board differs only in the hooks at the bottom.
//
// Every bubble object is made when the board's object is created and lives as long as the
// scene; a cell changes only through its type. Only rows 0 .. numberOfRows - 1 are in play.
// Events are raised synchronously: a handler runs to its end before the board continues.
class BubbleShooterBoard : public Component {
  public:
    enum class MoveType { SUCCESSFUL = 0, UNSUCCESSFUL = 1 };
    using MoveMadeDelegate = Event<MoveType>;
    using BubblesFinishedDelegate = Event<>;
    using GameOverDelegate = Event<>;
    using GamePausedDelegate = Event<bool>;

    BubbleShooterBoard();
    ~BubbleShooterBoard() override;

    // --- scene set-up (public: other parts read these)
    BoardDisplay* gameUI = nullptr;  // the heads-up display the board reports to
    // The overlays the end of the game shows, and the pause overlay's restart action.
    void SetGameOverUI(GameOverUI* ui);
    void SetGameWinUI(GameWinUI* ui);
    void SetPauseUI(std::function<void()> restartBtnAction);
    GameObject* player = nullptr;  // the cannon; the shot takes its rotation
    TemplatePtr playerBubblePrefab;
    TemplatePtr bubblePrefab;
    TemplatePtr nextPlayerBubblePrefab;
    int numberOfRows = 12;  // rows in play; lowered by ShiftBubblesDown
    int numberOfColumns = 9;
    float bubbleWidth = 0;   // measured from bubblePrefab when created
    float bubbleHeight = 0;  // measured likewise
    float rowHeight = 0;
    Vector2 firstBubblePosition;           // centre of cell (0, 0) while row 0 is not shifted
    std::vector<SpritePtr> bubbleSprites;  // entry k draws type k
    float bubbleMoveSpeed = 0;             // world units per second
    float bubbleDropSpeed = 0;
    GameObject* leftBoundary = nullptr;
    GameObject* rightBoundary = nullptr;
    GameObject* topBoundary = nullptr;
    AnimationClipPtr bubbleLoadAnim;
    AnimationClipPtr nextBubbleAppearAnim;
    ColorMappingsPtr colorMappings;
    SpritePtr gameOverBubbleSprite;
    Vector3 scale{0.6f, 0.6f, 0.6f};  // size of the queue's waiting bubbles

    // --- scene wiring that only the board uses
    GameObject* playerBubbleSpawnPoint = nullptr;
    GameObject* nextBubbleSpawnPoint = nullptr;
    ObjectPooler* bubbleBurstFXPooler = nullptr;
    AudioClipPtr shiftBubblesDownSound;
    GameObject* bubblesHolder = nullptr;  // made as "BubblesHolder" when not set

    // --- events
    MoveMadeDelegate MoveMade;
    BubblesFinishedDelegate BubblesFinished;
    GameOverDelegate GameOver;
    GamePausedDelegate GamePaused;

    // --- properties
    int Score() const { return score; }
    void SetScore(int value);  // also shows it on the heads-up display
    int TotalMovesCount() const { return totalMovesCount; }
    int UnsuccessfulMovesCount() const { return unsuccessfulMovesCount; }
    bool CanShootBubble() const { return canShootBubble; }
    bool IsGamePaused() const { return isGamePaused; }
    bool IsGameOver() const { return isGameOver; }
    // The grid itself; only the first numberOfRows rows are in play.
    const std::vector<std::vector<Bubble*>>& Bubbles() const { return bubbles; }
    // The grid's row shift (see GridShape): rows with an odd (row + RowOffset()) sit to the right.
    int RowOffset() const { return rowOffset; }
    // Cells in play, not bubbles.
    int TotalBubbles() const { return numberOfRows * numberOfColumns; }
    // The sprite of the player bubble's type; null when the type has none.
    SpritePtr PlayerBubbleSprite() const;
    // The shooter queue, read-only: the loaded shot, the one after it, and the four
    // countdown bubbles (k = 0 .. 3, the first one hidden last).
    Bubble* PlayerBubble() const { return playerBubble; }
    Bubble* NextBubble() const { return nextBubble; }
    Bubble* CountdownBubble(int k) const;

    // --- grid and geometry
    Vector2 GetBubblePosition(int bubbleRow, int bubbleColumn) const;
    // The nearest cell, not limited to the grid. The row is measured by the unsigned distance
    // from row 0, so a point above row 0 maps as far below it; ties go to the even integer.
    Index2D GetBubbleIndex(Vector2 bubblePosition) const;
    // The neighbouring cells in play (empty ones included), clockwise from the right.
    std::vector<Bubble*> GetNeighbors(const Bubble* bubble) const;
    Bubble* GetBubbleAt(int i, int j) const;
    // Shows type 0..N-1 with its sprite; other values keep the drawn sprite, negatives hide.
    void SetBubbleType(Bubble* bubble, int bubbleType);
    LevelGrid GetBubbleTypes() const;
    int GetNumberOfBubblesOfType(int bubbleType) const;

    // --- matching and removal
    // Depth-first from cell (i, j): bubbles joined through neighbours (of S's type when
    // `matchType`), in the order the search accepts them, S first. Empty without a cell there.
    std::vector<Bubble*> FindCluster(int i, int j, bool matchType, bool reset, bool skipRemoved);
    // Groups of bubbles (any colours, removed ones counting as gaps) with no link to row 0.
    std::vector<std::vector<Bubble*>> FindFloatingClusters();
    // Colours on the board, each once, in order of first appearance.
    std::vector<int> GetRemainingColors() const;
    void DropBubble(Bubble* bubble);

    // --- the shot
    // The cell a shot resting at `position` lands in: the nearest cell (clamped into the rows
    // and columns in play) or, when that one is taken, the first empty cell below it in the
    // same column. None when there is no such cell.
    bool FindLandingCell(Vector2 position, Index2D& cell) const;
    // The path a shot fired now at `angle` would take from where the player bubble is, for at
    // most `maxSteps` steps of the flight (kShotStepSeconds each): its rebounds, where it stops
    // and the cell it lands in. The flight runs the same steps whatever the frame times, so a
    // real shot goes exactly there.
    ShotPath TraceShot(float angle, int maxSteps = kMaxTracedSteps) const;
    // 68 seconds of flight: far more than any shot on a board of the game's size takes.
    static constexpr int kMaxTracedSteps = 16384;
    // How far a shot moves in one step of its flight.
    float ShotStepLength() const;
    // Starts the flight unless the player bubble is already flying. The caller checks
    // CanShootBubble, IsGameOver and IsGamePaused.
    void ShootBubble();
    // Places the shot in the grid and settles the move (game over, burst or not).
    void SnapBubble(Bubble* bubbleToSnap);
    // Ends the game when the last row in play holds a bubble.
    bool CheckForGameOver();

    // --- lifecycle
    // False (and nothing but numberOfRows reset) for a missing grid or one whose row count or
    // any row's length is not the board's; the latter is logged as an error. An accepted grid
    // also ends what the previous level still had in motion (a flight, a removal and its
    // falls, a reload, the delayed end of the game) and puts the queue back at its spots.
    bool CreateLevel(const LevelGrid* bubbleTypes);
    bool CreateLevel(const LevelGrid& bubbleTypes) { return CreateLevel(&bubbleTypes); }
    void ShiftBubblesDown();
    void AddBubblesAtTop();
    void DropAllBubbles();
    void KillAllBubbles();
    void ShakeBubblesUntil(std::function<bool()> until);
    void PauseGame(bool pauseMusic);
    void ResumeGame(bool resumeMusic);
    void SetEditMode(bool on);

  protected:
    void Awake() override;

    // --- what the twins do differently
    // The countdown bubbles stand at the next bubble's spot moved by k * this along x.
    float countdownSpacing = 0.5f;
    // Set-up after everything else is built.
    virtual void OnBoardCreated() {}
    // The display's part of the end of a game and of the score; both twins report the same way.
    virtual void WriteScoreText(int value);
    virtual void ShowGameWinUI();
    virtual void ShowGameOverUI();
    virtual void ShowGameOverAd() = 0;
    virtual void ShowGameWinAd() = 0;
    // Runs 0.1 s after the game-over test fired.
    virtual void GameOverAction();
    // The countdown step when no countdown bubble is shown and the next bubble is.
    virtual void RefillCountdown();
    // Before the queue is scaled and coloured (after the early exits).
    virtual void BeforeQueueFill() {}
    // During a removal: a burst bubble has vanished; a fall has started; all falls started.
    virtual void OnBubbleBurst(Bubble& bubble) { (void)bubble; }
    virtual void OnFallStarted(Bubble& bubble) { (void)bubble; }
    virtual void OnFallsStarted(const std::vector<Bubble*>& cluster, int bubblesToDrop) {
        (void)cluster;
        (void)bubblesToDrop;
    }

    // --- shared steps the twins may call
    void InitBubblesGrid();
    void UpdateBubblePositions();
    void SetNextBubbles(bool starting);
    void CountdownStep();
    void ResetProcessed();
    void ResetRemoved();
    Coroutine RemoveCluster(std::vector<Bubble*> cluster, int fixedFramesInterval);
    Coroutine DelayedActionCo(float delay, std::function<void()> postAction);
    Coroutine DelayedActionCo(std::function<bool()> until, std::function<void()> postAction);
    void ShowCountdownBubble(Bubble* bubble);
    static bool IsShown(const Bubble* bubble);

    Bubble* playerBubble = nullptr;
    Bubble* nextBubble = nullptr;
    Bubble* nextBubble2 = nullptr;
    Bubble* nextBubble3 = nullptr;
    Bubble* nextBubble4 = nullptr;
    Bubble* nextBubble5 = nullptr;
    Animation* playerBubbleAnim = nullptr;
    Animation* nextBubbleAnim = nullptr;
    AudioSource* audioSource = nullptr;
    ObjectShaker* objectShaker = nullptr;
    int score = 0;  // written without the display only by a saved game's start

  private:
    Coroutine ShootBubbleCo();
    // Routines that work on the grid or the queue of the level being played.
    void StartPlayRoutine(Coroutine routine);
    void StopPlay();
    Bubble* CreateQueueBubble(const TemplatePtr& recipe, Vector3 position);
    // The search behind FindCluster, appending to `out`; allocates only when `out` grows.
    void CollectCluster(int i, int j, bool matchType, bool reset, bool skipRemoved,
                        std::vector<Bubble*>& out);
    // The grid model's view of the board: the built rows and columns in play, where the cells
    // lie, the walls and ceiling, and the cells as the searches read them.
    struct Cells;
    GridShape Shape() const;
    GridGeometry Geometry() const;
    ShotArena Arena() const;
    bool HasAnyBubble() const;
    void GameWinAction();
    Vector3 CellCentre(const Bubble* bubble) const;

    std::vector<std::vector<Bubble*>> bubbles;
    std::vector<Bubble*> bubbleCells;  // the same objects row by row, for the grid model's searches
    std::vector<CoroutineHandle> playRoutines;
    std::vector<TexturePtr> textures;  // burst texture by type
    // Reused by every search, so a search allocates only the lists it returns.
    std::vector<Index2D> searchStack;
    std::vector<Bubble*> searchResult;
    std::vector<Index2D> floatingCells;  // the floating groups one after another
    std::vector<size_t> floatingEnds;    // where each group ends in floatingCells
    int rowOffset = 0;
    float leftBoundaryWidth = 0;
    float rightBoundaryWidth = 0;
    float topBoundaryHeight = 0;
    int initialRows = 0;
    float initialFirstBubblePosY = 0;
    float initialTopBoundaryPosY = 0;
    int bubblesDropped = 0;
    bool canShootBubble = false;
    bool isGamePaused = false;
    bool isGameOver = false;
    bool editMode = false;
    int totalMovesCount = 0;
    int unsuccessfulMovesCount = 0;
};

}  // namespace zd

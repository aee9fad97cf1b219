#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/PuzzleBoard.h"
#include "grid/LevelGrid.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/Vector3.h"

namespace zd {

class Bubble;
class GameObject;

// The level editor's logic, working on the scene's puzzle board: a palette of one free
// bubble per colour, dragging with the pointer from the palette or from cell to cell (the
// secondary button empties a cell), test play with the cannon under the puzzle rules' move-down
// setting and a return to the grid the test began with, and level pictures by number in the
// data folder's "CreatedLevels/N.png": saved, deleted, and loaded before the catalogue's level
// of that number.
//
// Every refusal is a popup and a log line; the grid never changes by a refused action, nor by
// saving or deleting. The last row is checked without the board's game-over test, which would
// end the board's game and set off its end-of-game effects.
class LevelEditor : public Component {
  public:
    using MoveType = PuzzleBoard::MoveType;

    // Scene wiring.
    PuzzleBoard* bubbleShooterBase = nullptr;
    GameObject* canvas = nullptr;  // the editor's panel, shown when the editor is created
    std::string levelSavePath = "Game/Resources/Data/Levels";
    // What else the scene shows only while editing or only in test play (help, cell guides,
    // the aim display): told true when test play begins, false when editing starts again.
    std::function<void(bool testing)> onTestModeChanged;

    // Raised after a level picture has been written or deleted.
    Event<> LevelSaved;
    Event<> LevelDeleted;

    static constexpr const char* kCreatedLevelsFolder = "/CreatedLevels/";

    const std::string& LevelSavePath() const { return levelSavePath; }
    int LevelNumber() const { return levelNumber; }
    void SetLevelNumber(int value) { levelNumber = value; }
    bool IsTestMode() const { return testMode; }
    int UnsuccessfulMovesCounter() const { return unsuccessfulMovesCounter; }
    int ShiftBubblesDownAfterMoves() const { return shiftBubblesDownAfterMoves; }
    const std::vector<Bubble*>& AvailableBubbles() const { return availableBubbles; }
    const Bubble* SelectedBubble() const { return selectedBubble; }

    // The saved picture of the level number, else the catalogue's level; false (with the reason
    // shown) when refused.
    bool LoadLevel();
    void SaveLevel();
    void DeleteLevel();
    bool TestLevel();
    bool StopTestMode();
    void ClearAllBubbles();
    void ShowAvailableBubbles();
    void HideAvailableBubbles();
    void CreateAvailableBubbles();

    // Where level `number` is saved: the application data folder's CreatedLevels/N.png (empty
    // without the data folders).
    std::string LevelFilePath(int number) const;
    std::string CreatedLevelsFolder() const;

    void OnMoveMade(MoveType moveType);
    void OnBubblesFinished();
    void OnGameOver();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    bool HasGrid() const;
    bool GridIsEmpty() const;
    bool HasBubbleInLastRow() const;
    // The checker's findings on the board's grid, one line each, for the log.
    std::vector<std::string> CheckerFindings() const;
    const std::vector<ColorToBubbleType>& Table() const;
    void ShowError(const std::string& message);
    void ShowInfo(const std::string& message);
    void ShowPrompt(const std::string& heading, const std::string& message, std::function<void()> yes);
    // Writes the picture and reports the outcome; the folder must exist.
    void WriteLevel(const std::string& path, const std::vector<uint8_t>& png, int number);
    void DeleteLevelFile(const std::string& path, int number);
    // The grid of a saved picture; nothing, with `problem` saying why (" ...: " before the
    // path), for one that cannot be decoded, has the wrong size or colours of no bubble.
    std::optional<LevelGrid> ReadSavedLevel(const std::string& path, std::string& problem) const;
    // Where two pictures overlap at the pointer: a press picks up the grid bubble of the last
    // row hit, a right-click empties the first one a scan from row 0 meets.
    enum class HitOrder { PALETTE, LAST_ROW, FIRST_CELL };
    Bubble* HitBubble(Vector3 point, HitOrder order) const;
    void Select(Bubble* bubble);
    void DropSelected();

    int levelNumber = 1;
    std::vector<Bubble*> availableBubbles;
    Bubble* selectedBubble = nullptr;
    Vector3 selectedBubbleStartPos;
    int selectedBubbleOrder = 0;
    bool testMode = false;
    std::optional<Image> currentLevelTex;
    int shiftBubblesDownAfterMoves = 0;
    int unsuccessfulMovesCounter = 0;

    PuzzleBoard* attachedBoard = nullptr;
    Event<MoveType>::Token moveMadeToken = 0;
    Event<>::Token bubblesFinishedToken = 0;
    Event<>::Token gameOverToken = 0;
};

}  // namespace zd

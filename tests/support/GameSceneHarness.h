#pragma once
#include <string>
#include <vector>

#include "grid/LevelGrid.h"
#include "platform/Vector2.h"
#include "support/BoardText.h"
#include "support/SceneHarness.h"

namespace zd {
class GameObject;
}  // namespace zd

namespace zd::test {

// A scene harness for the scenes built on the game's play field (puzzle, survival, the level
// editor): the scene's board and cannon once found, and the board seen and set in the board
// text notation. Board is the scene's board class.
template <class Board>
class GameSceneHarness : public SceneHarness {
  public:
    Board* board = nullptr;
    GameObject* cannon = nullptr;

    // Picks the scene's board and cannon up (again, after a scene load).
    void Refind();
    // Steps until the board takes a shot (false if it never does within `maxFrames`).
    bool WaitUntilReady(int maxFrames = 600);
    // Replaces the level with `grid` (through the board, as the rules do) and waits for it;
    // false when the board refused it or never became ready.
    bool Play(const LevelGrid& grid);
    LevelGrid Grid(BoardRows rows) const { return LevelFromRows(rows); }
    std::vector<std::string> Picture() const;  // the board in the same notation
    int Type(int i, int j) const;              // -100 where there is no bubble
    Vector2 Centre(int i, int j) const;
    void LoadShot(int type);  // the colour the cannon holds
    // Loads `type`, puts the shot at `position` and fires it straight up: next to a bubble or
    // under the ceiling it snaps within the call, in the cell of `position`.
    void ShootFrom(Vector2 position, int type);

  protected:
    explicit GameSceneHarness(const SceneHarnessOptions& options) : SceneHarness(options) {}
};

}  // namespace zd::test

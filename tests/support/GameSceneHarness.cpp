/*
 * Works a board through its own calls instead of finger input: it replaces levels, reads cells
 * back and fires shots. Refind must follow a scene load, because the other methods use the
 * pointers it stores. Waiting steps the runtime, so the scene's own updates bring the board to
 * readiness.
 */
#include "support/GameSceneHarness.h"

#include "board/Bubble.h"
#include "board/PuzzleBoard.h"
#include "board/SurvivalBoard.h"

namespace zd::test {

template <class Board>
void GameSceneHarness<Board>::Refind() {
    board = rt.FindObjectOfType<Board>();
    cannon = rt.Find("Player");
}

template <class Board>
bool GameSceneHarness<Board>::WaitUntilReady(int maxFrames) {
    return rt.StepUntil([this] { return board->CanShootBubble() && !board->IsGamePaused(); }, maxFrames);
}

template <class Board>
bool GameSceneHarness<Board>::Play(const LevelGrid& grid) {
    const bool created = board->CreateLevel(grid);
    // Waiting stands first so that frames are stepped even for a refused grid; with `created`
    // first, && would skip them.
    return WaitUntilReady() && created;
}

template <class Board>
std::vector<std::string> GameSceneHarness<Board>::Picture() const {
    return RowsOf(board->GetBubbleTypes());
}

template <class Board>
int GameSceneHarness<Board>::Type(int i, int j) const {
    const Bubble* b = board->GetBubbleAt(i, j);
    return b ? b->BubbleType() : -100;
}

template <class Board>
Vector2 GameSceneHarness<Board>::Centre(int i, int j) const {
    return board->GetBubblePosition(i, j);
}

template <class Board>
void GameSceneHarness<Board>::LoadShot(int type) {
    board->SetBubbleType(board->PlayerBubble(), type);
}

template <class Board>
void GameSceneHarness<Board>::ShootFrom(Vector2 position, int type) {
    LoadShot(type);
    board->PlayerBubble()->GetTransform().SetPosition(position);
    cannon->transform.localRotation = 0;
    board->ShootBubble();
}

// The member templates are defined here, not in the header, so a further board class needs its own
// line or its tests fail to link.
template class GameSceneHarness<PuzzleBoard>;
template class GameSceneHarness<SurvivalBoard>;

}  // namespace zd::test

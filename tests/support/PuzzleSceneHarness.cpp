#include "support/PuzzleSceneHarness.h"

#include "board/Bubble.h"
#include "board/BubbleShooterBase.h"
#include "content/scenes/LevelBasedScene.h"
#include "input/AimController.h"
#include "input/PlayerController.h"

namespace zd::test {

PuzzleSceneHarness::PuzzleSceneHarness(int width, int height, uint32_t seed, IBackend* drawer,
                                       const std::function<void(Runtime&)>& services)
    : GameSceneHarness(width, height, seed, drawer, services) {
    rt.LoadScene(LevelBasedScene::kName);
    rt.Step(TestRuntime::kFrame);

    board = rt.FindObjectOfType<BubbleShooterBase>();
    cannon = rt.Find("Player");
    controller = rt.FindObjectOfType<PlayerController>();
    aim = rt.FindObjectOfType<AimController>();
    if (board) {
        board->MoveMade.Subscribe([this](BubbleShooterBoard::MoveType t) {
            journal.push_back(t == BubbleShooterBoard::MoveType::SUCCESSFUL ? "MoveMade(SUCCESSFUL)"
                                                                            : "MoveMade(UNSUCCESSFUL)");
        });
        board->BubblesFinished.Subscribe([this] { journal.push_back("BubblesFinished"); });
        board->GameOver.Subscribe([this] { journal.push_back("GameOver"); });
    }
}

void PuzzleSceneHarness::Press(Vector2 world, int frames) {
    input.Press(Screen(world));
    input.Hold(frames - 1);
    rt.StepFrames(frames);
}

void PuzzleSceneHarness::Release(Vector2 world) {
    input.Release(Screen(world));
    rt.StepFrames(1);
}

bool PuzzleSceneHarness::FireAt(Vector2 world) {
    Press(world);
    Release(world);
    if (!board->PlayerBubble()->IsMoving) return false;
    return rt.StepUntil([this] { return !board->PlayerBubble()->IsMoving; }, 600);
}

}  // namespace zd::test

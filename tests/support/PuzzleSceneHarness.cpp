/*
 * Plays the puzzle scene with scripted fingers and records what its board raises. The constructor
 * and StartLevel both load the scene and then call Refind, which replaces the object pointers,
 * empties both journals and subscribes to the new board. FireAt is built from Press and Release,
 * which script the input and step the frames that read it. Button paths resolve under hud.root, so
 * they depend on the latest Refind.
 */
#include "support/PuzzleSceneHarness.h"

#include <gtest/gtest.h>

#include "board/Bubble.h"
#include "board/PuzzleBoard.h"
#include "content/scenes/LevelBasedScene.h"
#include "input/AimController.h"
#include "input/PlayerController.h"
#include "levels/LevelLoader.h"
#include "modes/LevelManager.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/GameOverUILevel.h"
#include "screens/GameUI.h"
#include "screens/GameWinUILevel.h"
#include "screens/PauseUI.h"
#include "shell/AudioManager.h"

namespace zd::test {

PuzzleSceneHarness::PuzzleSceneHarness(int width, int height, uint32_t seed, IBackend* drawer,
                                       const std::function<void(Runtime&)>& services)
    : GameSceneHarness({width, height, seed, drawer, "", services}) {
    Start(LevelBasedScene::kName);
    Refind();
}

void PuzzleSceneHarness::StartLevel(int level) {
    LevelLoader* levels = LevelLoader::Instance();
    ASSERT_NE(levels, nullptr);
    // Set before Start, so the level is already chosen when the scene loads.
    levels->levelToStart = level;
    Start(LevelBasedScene::kName);
    Refind();
}

// Hides the base method, which is not virtual, and calls it first because the subscriptions below
// need the new board. Display parts that are missing leave null pointers instead of failing.
void PuzzleSceneHarness::Refind() {
    GameSceneHarness::Refind();
    controller = rt.FindObjectOfType<PlayerController>();
    aim = rt.FindObjectOfType<AimController>();
    rules = rt.FindObjectOfType<LevelManager>();
    hud = {};
    hud.root = rt.Find("GameUI");
    hud.gameUI = hud.root ? hud.root->GetComponent<GameUI>() : nullptr;
    hud.pauseUI = rt.FindObjectOfType<PauseUI>(true);
    hud.gameOverUI = rt.FindObjectOfType<GameOverUILevel>(true);
    hud.gameWinUI = rt.FindObjectOfType<GameWinUILevel>(true);
    const GameObject* score = rt.Find("Score/Value");
    hud.scoreLabel = score ? score->GetComponent<Label>() : nullptr;
    hud.pauseButton = ButtonAt("TopBar/PauseBtn");
    const GameObject* level = hud.root ? hud.root->Find("TopBar/LevelPlate/level") : nullptr;
    hud.levelLabel = level ? level->GetComponent<Label>() : nullptr;

    // Entries from the previous board go, so the journals hold only what the board subscribed to
    // below raises.
    journal.clear();
    pauses.clear();
    if (!board) return;
    board->MoveMade.Subscribe([this](BubbleShooterBoard::MoveType t) {
        journal.push_back(t == BubbleShooterBoard::MoveType::SUCCESSFUL ? "MoveMade(SUCCESSFUL)"
                                                                        : "MoveMade(UNSUCCESSFUL)");
    });
    board->BubblesFinished.Subscribe([this] { journal.push_back("BubblesFinished"); });
    board->GameOver.Subscribe([this] { journal.push_back("GameOver"); });
    board->GamePaused.Subscribe(
        [this](bool paused) { pauses.push_back(paused ? "GamePaused(true)" : "GamePaused(false)"); });
}

void PuzzleSceneHarness::Press(Vector2 world, int frames) {
    input.Press(Screen(world));
    // The press takes the first frame and the hold the rest: 3 frames are one press and Hold(2).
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
    // Tested right after the release frame, since a shot that was never fired would otherwise look
    // like one that has landed. A shot still moving after 600 frames, ten seconds of game time,
    // also gives false.
    if (!board->PlayerBubble()->IsMoving) return false;
    return rt.StepUntil([this] { return !board->PlayerBubble()->IsMoving; }, 600);
}

Button* PuzzleSceneHarness::ButtonAt(std::string_view path) const {
    GameObject* o = hud.root ? hud.root->Find(path) : nullptr;
    return o ? o->GetComponent<Button>() : nullptr;
}

void PuzzleSceneHarness::Tap(std::string_view path) {
    Button* button = ButtonAt(path);
    ASSERT_NE(button, nullptr) << path;
    Tap(button->GetGameObject());
}

bool PuzzleSceneHarness::MusicPaused() const {
    const AudioManager* manager = AudioManager::Instance();
    const std::string music = manager && manager->musicSource && manager->musicSource->clip
                                  ? manager->musicSource->clip->name
                                  : std::string();
    bool paused = false;
    // The last event of the current clip decides, leaving volume changes aside: pause then volume
    // gives true, while pause followed by another kind of event gives false.
    for (const RecordingAudioDevice::Event& e : audio->Events())
        if (e.clip == music && e.what != "volume") paused = e.what == "pause";
    return paused;
}

}  // namespace zd::test

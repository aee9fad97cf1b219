/*
 * Builds a headless copy of the game's runtime and gives tests a textual view of its board. The
 * constructor installs services, recorders and scenes but loads no scene, so `board` and `cannon`
 * stay null until a derived harness has loaded one and looked them up; the board methods here need
 * that done first. The harness is itself the runtime's backend: input comes from the scripted
 * fingers, while each frame's drawing goes to `drawer` when there is one.
 */
#include "support/GameSceneHarness.h"

#include <string_view>

#include "board/Bubble.h"
#include "board/BubbleShooterBase.h"
#include "board/SBubbleShooterBase.h"
#include "content/GameContent.h"
#include "platform/Random.h"
#include "platform/SceneRenderer.h"
#include "platform/StandardServices.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "platform/headless/RecordingSystemShell.h"
#include "support/BoardText.h"
#include "support/ScratchFolder.h"

namespace zd::test {
template <class Board>
GameSceneHarness<Board>::GameSceneHarness(int width, int height, uint32_t seed, IBackend* drawer,
                                          const std::function<void(Runtime&)>& services)
    : folder(std::make_unique<ScratchFolder>()), drawer(drawer) {
    // Seeded before any service or scene is made, so random draws during their setup follow the
    // seed too.
    Random::Seed(seed);
    rt.screenWidth = width;
    rt.screenHeight = height;
    layout = PuzzleLayout::For(width, height);
    StandardServices::Options options;
    options.dataDir = folder->Path();
    options.memoryStore = true;
    StandardServices::Install(rt, options);
    audio = std::make_shared<RecordingAudioDevice>();
    // The recorders go in after the standard services and before the caller's `services`, which
    // therefore has the last word.
    rt.SetService<IAudioDevice>(audio);
    shell = std::make_shared<RecordingSystemShell>();
    rt.SetService<ISystemShell>(shell);
    if (services) services(rt);
    rt.SetBackend(this);
    SceneRenderer::Install(rt);
    content::RegisterScenes(rt);
}

template <class Board>
GameSceneHarness<Board>::~GameSceneHarness() {
    // The runtime is a member and outlives this body, so it must drop its pointer to the harness
    // first.
    rt.SetBackend(nullptr);
}

template <class Board>
void GameSceneHarness<Board>::Draw(Runtime& runtime) {
    if (drawer)
        drawer->Draw(runtime);
    else
        input.Draw(runtime);
}

template <class Board>
bool GameSceneHarness<Board>::WaitUntilReady(int maxFrames) {
    // The condition is tested before each step, so a board that is already ready costs no frame.
    return rt.StepUntil([this] { return board->CanShootBubble() && !board->IsGamePaused(); }, maxFrames);
}

template <class Board>
void GameSceneHarness<Board>::Play(const LevelGrid& grid) {
    board->CreateLevel(grid);
    WaitUntilReady();
}

template <class Board>
LevelGrid GameSceneHarness<Board>::Grid(std::initializer_list<const char*> rows) const {
    return LevelFromRows(rows);
}

template <class Board>
std::vector<std::string> GameSceneHarness<Board>::Picture() const {
    return RowsOf(board->GetBubbleTypes());
}

template <class Board>
int GameSceneHarness<Board>::Type(int i, int j) const {
    const Bubble* b = board->GetBubbleAt(i, j);
    // -100 marks a cell without a bubble, so callers can compare types without a null check.
    return b ? b->BubbleType() : -100;
}

template <class Board>
void GameSceneHarness<Board>::LoadShot(int type) {
    board->SetBubbleType(board->PlayerBubble(), type);
}

// The template's bodies live in this source file, so a board class needs its instantiation here or
// its harness won't link.
template class GameSceneHarness<BubbleShooterBase>;
template class GameSceneHarness<SBubbleShooterBase>;

}  // namespace zd::test

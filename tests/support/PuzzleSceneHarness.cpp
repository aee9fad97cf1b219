#include "support/PuzzleSceneHarness.h"

#include <string_view>

#include "board/Bubble.h"
#include "board/BubbleShooterBase.h"
#include "content/GameContent.h"
#include "content/scenes/LevelBasedScene.h"
#include "input/AimController.h"
#include "input/PlayerController.h"
#include "platform/Random.h"
#include "platform/SceneRenderer.h"
#include "platform/StandardServices.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "platform/headless/RecordingSystemShell.h"
#include "support/ScratchFolder.h"

namespace zd::test {
namespace {
constexpr std::string_view kCodes = "RYGBPC";
}

PuzzleSceneHarness::PuzzleSceneHarness(int width, int height, uint32_t seed, IBackend* drawer,
                                       std::function<void(Runtime&)> services)
    : folder(std::make_unique<ScratchFolder>()), drawer(drawer) {
    Random::Seed(seed);
    rt.screenWidth = width;
    rt.screenHeight = height;
    layout = PuzzleLayout::For(width, height);
    StandardServices::Options options;
    options.dataDir = folder->Path();
    options.memoryStore = true;
    StandardServices::Install(rt, options);
    audio = std::make_shared<RecordingAudioDevice>();
    rt.SetService<IAudioDevice>(audio);
    shell = std::make_shared<RecordingSystemShell>();
    rt.SetService<ISystemShell>(shell);
    if (services) services(rt);
    rt.SetBackend(this);
    SceneRenderer::Install(rt);
    content::RegisterScenes(rt);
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

PuzzleSceneHarness::~PuzzleSceneHarness() {
    rt.SetBackend(nullptr);
}

void PuzzleSceneHarness::Draw(Runtime& runtime) {
    if (drawer)
        drawer->Draw(runtime);
    else
        input.Draw(runtime);
}

bool PuzzleSceneHarness::WaitUntilReady(int maxFrames) {
    return rt.StepUntil([this] { return board->CanShootBubble() && !board->IsGamePaused(); }, maxFrames);
}

void PuzzleSceneHarness::Play(const LevelGrid& grid) {
    board->CreateLevel(grid);
    WaitUntilReady();
}

LevelGrid PuzzleSceneHarness::Grid(std::initializer_list<const char*> rows) const {
    LevelGrid grid(PuzzleLayout::kRows, std::vector<int>(PuzzleLayout::kColumns, -1));
    size_t i = 0;
    for (std::string_view row : rows) {
        for (size_t j = 0; j < row.size() && j < grid[i].size(); ++j) {
            const size_t type = kCodes.find(row[j]);
            grid[i][j] = type == std::string_view::npos ? -1 : static_cast<int>(type);
        }
        ++i;
    }
    return grid;
}

std::vector<std::string> PuzzleSceneHarness::Picture() const {
    std::vector<std::string> out;
    for (const auto& row : board->GetBubbleTypes()) {
        std::string line;
        for (int t : row) line += t >= 0 && t < static_cast<int>(kCodes.size()) ? kCodes[t] : '.';
        out.push_back(line);
    }
    return out;
}

int PuzzleSceneHarness::Type(int i, int j) const {
    const Bubble* b = board->GetBubbleAt(i, j);
    return b ? b->BubbleType() : -100;
}

void PuzzleSceneHarness::LoadShot(int type) {
    board->SetBubbleType(board->PlayerBubble(), type);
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

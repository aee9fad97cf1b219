#include "support/SurvivalSceneHarness.h"

#include <cmath>
#include <string_view>

#include <gtest/gtest.h>

#include "board/Bubble.h"
#include "board/SBubbleShooterBase.h"
#include "content/GameContent.h"
#include "modes/SurvivalLevelManager.h"
#include "persistence/GameData.h"
#include "platform/Random.h"
#include "platform/SceneRenderer.h"
#include "platform/StandardServices.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "support/ScratchFolder.h"

namespace zd::test {
namespace {
constexpr std::string_view kCodes = "RYGBPC";
constexpr float kPi = 3.14159265f;
}  // namespace

SurvivalSceneHarness::SurvivalSceneHarness(uint32_t seed, IBackend* drawer)
    : folder(std::make_unique<ScratchFolder>()), drawer(drawer) {
    Random::Seed(seed);
    layout = PuzzleLayout::For(rt.screenWidth, rt.screenHeight);
    StandardServices::Options options;
    options.dataDir = folder->Path();
    options.memoryStore = true;
    StandardServices::Install(rt, options);
    audio = std::make_shared<RecordingAudioDevice>();
    rt.SetService<IAudioDevice>(audio);
    rt.SetBackend(this);
    SceneRenderer::Install(rt);
    content::RegisterScenes(rt);
}

SurvivalSceneHarness::~SurvivalSceneHarness() {
    rt.SetBackend(nullptr);
}

void SurvivalSceneHarness::Load(const std::string& scene) {
    rt.LoadScene(scene);
    rt.Step(TestRuntime::kFrame);
    Refind();
}

void SurvivalSceneHarness::Refind() {
    board = rt.FindObjectOfType<SBubbleShooterBase>();
    rules = rt.FindObjectOfType<SurvivalLevelManager>();
    cannon = rt.Find("Player");
}

void SurvivalSceneHarness::Draw(Runtime& runtime) {
    if (drawer)
        drawer->Draw(runtime);
    else
        input.Draw(runtime);
}

bool SurvivalSceneHarness::WaitUntilReady(int maxFrames) {
    return rt.StepUntil([this] { return board->CanShootBubble() && !board->IsGamePaused(); }, maxFrames);
}

LevelGrid SurvivalSceneHarness::Grid(std::initializer_list<const char*> rows) const {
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

void SurvivalSceneHarness::Play(const LevelGrid& grid) {
    board->CreateLevel(grid);
    WaitUntilReady();
}

void SurvivalSceneHarness::LoadShot(int type) {
    board->SetBubbleType(board->PlayerBubble(), type);
}

bool SurvivalSceneHarness::FireAlong(float degrees) {
    const float rad = (degrees + 90) * kPi / 180;
    const Vector2 from = cannon->transform.Position().XY();
    const Vector2 at = layout.ToScreen(from + Vector2{std::cos(rad), std::sin(rad)} * 3.0f);
    input.Press(at);
    input.Hold(2);
    rt.StepFrames(3);
    input.Release(at);
    rt.StepFrames(1);
    if (!board->PlayerBubble()->IsMoving) return false;
    return rt.StepUntil([this] { return !board->PlayerBubble()->IsMoving; }, 600);
}

void SurvivalSceneHarness::TapButton(const std::string& path) {
    GameObject* button = rt.Find(path);
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(button->ActiveInHierarchy()) << path;
    const Rect r = RectTransform::Of(button)->CanvasRect();
    input.Tap({r.x + r.width / 2, r.y + r.height / 2});
    rt.StepFrames(2);
}

std::string SurvivalSceneHarness::Text(const std::string& nameOrPath) const {
    const GameObject* o = rt.Find(nameOrPath);
    const Label* label = o ? o->GetComponent<Label>() : nullptr;
    return label ? label->text : "?";
}

std::string SurvivalSceneHarness::SavePath() const {
    const GameData* save = GameData::Instance();
    return save ? save->SavePath() : std::string();
}

}  // namespace zd::test

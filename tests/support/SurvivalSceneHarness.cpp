/*
 * Drives the survival scene for tests: loading, shooting, tapping buttons and reading labels. Load
 * must come before the shooting methods, which use the pointers that Refind fills. Shots and taps
 * are queued on the scripted fingers and happen only as frames are stepped.
 */
#include "support/SurvivalSceneHarness.h"

#include <cmath>
#include <string_view>

#include <gtest/gtest.h>

#include "board/Bubble.h"
#include "board/SBubbleShooterBase.h"
#include "modes/SurvivalLevelManager.h"
#include "persistence/GameData.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace zd::test {
namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

SurvivalSceneHarness::SurvivalSceneHarness(uint32_t seed, IBackend* drawer)
    : GameSceneHarness(576, 1024, seed, drawer, nullptr) {}

void SurvivalSceneHarness::Load(const std::string& scene) {
    rt.LoadScene(scene);
    rt.Step(TestRuntime::kFrame);
    Refind();
}

// The pointers belong to the scene they were found in, so call this after a scene change that did
// not go through Load.
void SurvivalSceneHarness::Refind() {
    board = rt.FindObjectOfType<SBubbleShooterBase>();
    rules = rt.FindObjectOfType<SurvivalLevelManager>();
    cannon = rt.Find("Player");
}

bool SurvivalSceneHarness::FireAlong(float degrees) {
    // Adding 90 turns "from straight up" into the usual angle from the x axis: 0 degrees points to
    // (0, 1) and 90 degrees to (-1, 0), which is left.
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
    // A failed ASSERT leaves only this function; the calling test runs on with the failure
    // recorded.
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(button->ActiveInHierarchy()) << path;
    const Rect r = RectTransform::Of(button)->CanvasRect();
    input.Tap({r.x + r.width / 2, r.y + r.height / 2});
    rt.StepFrames(2);
}

std::string SurvivalSceneHarness::Text(const std::string& nameOrPath) const {
    const GameObject* o = rt.Find(nameOrPath);
    const Label* label = o ? o->GetComponent<Label>() : nullptr;
    // A label with empty text gives an empty string, which stays distinct from "?".
    return label ? label->text : "?";
}

std::string SurvivalSceneHarness::SavePath() const {
    const GameData* save = GameData::Instance();
    return save ? save->SavePath() : std::string();
}

}  // namespace zd::test

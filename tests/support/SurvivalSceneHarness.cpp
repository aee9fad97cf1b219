/*
 * Plays the survival scene with a scripted finger, from loading it to tapping its buttons. Load
 * must come before aiming or firing, since it runs Refind to fetch the board, cannon and rules.
 * Shots and taps step the runtime themselves, so their effects can be checked on return.
 */
#include "support/SurvivalSceneHarness.h"

#include <cmath>

#include <gtest/gtest.h>

#include "board/Bubble.h"
#include "board/SurvivalBoard.h"
#include "modes/SurvivalLevelManager.h"
#include "persistence/GameData.h"
#include "platform/GameObject.h"

namespace zd::test {
namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

SurvivalSceneHarness::SurvivalSceneHarness(uint32_t seed, IBackend* drawer)
    : GameSceneHarness({576, 1024, seed, drawer, "", nullptr}) {}

void SurvivalSceneHarness::Load(const std::string& scene) {
    Start(scene);
    Refind();
}

void SurvivalSceneHarness::Refind() {
    GameSceneHarness::Refind();
    rules = rt.FindObjectOfType<SurvivalLevelManager>();
}

bool SurvivalSceneHarness::FireAlong(float degrees) {
    // Cosine and sine measure from the x axis, hence the added 90: 0 degrees points to (0, 1), and
    // 90 to (-1, 0), left.
    const float rad = (degrees + 90) * kPi / 180;
    const Vector2 from = cannon->transform.Position().XY();
    const Vector2 at = layout.ToScreen(from + Vector2{std::cos(rad), std::sin(rad)} * 3.0f);
    input.Press(at);
    input.Hold(2);
    rt.StepFrames(3);
    input.Release(at);
    rt.StepFrames(1);
    // False here means the release fired nothing; the wait below also gives false if the shot
    // still moves after 600 frames.
    if (!board->PlayerBubble()->IsMoving) return false;
    return rt.StepUntil([this] { return !board->PlayerBubble()->IsMoving; }, 600);
}

void SurvivalSceneHarness::TapButton(const std::string& path) {
    GameObject* button = rt.Find(path);
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(button->ActiveInHierarchy()) << path;
    Tap(button);
}

std::string SurvivalSceneHarness::SavePath() const {
    const GameData* save = GameData::Instance();
    return save ? save->SavePath() : std::string();
}

}  // namespace zd::test

#include "bot/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "board/Bubble.h"
#include "board/BubbleShooterBoard.h"
#include "grid/CellType.h"
#include "input/CannonControllerBase.h"
#include "levels/SceneNavigator.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/IAds.h"
#include "platform/InputState.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/TestAdNetwork.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace zd {
namespace {
// Above the fingers a phone reports (ids from 0), so it never takes a real finger's place.
constexpr int kFingerId = 10;
constexpr float kPi = 3.14159265358979f;
}  // namespace

AutoPlayer::AutoPlayer(Runtime& runtime, int shots) : runtime(runtime), target(std::max(0, shots)) {
    // A new scene (the bot's restart or a button's) is a new game on a new board.
    sceneToken = runtime.sceneLoaded.Subscribe([this](const std::string&) {
        board = nullptr;
        phase = Phase::WAITING;
        framesInPhase = 0;
        shotsThisGame = 0;
    });
}

AutoPlayer::~AutoPlayer() {
    runtime.sceneLoaded.Unsubscribe(sceneToken);
}

std::string AutoPlayer::Summary() const {
    return "autoplay: " + std::to_string(shots) + " shots, " + std::to_string(games) + " games, best score " +
           std::to_string(bestScore);
}

BubbleShooterBoard* AutoPlayer::Board() {
    if (!board) board = runtime.FindObjectOfType<BubbleShooterBoard>();
    return board;
}

bool AutoPlayer::TakesShot(const BubbleShooterBoard& b) const {
    const Bubble* loaded = b.PlayerBubble();
    return b.CanShootBubble() && !b.IsGameOver() && !b.IsGamePaused() && b.player &&
           b.player->ActiveInHierarchy() && loaded && !loaded->IsMoving && IsBubble(loaded->BubbleType());
}

bool AutoPlayer::GameEnded(const BubbleShooterBoard& b) const {
    if (b.IsGameOver()) return true;
    // Before its first shot the board may still be empty, its level not yet built.
    if (b.CanShootBubble() || shotsThisGame == 0) return false;
    // Cleared: the last removal reloads nothing.
    for (int i = 0; i < b.numberOfRows; ++i)
        for (int j = 0; j < b.numberOfColumns; ++j)
            if (const Bubble* cell = b.GetBubbleAt(i, j); cell && IsBubble(cell->BubbleType())) return false;
    return true;
}

float AutoPlayer::MaxRotation(GameObject* cannon) {
    const CannonInput* c = cannon->GetComponent<CannonInput>();
    return c ? c->maxPlayerRotation : 0;
}

void AutoPlayer::AddTouch(InputState& input, TouchPhase touchPhase) {
    Touch touch;
    touch.fingerId = kFingerId;
    touch.phase = touchPhase;
    touch.position = finger;
    input.touches.push_back(touch);
}

bool AutoPlayer::CloseAd(InputState& input) {
    auto* ads = dynamic_cast<TestAdNetwork*>(runtime.GetService<IAds>());
    GameObject* close = ads ? ads->InterstitialCloseButton() : nullptr;
    const UiSystem* ui = UiSystem::Find(runtime);
    const RectTransform* rect = close ? RectTransform::Of(close) : nullptr;
    if (!rect || !ui) {
        adPressed = false;
        return false;
    }
    if (phase == Phase::PRESSED) {
        // The aiming finger comes off the game first; the tap follows.
        AddTouch(input, TouchPhase::CANCELED);
        phase = Phase::WAITING;
        return true;
    }
    if (!adPressed) {
        const Rect r = rect->CanvasRect();
        finger = Vector2{r.x + r.width / 2, r.y + r.height / 2} * ui->ScaleFactor();
        AddTouch(input, TouchPhase::BEGAN);
    } else {
        AddTouch(input, TouchPhase::ENDED);
    }
    adPressed = !adPressed;
    return true;
}

std::optional<Vector2> AutoPlayer::PlannedFinger(BubbleShooterBoard& b, ShotPlanner& planner,
                                                 ShotPlanner::Shot* shot) {
    Camera* camera = Camera::Main();
    if (!camera || !b.player) return std::nullopt;
    const ShotPlanner::Shot plan = planner.Plan(b, MaxRotation(b.player));
    if (shot) *shot = plan;
    if (!plan.found) return std::nullopt;
    // The cannon turns to the finger: atan2 of the offset, less a quarter turn.
    const float rad = (plan.angle + 90) * kPi / 180;
    const Vector3 at = b.player->transform.Position() +
                       Vector3{std::cos(rad) * kFingerReach, std::sin(rad) * kFingerReach, 0};
    const Vector3 screen = camera->WorldToScreenPoint(at);
    return Vector2{screen.x, screen.y};
}

void AutoPlayer::Aim(BubbleShooterBoard& b, InputState& input) {
    const std::optional<Vector2> at = PlannedFinger(b, planner, &plan);
    if (!at) return;
    finger = *at;
    AddTouch(input, TouchPhase::BEGAN);
    phase = Phase::PRESSED;
    framesInPhase = 0;
}

void AutoPlayer::Settle(const BubbleShooterBoard& b) {
    if (onMoveSettled) onMoveSettled(b);
}

void AutoPlayer::EndGame(const BubbleShooterBoard& b) {
    bestScore = std::max(bestScore, b.Score());
    phase = Phase::GAME_ENDED;
    framesInPhase = 0;
    if (onGameEnded) onGameEnded(b, !b.IsGameOver(), shotsThisGame);
}

void AutoPlayer::Restart() {
    // As the overlays' buttons do: the same puzzle level again, or a new survival game.
    if (!SceneNavigator::StartGame(runtime, runtime.ActiveSceneName())) {
        Log::Error("autoplay: the game could not be started again.");
        Finish(true);
        return;
    }
    board = nullptr;
    phase = Phase::WAITING;
    framesInPhase = 0;
    shotsThisGame = 0;
    framesWithoutShot = 0;
}

void AutoPlayer::Finish(bool stalledNow) {
    if (done) return;
    if (BubbleShooterBoard* b = Board()) bestScore = std::max(bestScore, b->Score());
    done = true;
    stalled = stalledNow;
    if (onDone) onDone();
}

void AutoPlayer::AddInput(InputState& input) {
    if (done) return;
    // Nothing of the game can be reached under an advertisement: it waits, and counts no time.
    if (CloseAd(input)) return;
    ++framesInPhase;
    BubbleShooterBoard* b = Board();
    if (!b) {
        if (++framesWithoutShot > kStallFrames) {
            Log::Error("autoplay: the scene has no board to play on.");
            Finish(true);
        }
        return;
    }
    if (phase == Phase::GAME_ENDED) {
        // An end overlay may hold the game paused: the restart does not wait for it.
        if (shots >= target)
            Finish(false);
        else if (framesInPhase >= kFramesAfterGame)
            Restart();
        return;
    }
    if (b->IsGamePaused()) {
        // Waits for the game to go on, the finger still down.
        if (phase == Phase::PRESSED) AddTouch(input, TouchPhase::STATIONARY);
        return;
    }
    if (++framesWithoutShot > kStallFrames) {
        Log::Error("autoplay: the board has taken no shot for a minute.");
        Finish(true);
        return;
    }

    switch (phase) {
        case Phase::PRESSED:
            if (GameEnded(*b)) {
                AddTouch(input, TouchPhase::CANCELED);
                EndGame(*b);
            } else if (TakesShot(*b)) {
                AddTouch(input, TouchPhase::ENDED);
                phase = Phase::RELEASED;
                framesInPhase = 0;
            } else {
                AddTouch(input, TouchPhase::STATIONARY);
            }
            return;
        case Phase::RELEASED:
            // The flight starts in the frame of the release and stops the board taking shots.
            if (!b->CanShootBubble() || b->IsGameOver()) {
                ++shots;
                if (shotsThisGame++ == 0) ++games;
                framesWithoutShot = 0;
                phase = Phase::FLYING;
                framesInPhase = 0;
            } else {
                phase = Phase::WAITING;  // the cannon refused the finger: aim again
            }
            break;
        case Phase::GAME_ENDED:
        case Phase::FLYING:
        case Phase::WAITING:
            break;
    }

    if (phase == Phase::FLYING) {
        const bool ended = GameEnded(*b);
        if (!ended && !TakesShot(*b)) return;
        Settle(*b);
        if (ended) {
            EndGame(*b);
            if (shots >= target) Finish(false);
            return;
        }
        phase = Phase::WAITING;
    }
    if (phase == Phase::WAITING) {
        if (shots >= target) {
            Finish(false);
            return;
        }
        if (GameEnded(*b)) {
            EndGame(*b);
            return;
        }
        if (TakesShot(*b)) Aim(*b, input);
    }
}

}  // namespace zd

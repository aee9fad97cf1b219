#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "bot/ShotPlanner.h"
#include "platform/Event.h"
#include "platform/IInputSource.h"
#include "platform/Touch.h"
#include "platform/Vector2.h"

namespace zd {

class BubbleShooterBoard;
class GameObject;
class Runtime;

// A bot that plays the puzzle or survival scene with a finger, as a player does: when the board
// takes a shot it plans one (ShotPlanner), puts a finger down where the cannon turns to that
// angle, and lifts it in the next frame if the board still takes the shot, else holds it. It
// counts a shot once the board has taken it, starts the game again (the same level, or a new
// survival game) a second after it ended, and stops when the last of its shots has settled.
//
// It is the runtime's input source (Runtime::SetInputSource) and touches nothing else of the
// game but what a player's buttons do. A test advertisement over the game is closed with its
// own button, tapped like any other. It gives up, as Stalled(), when the board takes no shot
// for a minute of play, or when the scene has no board.
class AutoPlayer : public IInputSource {
  public:
    AutoPlayer(Runtime& runtime, int shots);
    ~AutoPlayer() override;
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    void AddInput(InputState& input) override;

    bool Done() const { return done; }
    bool Stalled() const { return stalled; }
    int Shots() const { return shots; }
    // Games in which it fired a shot.
    int Games() const { return games; }
    int BestScore() const { return bestScore; }
    // The plan of the shot last aimed.
    const ShotPlanner::Shot& LastPlan() const { return plan; }
    // "autoplay: N shots, G games, best score S"
    std::string Summary() const;

    // Called once, when it is done.
    std::function<void()> onDone;
    // Called when a shot has settled (the board takes the next one, or the game has ended).
    std::function<void(const BubbleShooterBoard&)> onMoveSettled;
    // Called when a game has ended: won (the board cleared) or lost, after `shots` shots.
    std::function<void(const BubbleShooterBoard&, bool won, int shots)> onGameEnded;

    // Where a finger (screen pixels, origin bottom-left) aims the cannon at the shot the planner
    // picks on `board` now; nothing when no shot is loaded. For the bot and the page's tests.
    static std::optional<Vector2> PlannedFinger(BubbleShooterBoard& board, ShotPlanner& planner,
                                                ShotPlanner::Shot* shot = nullptr);

    // Where the finger goes: this far from the cannon along the angle, in world units.
    static constexpr float kFingerReach = 3.0f;
    static constexpr int kFramesAfterGame = 60;
    static constexpr int kStallFrames = 60 * 60;

  private:
    enum class Phase { WAITING, PRESSED, RELEASED, FLYING, GAME_ENDED };

    BubbleShooterBoard* Board();
    bool TakesShot(const BubbleShooterBoard& board) const;
    bool GameEnded(const BubbleShooterBoard& board) const;
    static float MaxRotation(GameObject* cannon);
    void Aim(BubbleShooterBoard& board, InputState& input);
    void Settle(const BubbleShooterBoard& board);
    void EndGame(const BubbleShooterBoard& board);
    void Restart();
    void Finish(bool stalledNow);
    void AddTouch(InputState& input, TouchPhase touchPhase);
    // Taps the close button of an advertisement on screen; false when there is none.
    bool CloseAd(InputState& input);

    Runtime& runtime;
    const int target;
    Event<const std::string&>::Token sceneToken = 0;
    BubbleShooterBoard* board = nullptr;
    ShotPlanner planner;
    ShotPlanner::Shot plan;
    Phase phase = Phase::WAITING;
    Vector2 finger;
    int framesInPhase = 0;
    int framesWithoutShot = 0;
    int shots = 0;
    int games = 0;
    int shotsThisGame = 0;
    int bestScore = 0;
    bool done = false;
    bool stalled = false;
    bool adPressed = false;  // the finger is down on an advertisement's close button
};

}  // namespace zd

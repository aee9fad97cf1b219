#pragma once
#include "content/audio/GameSounds.h"
#include "content/data/BoardTemplates.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Vector3.h"

namespace zd {

class AimController;
class BubbleShooterBoard;
class ObjectPooler;

// The objects of a game scene's play field that its board is wired to.
struct GameField {
    GameObject* leftWall = nullptr;
    GameObject* rightWall = nullptr;
    GameObject* ceiling = nullptr;
    GameObject* playerSpawn = nullptr;  // "PlayerBubbleSpawn"
    GameObject* nextSpawn = nullptr;    // "NextBubbleSpawn"
    ObjectPooler* bursts = nullptr;     // "BubbleBurstFXPool"
    GameObject* cannon = nullptr;       // "Player"
};

// What the puzzle and survival scenes build alike: the camera and the services' Loader; the
// field (background, walls, ceiling, the deadline over the last row, the spawn points, pooled
// burst effects, the aim display, the cannon on its base with its controller); and the board
// with the field wired in. A mode gives its aim display, controller and board classes, where its
// next bubble waits, and what it builds in between.
class GameFieldContent {
  public:
    // "Main Camera" and "Loader".
    static void AddCameraAndLoader(Runtime& runtime);

    // Aim is the mode's aim display class, Controller its cannon controller class.
    template <class Aim, class Controller>
    static GameField AddField(Runtime& runtime, const BoardTemplates& t, Vector3 nextBubblePosition) {
        GameField field = AddWallsAndSpawns(runtime, t, nextBubblePosition);
        auto* aim = runtime.CreateGameObject("AimController")->AddComponent<Aim>();
        AddAimPools(runtime, t, *aim);
        field.cannon = AddCannon(runtime, t);
        auto* controller = field.cannon->AddComponent<Controller>();
        controller->maxPlayerRotation = kMaxPlayerRotation;
        controller->aimController = aim;
        controller->cannonPressAnim = t.cannonPress;
        controller->cannonReleaseAnim = t.cannonRelease;
        controller->cannonFireAnim = t.cannonFire;
        controller->shootSound = GameSounds::ShotSound();
        return field;
    }

    // "BubbleShooter": the mode's board on the field, with the shared templates' bubbles, sprites
    // and clips.
    template <class Board>
    static Board* AddBoard(Runtime& runtime, const BoardTemplates& t, const GameField& field) {
        GameObject* o = runtime.CreateGameObject("BubbleShooter");
        o->AddComponent<AudioSource>();
        auto* board = o->AddComponent<Board>();
        SetUpBoard(*board, t, field);
        return board;
    }

  private:
    static constexpr float kMaxPlayerRotation = 75;

    static GameField AddWallsAndSpawns(Runtime& runtime, const BoardTemplates& t, Vector3 nextBubblePosition);
    static void AddAimPools(Runtime& runtime, const BoardTemplates& t, AimController& aim);
    static GameObject* AddCannon(Runtime& runtime, const BoardTemplates& t);
    static void SetUpBoard(BubbleShooterBoard& board, const BoardTemplates& t, const GameField& field);
};

}  // namespace zd

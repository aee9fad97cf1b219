#pragma once
#include <algorithm>
#include <cmath>

#include "board/Utils.h"
#include "input/AimController.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Runtime.h"
#include "platform/Time.h"

namespace zd {

// What a cannon input has whatever its board: the sector it aims in, as the bot reads it.
class CannonInput : public Component {
  public:
    float maxPlayerRotation = 70;
};

// The cannon input shared by the game modes' scenes: a finger turns the cannon towards
// itself within +-maxPlayerRotation, the aim marker follows one unit above the finger, and
// lifting the finger inside the sector fires. Board is the scene's board class, AimDisplay its aim
// display class.
//
// Keys and a game controller go through the same rules: Left and Right (the d-pad, the left
// stick) turn the cannon within the sector, slowly at first and faster while held; Up or Space
// (A) fires; Down or S (X) swaps the loaded colours where the board has a swap. Whatever moved
// last aims: a turn by key leaves a resting finger's aim alone until that finger moves again,
// and a lift then fires along the keys' angle. While a popup or an overlay covers the screen the
// keys and the pad are its own and the cannon does not hear them.
template <class Board, class AimDisplay>
class CannonControllerBase : public CannonInput {
  public:
    AimDisplay* aimController = nullptr;
    AnimationClipPtr cannonPressAnim;
    AnimationClipPtr cannonReleaseAnim;
    AnimationClipPtr cannonFireAnim;
    AudioClipPtr shootSound;
    Board* bubbleShooterBase = nullptr;
    Animation* playerAnim = nullptr;
    AudioSource* playerAudio = nullptr;
    bool frameSkipped = false;
    bool canShoot = false;
    // Degrees per second of a held turning key: from the first to the second over rampTime.
    float keyTurnSpeed = 30;
    float keyTurnSpeedMax = 100;
    float keyTurnRampTime = 0.6f;
    float stickTurnSpeed = 100;  // at full tilt; a light tilt turns slower than linearly

  protected:
    void Awake() override {
        bubbleShooterBase = GetRuntime().template FindObjectOfType<Board>(true);
        playerAnim = GetComponent<Animation>();
        playerAudio = GetComponent<AudioSource>();
    }

    void Start() override {
        if (aimController) aimController->ShowShooter(0);
    }

    void Update() override {
        Board* board = bubbleShooterBase;
        if (!board || !board->CanShootBubble() || board->IsGameOver()) return;
        if (board->IsGamePaused()) {
            if (aimController) aimController->HideAim();
            return;
        }
        const int count = Input::TouchCount();
        for (int i = 0; i < count; ++i) {
            Touch touch = Input::GetTouch(i);
            if (Input::IsPointerOverGameObject(touch.fingerId)) continue;
            switch (touch.phase) {
                case TouchPhase::BEGAN:
                case TouchPhase::MOVED:
                    keysAimed = false;
                    AimAt(touch);
                    break;
                case TouchPhase::STATIONARY:
                    if (!keysAimed) AimAt(touch);
                    break;
                case TouchPhase::ENDED:
                    Release();
                    break;
                case TouchPhase::CANCELED:
                    break;
            }
        }
        // A popup or overlay over the board takes the keys and the pad as it takes the touches.
        if (Input::IsInterfaceModal())
            keyHeldFor = 0;
        else
            ReadKeys();
    }

  private:
    void PlayClip(const AnimationClipPtr& clip) {
        if (!playerAnim || !clip) return;
        playerAnim->clip = clip;
        playerAnim->Play();
    }

    void AimAt(const Touch& touch) {
        if (!frameSkipped) {
            PlayClip(cannonPressAnim);
            frameSkipped = true;
        }
        Camera* camera = Camera::Main();
        if (!camera) return;
        Vector3 w = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
        Vector3 d = w - GetTransform().Position();
        float a = Utils::RadToDeg(std::atan2(d.y, d.x)) - 90;
        float c = Utils::ClampAngle(a, -maxPlayerRotation, maxPlayerRotation);
        GetTransform().SetRotation(c);
        if (aimController) {
            aimController->ShowStar(w + Vector3{0, 1, 0});
            aimController->ShowShooter(c);
        }
        if (a < -maxPlayerRotation || a > maxPlayerRotation) {
            if (aimController) aimController->HideAim();
            canShoot = false;
        } else {
            canShoot = true;
        }
    }

    void Fire() {
        PlayClip(cannonFireAnim);
        if (playerAudio && shootSound) {
            playerAudio->clip = shootSound;
            playerAudio->Play();
        }
        bubbleShooterBase->ShootBubble();
        if (aimController) aimController->HideAim();
        canShoot = false;
    }

    void Release() {
        if (canShoot)
            Fire();
        else
            PlayClip(cannonReleaseAnim);
        frameSkipped = false;
    }

    // Positive turns to the left, as the cannon's angle does.
    float KeyTurn() {
        const bool left = Input::GetKey(Key::LEFT) || Input::GetKey(Key::PAD_LEFT);
        const bool right = Input::GetKey(Key::RIGHT) || Input::GetKey(Key::PAD_RIGHT);
        if (left == right) {
            keyHeldFor = 0;
            return 0;
        }
        const float dt = Time::DeltaTime();
        const float u = keyTurnRampTime > 0 ? std::min(keyHeldFor / keyTurnRampTime, 1.0f) : 1.0f;
        keyHeldFor += dt;
        return (left ? 1.0f : -1.0f) * (keyTurnSpeed + (keyTurnSpeedMax - keyTurnSpeed) * u) * dt;
    }

    float StickTurn() const {
        const float x = Input::Stick().x;
        return -x * std::fabs(x) * stickTurnSpeed * Time::DeltaTime();
    }

    void ReadKeys() {
        const float turn = KeyTurn() + StickTurn();
        if (turn != 0) {
            const float c =
                std::clamp(GetTransform().Rotation() + turn, -maxPlayerRotation, maxPlayerRotation);
            GetTransform().SetRotation(c);
            if (aimController) {
                aimController->HideAim();  // the marker stood at a finger that no longer aims
                aimController->ShowShooter(c);
            }
            keysAimed = true;
            canShoot = true;
        }
        if (Input::GetKeyDown(Key::UP) || Input::GetKeyDown(Key::SPACE) || Input::GetKeyDown(Key::PAD_A)) {
            Fire();
            return;
        }
        if (Input::GetKeyDown(Key::DOWN) || Input::GetKeyDown(Key::S) || Input::GetKeyDown(Key::PAD_X)) {
            if constexpr (requires(Board & b) { b.AExchange(); }) bubbleShooterBase->AExchange();
        }
    }

    bool keysAimed = false;
    float keyHeldFor = 0;
};

}  // namespace zd

#pragma once
#include <cmath>

#include "board/Utils.h"
#include "input/AimController.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Runtime.h"

namespace zd {

// The cannon input shared by the puzzle and survival scenes: a finger turns the cannon towards
// itself within +-maxPlayerRotation, the aim marker follows one unit above the finger, and
// lifting the finger inside the sector fires. Board is the scene's board class, AimDisplay its aim
// display class.
template <class Board, class AimDisplay>
class CannonControllerBase : public Component {
  public:
    float maxPlayerRotation = 70;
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
                case TouchPhase::STATIONARY:
                    AimAt(touch);
                    break;
                case TouchPhase::ENDED:
                    Release();
                    break;
                case TouchPhase::CANCELED:
                    break;
            }
        }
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

    void Release() {
        if (canShoot) {
            PlayClip(cannonFireAnim);
            if (playerAudio && shootSound) {
                playerAudio->clip = shootSound;
                playerAudio->Play();
            }
            bubbleShooterBase->ShootBubble();
            if (aimController) aimController->HideAim();
            canShoot = false;
        } else {
            PlayClip(cannonReleaseAnim);
        }
        frameSkipped = false;
    }
};

}  // namespace zd

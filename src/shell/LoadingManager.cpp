/*
 * Plays the two clips of a scene transition and passes their swoosh event on to the AudioManager.
 */
#include "shell/LoadingManager.h"

#include "platform/Animation.h"
#include "platform/Log.h"
#include "shell/AudioManager.h"

namespace zd {

void LoadingManager::Awake() {
    RegisterSharedInstance();
}

void LoadingManager::OnDestroy() {
    ReleaseSharedInstance();
}

Coroutine LoadingManager::LoadingCoroutine() {
    Animation* player = GetComponent<Animation>();
    // The routine goes on without a player, so whoever waits for it still waits the full second.
    if (!player)
        WiringError("LoadingManager: the overlay has no animation player; the transition is not shown.");
    if (player && loadingInClip) player->Play(loadingInClip->name);
    co_await WaitForSeconds(1);
    // The routine ends once this clip has been started, not when it has finished.
    if (player && loadingOutClip) player->Play(loadingOutClip->name);
}

void LoadingManager::PlaySwooshSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySwooshSound();
}

bool LoadingManager::ReceiveAnimationEvent(std::string_view function) {
    if (function != "PlaySwooshSound") return false;
    PlaySwooshSound();
    return true;
}

}  // namespace zd

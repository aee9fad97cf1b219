/*
 * Makes both music tracks on one worker thread and hands them over when done: Begin starts the
 * work, Ready looks at the shared future without waiting, and Update delivers the tracks once.
 */
#include "content/MusicWarmup.h"

#include <chrono>
#include <future>
#include <mutex>

#include "content/GameSounds.h"
#include "platform/AudioSource.h"
#include "shell/AudioManager.h"

namespace zd {
namespace {
std::shared_future<void>& Pending() {
    static std::shared_future<void> pending;
    return pending;
}
std::once_flag warmupStarted;
}  // namespace

void MusicWarmup::Begin() {
    std::call_once(warmupStarted, [] {
        Pending() = std::async(std::launch::async, [] {
                        GameSounds::MenuMusic();
                        GameSounds::GameMusic();
                    }).share();
    });
}

bool MusicWarmup::Ready() {
    // A default-constructed shared_future has no state to wait on, so Begin must run before
    // wait_for.
    Begin();
    return Pending().wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void MusicWarmup::Update() {
    if (delivered || !audioManager || !Ready()) return;
    delivered = true;
    audioManager->bgMusicMenu = GameSounds::MenuMusic();
    audioManager->bgMusicGame = GameSounds::GameMusic();
    AudioSource* music = audioManager->musicSource;
    // A clip already set is left alone, so the delivery doesn't replace music chosen in the
    // meantime.
    if (audioManager->IsBGMusicWanted() && music && !music->clip) audioManager->SetBGMusic(audioManager->RequestedBGMusic());
}

}  // namespace zd

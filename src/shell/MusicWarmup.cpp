/*
 * Runs the two track makers on worker threads, one after the other, and hands the finished clips
 * to the audio manager from the frame loop. The tracks and makers are function-local statics
 * shared by the whole process, while the delivered flags belong to one component, so a component
 * in a later scene hands the clips over again without a second synthesis. Begin has to be called
 * first: without makers Ready stays false and Update delivers nothing.
 */
#include "shell/MusicWarmup.h"

#include <chrono>
#include <future>
#include <mutex>

#include "platform/AudioSource.h"
#include "shell/AudioManager.h"

namespace zd {
namespace {
struct Track {
    std::once_flag started;
    std::shared_future<void> pending;

    // Starts making the track, after `first` is made if given: one track is made at a time, so
    // that their working buffers (each larger than a finished track) are never held together.
    void Begin(AudioClipPtr (*make)(), const Track* first = nullptr) {
        std::call_once(started, [&] {
            // The worker gets its own copy of the future, so it waits without reading the other
            // Track from its thread.
            std::shared_future<void> before = first ? first->pending : std::shared_future<void>{};
            pending = std::async(std::launch::async, [make, before] {
                          if (before.valid()) before.wait();
                          make();
                      }).share();
        });
    }
    bool Begun() const { return pending.valid(); }
    // A zero wait only polls, so asking from the frame loop does not block it.
    bool Ready() const {
        return Begun() && pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
};
Track& MenuTrack() {
    static Track track;
    return track;
}
Track& GameTrack() {
    static Track track;
    return track;
}
struct Makers {
    MusicWarmup::MakeTrack menu = nullptr;
    MusicWarmup::MakeTrack game = nullptr;
};
Makers& TrackMakers() {
    static Makers makers;
    return makers;
}

// Starts the game track once the audio manager wants it.
void BeginGameTrackIfWanted(const AudioManager* audio) {
    if (TrackMakers().menu && audio && audio->IsBGMusicWanted() &&
        audio->RequestedBGMusic() == AudioManager::BGMusicType::GAME) {
        MenuTrack().Begin(TrackMakers().menu);  // (always begun first; this makes it certain)
        GameTrack().Begin(TrackMakers().game, &MenuTrack());
    }
}
}  // namespace

bool MusicWarmup::GameTrackBegun() {
    return GameTrack().Begun();
}

void MusicWarmup::Begin(MakeTrack menu, MakeTrack game) {
    Makers& makers = TrackMakers();
    if (!makers.menu) makers = {menu, game};
    MenuTrack().Begin(makers.menu);
}

bool MusicWarmup::Ready() {
    if (!TrackMakers().menu) return false;
    BeginGameTrackIfWanted(AudioManager::Instance());
    return MenuTrack().Ready() && (!GameTrack().Begun() || GameTrack().Ready());
}

void MusicWarmup::Update() {
    if (!audioManager) return;
    BeginGameTrackIfWanted(audioManager);
    if (!menuDelivered && MenuTrack().Ready()) {
        menuDelivered = true;
        // A ready future means the worker's call is over, so this second call only fetches the
        // clip.
        audioManager->bgMusicMenu = TrackMakers().menu();
    }
    if (!gameDelivered && GameTrack().Ready()) {
        gameDelivered = true;
        audioManager->bgMusicGame = TrackMakers().game();
    }
    AudioSource* music = audioManager->musicSource;
    // A source that already holds a clip is left as it is; the requested music is started here
    // only when nothing has been assigned yet.
    if (!audioManager->IsBGMusicWanted() || !music || music->clip) return;
    const bool game = audioManager->RequestedBGMusic() == AudioManager::BGMusicType::GAME;
    if (game ? audioManager->bgMusicGame : audioManager->bgMusicMenu)
        audioManager->SetBGMusic(audioManager->RequestedBGMusic());
}

}  // namespace zd

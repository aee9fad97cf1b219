/*
 * Applies the player's music and sound switches to the audio output and starts the tracks and
 * effects. EnableMusic and EnableSound both change the output and write the switch to Prefs; the
 * toggles read the switch, invert it and go through the same two methods. Awake prepares the music
 * source, Start applies the stored switches, and Update removes the one-shot players that have
 * finished.
 */
#include "shell/AudioManager.h"

#include <algorithm>

#include "persistence/Prefs.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace zd {

void AudioManager::Awake() {
    if (!RegisterSharedInstance()) return;
    // Done at once rather than at scene start: a screen may ask for music in its own start step
    // before this one has run, and the voice takes these settings when it starts.
    ConfigureMusicSource();
}

void AudioManager::Start() {
    ConfigureMusicSource();
    // These calls write back the value they have just read; what they are needed for is the mute
    // and the listener volume they set.
    EnableMusic(MusicSwitch());
    EnableSound(SoundSwitch());
}

void AudioManager::OnDestroy() {
    ReleaseSharedInstance();
}

void AudioManager::ConfigureMusicSource() {
    if (!musicSource) return;
    musicSource->ignoreListenerVolume = true;
    musicSource->ignoreListenerPause = true;
}

Prefs* AudioManager::Preferences() const {
    Prefs* prefs = Prefs::Instance();
    // The flag is mutable so that the const switch readers can come through here and still log the
    // missing preferences only once.
    if (!prefs && !missingPrefsLogged) {
        missingPrefsLogged = true;
        WiringError("AudioManager: there are no preferences; sound and music stay on and are not stored.");
    }
    return prefs;
}

bool AudioManager::MusicSwitch() const {
    Prefs* prefs = Preferences();
    return prefs ? prefs->IsMusicOn() : true;
}

bool AudioManager::SoundSwitch() const {
    Prefs* prefs = Preferences();
    return prefs ? prefs->IsSoundOn() : true;
}

void AudioManager::SetBGMusic(BGMusicType type) {
    // Recorded before the source is checked, so the request can still be queried when there is no
    // music source.
    requestedBGMusic = type;
    bgMusicWanted = true;
    EnableMusic(MusicSwitch());
    if (!musicSource) return;
    switch (type) {
        case BGMusicType::MENU:
            musicSource->clip = bgMusicMenu;
            musicSource->SetVolume(menuMusicVolume);
            break;
        case BGMusicType::GAME:
            musicSource->clip = bgMusicGame;
            musicSource->SetVolume(gameMusicVolume);
            break;
        // A value outside the enum leaves the clip and volume as they were, and that clip is
        // started again below.
        default:
            break;
    }
    musicSource->loop = true;
    musicSource->Play();
}

void AudioManager::StopBGMusic() {
    // PauseBGMusic does not clear this, so a paused track still counts as wanted.
    bgMusicWanted = false;
    if (musicSource) musicSource->Stop();
}

void AudioManager::PauseBGMusic() {
    if (musicSource) musicSource->Pause();
}

void AudioManager::ResumeBGMusic() {
    if (musicSource) musicSource->UnPause();
}

void AudioManager::SetBGMusicVolume(float volume) {
    if (musicSource) musicSource->SetVolume(volume);
}

void AudioManager::MuteBGMusic() {
    if (musicSource) musicSource->SetMute(true);
}

void AudioManager::UnmuteBGMusic() {
    if (musicSource) musicSource->SetMute(false);
}

void AudioManager::EnableMusic(bool enable) {
    if (musicSource) musicSource->SetMute(!enable);
    if (Prefs* prefs = Preferences()) prefs->SetIsMusicOn(enable);
}

void AudioManager::EnableSound(bool enable) {
    AudioListener::SetVolume(enable ? 1.0f : 0.0f);
    if (Prefs* prefs = Preferences()) prefs->SetIsSoundOn(enable);
}

void AudioManager::ToggleMusic() {
    EnableMusic(!MusicSwitch());
}

void AudioManager::ToggleSound() {
    EnableSound(!SoundSwitch());
}

void AudioManager::PlayBtnSound() {
    PlayOnSoundsSource(btnSound);
}

void AudioManager::PlayErrorSound() {
    PlayOnSoundsSource(errorSound);
}

void AudioManager::PlaySwooshSound() {
    PlayOneShot(swooshSound);
}

void AudioManager::PlayGameWinSound() {
    PlayOneShot(gameWinSound);
}

void AudioManager::PlayGameOverSound() {
    PlayOneShot(gameOverSound);
}

void AudioManager::PlayOnSoundsSource(const AudioClipPtr& clip) {
    if (!soundsSource) return;
    soundsSource->clip = clip;
    // Without a clip the shared source is stopped, not left alone: a missing error sound cuts off
    // a button sound that is still playing.
    if (clip)
        soundsSource->Play();
    else
        soundsSource->Stop();
}

void AudioManager::PlayOneShot(const AudioClipPtr& clip) {
    if (!clip) return;
    GameObject* player = GetRuntime().CreateGameObject("One shot audio", GetGameObject());
    // The camera's position is taken once, at the start of the sound; without a main camera the
    // player stays where it was created.
    if (Camera* camera = Camera::Main()) player->transform.SetPosition(camera->GetTransform().Position());
    auto* source = player->AddComponent<AudioSource>();
    source->clip = clip;
    source->Play();
    // Update uses these pointers without checking them, so a listed player must not be destroyed
    // anywhere else.
    oneShotPlayers.push_back(player);
}

void AudioManager::Update() {
    // The predicate destroys the player and returns true in the same step, so its pointer leaves
    // the list together with the object. A player that has lost its source is removed as well.
    std::erase_if(oneShotPlayers, [this](GameObject* player) {
        auto* source = player->GetComponent<AudioSource>();
        if (source && source->IsPlaying()) return false;
        GetRuntime().Destroy(player);
        return true;
    });
}

}  // namespace zd

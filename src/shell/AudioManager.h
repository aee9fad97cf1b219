#pragma once
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/SharedInstance.h"

namespace zd {

class AudioSource;
class GameObject;
class Prefs;

// The background music and the interface sounds, and the player's two switches, kept in Prefs:
// the sound switch sets the global listener volume (every source that does not ignore it falls
// silent), the music switch mutes the music source, which ignores the listener volume and pause.
// Nothing here keeps a copy of the switches; Prefs is read each time.
//
// Button and error sounds share one source, so a quick second press restarts the sound instead
// of doubling it; win, game-over and swoosh sounds are one-shots on temporary players that
// overlap freely. A missing clip plays nothing.
class AudioManager : public Component, public SharedInstance<AudioManager> {
  public:
    enum class BGMusicType { MENU = 0, GAME = 1 };

    // From the scene.
    AudioSource* musicSource = nullptr;
    AudioSource* soundsSource = nullptr;
    AudioClipPtr bgMusicMenu;
    AudioClipPtr bgMusicGame;
    AudioClipPtr btnSound;
    AudioClipPtr swooshSound;
    AudioClipPtr gameWinSound;
    AudioClipPtr gameOverSound;
    AudioClipPtr errorSound;
    float menuMusicVolume = 1;
    float gameMusicVolume = 1;

    // Re-applies the music switch, selects the track and volume of `type` and plays it looped
    // from its beginning, even when that track was already playing.
    void SetBGMusic(BGMusicType type);
    // The track last asked for by SetBGMusic, and whether it is still wanted (not stopped since).
    BGMusicType RequestedBGMusic() const { return requestedBGMusic; }
    bool IsBGMusicWanted() const { return bgMusicWanted; }
    void StopBGMusic();
    void PauseBGMusic();
    void ResumeBGMusic();
    void SetBGMusicVolume(float volume);
    // Not stored: the next EnableMusic, toggle or SetBGMusic applies the switch again.
    void MuteBGMusic();
    void UnmuteBGMusic();
    void EnableMusic(bool enable);
    void EnableSound(bool enable);
    void ToggleMusic();
    void ToggleSound();
    void PlayBtnSound();
    void PlayErrorSound();
    void PlaySwooshSound();
    void PlayGameWinSound();
    void PlayGameOverSound();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ConfigureMusicSource();
    void PlayOnSoundsSource(const AudioClipPtr& clip);
    void PlayOneShot(const AudioClipPtr& clip);
    bool MusicSwitch() const;
    bool SoundSwitch() const;
    Prefs* Preferences() const;

    // Temporary one-shot players, removed once their clip has ended. They hang under this
    // persistent object so that a sound started just before a scene change plays to its end.
    std::vector<GameObject*> oneShotPlayers;
    mutable bool missingPrefsLogged = false;
    BGMusicType requestedBGMusic = BGMusicType::MENU;
    bool bgMusicWanted = false;
};

}  // namespace zd

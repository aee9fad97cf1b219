#pragma once
#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace zd {

class AudioSource;

// Background music and interface sounds; one shared instance for the whole run. This holds
// what the boards call; the sound and music switches and the track selection come with the
// audio issue.
class AudioManager : public Component {
  public:
    enum class BGMusicType { MENU = 0, GAME = 1 };

    static AudioManager* Instance() { return instance; }

    AudioSource* musicSource = nullptr;
    AudioSource* soundsSource = nullptr;
    AudioClipPtr btnSound;
    AudioClipPtr gameWinSound;

    void StopBGMusic();
    void PauseBGMusic();
    void ResumeBGMusic();
    void PlayBtnSound();
    void PlayGameWinSound();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static AudioManager* instance;
};

}  // namespace zd

#pragma once
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace zd {

// Plays a clip through the runtime's IAudioDevice service; silent when there is none.
class AudioSource : public Component {
  public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;
    bool ignoreListenerVolume = false;
    bool ignoreListenerPause = false;

    float Volume() const { return volume; }
    void SetVolume(float value);
    bool Mute() const { return mute; }
    void SetMute(bool value);

    void Play();  // restarts the clip from its beginning
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const;
    // Plays a clip over whatever this source plays, at this source's volume times `volumeScale`.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    float EffectiveVolume(float scale = 1) const { return mute ? 0.0f : volume * scale; }
    float volume = 1;
    bool mute = false;
    int voice = 0;
    std::vector<std::pair<int, float>> oneShots;  // voice, volume scale
};

}  // namespace zd

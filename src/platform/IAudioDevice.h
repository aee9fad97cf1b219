#pragma once
#include "platform/AudioClip.h"

namespace zd {

// The mixer behind AudioSource: voices that play a clip. A voice id is > 0; 0 means the
// device could not play (no device, no free voice). The listener volume scales every voice
// except those that ignore it; pausing the listener pauses every voice except those that
// ignore the pause.
class IAudioDevice {
  public:
    virtual ~IAudioDevice() = default;
    struct VoiceSettings {
        float volume = 1;
        bool loop = false;
        bool ignoreListenerVolume = false;
        bool ignoreListenerPause = false;
    };
    virtual int Play(const AudioClipPtr& clip, const VoiceSettings& settings) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;  // false once stopped or ended; true while paused
    virtual void SetListenerVolume(float volume) = 0;
    virtual float ListenerVolume() const = 0;
    virtual void SetListenerPaused(bool paused) = 0;
    virtual bool ListenerPaused() const = 0;
};

}  // namespace zd

#pragma once
#include <string>
#include <vector>

#include "platform/IAudioDevice.h"

namespace zd {

// The audio device of tests: nothing is heard; every call is recorded, and a voice counts as
// playing until its clip's length has passed in real time (looping voices until stopped).
class RecordingAudioDevice : public IAudioDevice {
  public:
    struct Voice {
        int id = 0;
        AudioClipPtr clip;
        VoiceSettings settings;
        double startedAt = 0;
        bool paused = false;
        bool stopped = false;
    };
    struct Event {
        std::string what;  // "play", "pause", "resume", "stop", "volume"
        std::string clip;
        float volume = 0;
    };

    int Play(const AudioClipPtr& clip, const VoiceSettings& settings) override;
    void SetVolume(int voice, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetListenerVolume(float volume) override { listenerVolume = volume; }
    float ListenerVolume() const override { return listenerVolume; }
    void SetListenerPaused(bool paused) override { listenerPaused = paused; }
    bool ListenerPaused() const override { return listenerPaused; }

    const std::vector<Event>& Events() const { return events; }
    // Names of the clips played, in order.
    std::vector<std::string> Played() const;
    const Voice* FindVoice(int id) const;
    void Clear() { events.clear(); }

  private:
    Voice* Find(int id);
    std::vector<Voice> voices;
    std::vector<Event> events;
    int nextId = 0;
    float listenerVolume = 1;
    bool listenerPaused = false;
};

}  // namespace zd

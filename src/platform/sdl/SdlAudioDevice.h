#pragma once
#include <memory>
#include <vector>

#include "platform/IAudioDevice.h"

struct Mix_Chunk;

namespace zd {

// The game's mixer on SDL2_mixer: each voice plays on one mixer channel. The device is opened
// in the clips' own format, so a clip is played from its own samples (one in another format is
// converted once); either is kept while any voice plays it.
// Without an audio device (none present, or it cannot be opened) the game runs silent: the
// error is logged once, Play answers 0 and nothing else happens.
class SdlAudioDevice : public IAudioDevice {
  public:
    static constexpr int kChannels = 32;

    // Opens the device at once unless told to wait for Open().
    explicit SdlAudioDevice(bool openNow = true);
    ~SdlAudioDevice() override;
    // Opens the device (once; later calls do nothing). Until then every Play answers 0.
    void Open();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsOpen() const { return open; }

    int Play(const AudioClipPtr& clip, const VoiceSettings& settings) override;
    void SetVolume(int voice, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetListenerVolume(float volume) override;
    float ListenerVolume() const override { return listenerVolume; }
    void SetListenerPaused(bool paused) override;
    bool ListenerPaused() const override { return listenerPaused; }

    // Whether the voice is held still (by its own pause or the listener's).
    bool IsPaused(int voice) const;
    // Holds every voice while the app is in the background, whatever it ignores.
    void SetSuspended(bool suspended);
    // Holds the sound device still while no voice can be heard (none playing, or every one
    // held or at no volume), and lets it run again once one can: called once a frame. Sounds
    // that play once are not kept on a resting device: one that cannot be heard is not started
    // (Play answers 0) and one silenced while playing ends, so with sound off no voice is held.
    void PauseWhenSilent();
    // Whether the device is held still by PauseWhenSilent.
    bool DevicePaused() const { return devicePaused; }
    // Voices taken now (playing, paused, or ended and not yet given back).
    int VoicesInUse() const;
    // Clips held for the mixer now; one is let go once the game has let go of its clip and no
    // voice plays it.
    size_t HeldClips() const { return chunks.size(); }
    // Bytes held in converted copies of clips (none for clips in the device's format).
    size_t CopiedBytes() const;

  private:
    struct Chunk;
    struct Voice {
        int id = 0;  // 0: the channel is free
        std::shared_ptr<Chunk> chunk;
        VoiceSettings settings;
        bool paused = false;
    };
    std::shared_ptr<Chunk> ChunkFor(const AudioClipPtr& clip);
    int ChannelOf(int voice) const;
    void ApplyVolume(int channel);
    void ApplyPause(int channel);
    void ForgetEnded();
    bool Audible(size_t channel) const;
    bool Silent(const VoiceSettings& settings) const;  // at no volume, the listener's included

    std::vector<Voice> voices;  // by mixer channel
    std::vector<std::shared_ptr<Chunk>> chunks;
    int deviceRate = 0, deviceChannels = 0;
    unsigned short deviceFormat = 0;
    int nextId = 0;
    float listenerVolume = 1;
    bool listenerPaused = false;
    bool suspended = false;
    bool open = false;
    bool tried = false;
    unsigned int deviceId = 0;  // the mixer's SDL audio device (0: not known)
    bool devicePaused = false;
};

}  // namespace zd

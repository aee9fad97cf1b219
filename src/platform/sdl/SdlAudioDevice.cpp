#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"

namespace zd {

struct SdlAudioDevice::Chunk {
    AudioClipPtr clip;        // held while the mixer may read it
    std::vector<Uint8> data;  // the samples converted, when the clip's format is not the device's
    Mix_Chunk* chunk = nullptr;
    // Mix_QuickLoad_RAW leaves the samples to their owner, so this frees the mixer's header alone.
    // It runs before the members go, while the samples still exist.
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

SdlAudioDevice::SdlAudioDevice(bool openNow) {
    if (openNow) Open();
}

void SdlAudioDevice::Open() {
    if (tried) return;
    // Set before the first step that can fail, so a failed start is not tried or logged again.
    tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("No sound: SDL audio could not start (") + SDL_GetError() + ").");
        return;
    }
    // Exactly the clips' format (SDL adapts to the hardware behind it), so that clips are
    // played from their own memory instead of a converted copy as large as the clip.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        Log::Error(std::string("No sound: the audio device could not be opened (") + Mix_GetError() + ").");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL_mixer marks a channel paused with the tick count at the moment of the pause, so a
    // pause in the first millisecond after SDL started (tick 0) is silently ignored.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_QuerySpec(&deviceRate, &deviceFormat, &deviceChannels);
    // The mixer keeps its device's id to itself; it is the one output device this game opens
    // (ids from 2: 1 is SDL's old single device).
    for (SDL_AudioDeviceID id = 2; id < 64 && !deviceId; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) deviceId = id;
    voices.resize(static_cast<size_t>(Mix_AllocateChannels(kChannels)));
    open = true;
}

// Playback stops first, and the chunks are freed while the mixer is still open. Voices share
// ownership of them, so both lists have to be cleared.
SdlAudioDevice::~SdlAudioDevice() {
    if (!open) return;
    Mix_HaltChannel(-1);
    voices.clear();
    chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Finds the clip by pointer, not by content. A failure is logged and answered with null, and
// nothing is kept, so the next Play of that clip tries again.
std::shared_ptr<SdlAudioDevice::Chunk> SdlAudioDevice::ChunkFor(const AudioClipPtr& clip) {
    for (const auto& c : chunks)
        if (c->clip == clip) return c;

    // Checked before the casts to Uint8 below, where 257 channels would turn into 1.
    if (clip->channels < 1 || clip->channels > 8 || clip->sampleRate <= 0 || clip->Frames() == 0) {
        Log::Error("Sound '" + clip->name + "' cannot be played: it has " + std::to_string(clip->channels) +
                   " channels at " + std::to_string(clip->sampleRate) + " Hz and " +
                   std::to_string(clip->Frames()) + " frames.");
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate,
                          deviceFormat, static_cast<Uint8>(deviceChannels), deviceRate) < 0) {
        Log::Error("Sound '" + clip->name + "' cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    auto c = std::make_shared<Chunk>();
    const size_t bytes = clip->Frames() * static_cast<size_t>(clip->channels) * sizeof(int16_t);
    // The mixer only reads a chunk's samples, so a clip already in the device's format is
    // played where it lies.
    Uint8* samples = const_cast<Uint8*>(reinterpret_cast<const Uint8*>(clip->samples.data()));
    size_t length = bytes;
    // SDL converts in place, so the buffer needs room for the result: 1000 mono frames at 44100 Hz
    // are 2000 bytes and become 4000 in stereo.
    if (cvt.needed) {
        c->data.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
        std::copy_n(samples, bytes, c->data.data());
        cvt.buf = c->data.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Error("Sound '" + clip->name + "' cannot be converted: " + SDL_GetError());
            return nullptr;
        }
        c->data.resize(static_cast<size_t>(cvt.len_cvt));
        c->data.shrink_to_fit();
        // Taken after the shrink, which may move the data.
        samples = c->data.data();
        length = c->data.size();
    }
    c->chunk = Mix_QuickLoad_RAW(samples, static_cast<Uint32>(length));
    if (!c->chunk) {
        Log::Error("Sound '" + clip->name + "' cannot be loaded: " + Mix_GetError());
        return nullptr;
    }
    c->clip = clip;
    chunks.push_back(c);
    return c;
}

size_t SdlAudioDevice::CopiedBytes() const {
    size_t bytes = 0;
    for (const auto& c : chunks) bytes += c->data.size();
    return bytes;
}

// The order matters: clearing ended voices drops their hold on chunks, and then a use count of 1
// means that the list alone holds the chunk. SDL_mixer counts a paused channel as playing, so its
// voice stays.
void SdlAudioDevice::ForgetEnded() {
    for (size_t ch = 0; ch < voices.size(); ++ch)
        if (voices[ch].id && !Mix_Playing(static_cast<int>(ch))) voices[ch] = {};
    // A chunk no voice plays whose clip nobody else holds any more.
    std::erase_if(chunks, [](const auto& c) { return c.use_count() == 1 && c->clip.use_count() == 1; });
}

int SdlAudioDevice::VoicesInUse() const {
    int n = 0;
    for (const Voice& v : voices) n += v.id != 0;
    return n;
}

int SdlAudioDevice::ChannelOf(int voice) const {
    // Free channels have id 0, so without this check voice 0 would match the first free one.
    if (voice <= 0) return -1;
    for (size_t ch = 0; ch < voices.size(); ++ch)
        if (voices[ch].id == voice) return static_cast<int>(ch);
    return -1;
}

// A voice at 0.5 under a listener at 0.5 gives 0.25, which is 32 of the mixer's 128 steps. The
// product is clamped, not the voice's setting.
void SdlAudioDevice::ApplyVolume(int ch) {
    const Voice& v = voices[static_cast<size_t>(ch)];
    float volume = v.settings.volume * (v.settings.ignoreListenerVolume ? 1.0f : listenerVolume);
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

// Works from all the reasons to hold a voice, so ending one does not start a voice that another
// still holds. Audible repeats this condition and has to change with it.
void SdlAudioDevice::ApplyPause(int ch) {
    const Voice& v = voices[static_cast<size_t>(ch)];
    bool hold = suspended || v.paused || (listenerPaused && !v.settings.ignoreListenerPause);
    if (hold)
        Mix_Pause(ch);
    else
        Mix_Resume(ch);
}

int SdlAudioDevice::Play(const AudioClipPtr& clip, const VoiceSettings& settings) {
    if (!open || !clip) return 0;
    ForgetEnded();
    // A sound that plays once and cannot be heard (sound switched off) would end in silence:
    // it takes no voice, which the paused device would never give back.
    if (!settings.loop && Silent(settings)) return 0;
    auto chunk = ChunkFor(clip);
    if (!chunk) return 0;
    int ch = -1;
    for (size_t i = 0; i < voices.size() && ch < 0; ++i)
        if (!voices[i].id) ch = static_cast<int>(i);
    if (ch < 0) {
        Log::Error("Sound '" + clip->name + "' not played: all " + std::to_string(voices.size()) +
                   " voices are busy.");
        return 0;
    }
    Voice& v = voices[static_cast<size_t>(ch)];
    v.id = ++nextId;
    v.chunk = chunk;
    v.settings = settings;
    v.paused = false;
    ApplyVolume(ch);
    if (Mix_PlayChannel(ch, chunk->chunk, settings.loop ? -1 : 0) < 0) {
        Log::Error("Sound '" + clip->name + "' not played: " + Mix_GetError());
        v = {};
        return 0;
    }
    ApplyPause(ch);
    if (devicePaused && Audible(static_cast<size_t>(ch))) {
        devicePaused = false;
        SDL_PauseAudioDevice(deviceId, 0);
    }
    return v.id;
}

bool SdlAudioDevice::Silent(const VoiceSettings& settings) const {
    const float volume = settings.volume * (settings.ignoreListenerVolume ? 1.0f : listenerVolume);
    return std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME) == 0;
}

bool SdlAudioDevice::Audible(size_t ch) const {
    const Voice& v = voices[ch];
    if (!v.id || Mix_Playing(static_cast<int>(ch)) == 0) return false;
    const bool held = suspended || v.paused || (listenerPaused && !v.settings.ignoreListenerPause);
    return !held && !Silent(v.settings);
}

void SdlAudioDevice::PauseWhenSilent() {
    if (!open || !deviceId) return;
    bool audible = false;
    for (size_t ch = 0; ch < voices.size() && !audible; ++ch) audible = Audible(ch);
    if (!audible) {
        // A one-shot silenced while it played (sound switched off) would hold its voice for
        // ever on a device that no longer runs; it ends now, as it would have, unheard. One held
        // by a pause waits for its resume.
        for (size_t ch = 0; ch < voices.size(); ++ch) {
            const Voice& v = voices[ch];
            const bool held = suspended || v.paused || (listenerPaused && !v.settings.ignoreListenerPause);
            if (v.id && !v.settings.loop && !held && Silent(v.settings)) {
                Mix_HaltChannel(static_cast<int>(ch));
                voices[ch] = {};
            }
        }
    }
    if (audible == !devicePaused) return;
    devicePaused = !audible;
    SDL_PauseAudioDevice(deviceId, devicePaused ? 1 : 0);
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    voices[static_cast<size_t>(ch)].settings.volume = volume;
    ApplyVolume(ch);
}

void SdlAudioDevice::Pause(int voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    voices[static_cast<size_t>(ch)].paused = true;
    ApplyPause(ch);
}

// Ends the voice's own pause; it stays held while the listener's pause or the suspension applies.
void SdlAudioDevice::Resume(int voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    voices[static_cast<size_t>(ch)].paused = false;
    ApplyPause(ch);
}

void SdlAudioDevice::Stop(int voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    voices[static_cast<size_t>(ch)] = {};
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

bool SdlAudioDevice::IsPaused(int voice) const {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0 && Mix_Paused(ch) != 0;
}

// Voices keep their unscaled volume, so a listener volume of 0 can be raised again without loss.
void SdlAudioDevice::SetListenerVolume(float volume) {
    listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    for (size_t ch = 0; ch < voices.size(); ++ch)
        if (voices[ch].id) ApplyVolume(static_cast<int>(ch));
}

void SdlAudioDevice::SetListenerPaused(bool paused) {
    listenerPaused = paused;
    for (size_t ch = 0; ch < voices.size(); ++ch)
        if (voices[ch].id) ApplyPause(static_cast<int>(ch));
}

void SdlAudioDevice::SetSuspended(bool value) {
    suspended = value;
    for (size_t ch = 0; ch < voices.size(); ++ch)
        if (voices[ch].id) ApplyPause(static_cast<int>(ch));
}

}  // namespace zd

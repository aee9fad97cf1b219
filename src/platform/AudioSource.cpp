/*
 * Turns component calls into voices on the runtime's audio device, which is looked up on each
 * call, so without a runtime or device nothing is played. A source holds one main voice, 0 meaning
 * none, and a list of one-shot voices with their volume scales. Volume, mute and disabling reach
 * both kinds, whereas Pause, UnPause and Stop act on the main voice alone.
 */
#include "platform/AudioSource.h"

#include <algorithm>

#include "platform/AudioListener.h"
#include "platform/IAudioDevice.h"
#include "platform/Runtime.h"

namespace zd {
namespace {
IAudioDevice* Device() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->GetService<IAudioDevice>() : nullptr;
}
// The setters update these even when there is a device; the getters return them only while there
// is none.
float keptListenerVolume = 1;
bool keptListenerPaused = false;
}  // namespace

float AudioListener::Volume() {
    IAudioDevice* d = Device();
    return d ? d->ListenerVolume() : keptListenerVolume;
}
void AudioListener::SetVolume(float v) {
    keptListenerVolume = std::clamp(v, 0.0f, 1.0f);
    if (IAudioDevice* d = Device()) d->SetListenerVolume(keptListenerVolume);
}
bool AudioListener::Paused() {
    IAudioDevice* d = Device();
    return d ? d->ListenerPaused() : keptListenerPaused;
}
void AudioListener::SetPaused(bool p) {
    keptListenerPaused = p;
    if (IAudioDevice* d = Device()) d->SetListenerPaused(p);
}

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    IAudioDevice* d = Device();
    if (!d) return;
    if (voice) d->SetVolume(voice, EffectiveVolume());
    // With volume 0.5 and scale 0.5 the one-shot gets 0.25, or 0 while muted.
    for (auto& [v, scale] : oneShots) d->SetVolume(v, EffectiveVolume(scale));
}

void AudioSource::SetMute(bool value) {
    mute = value;
    // Sets the same volume again, which sends the new effective volume to the running voices.
    SetVolume(volume);
}

void AudioSource::Play() {
    IAudioDevice* d = Device();
    if (!d || !clip) return;
    if (voice) d->Stop(voice);
    voice = d->Play(clip, {EffectiveVolume(), loop, ignoreListenerVolume, ignoreListenerPause});
}

void AudioSource::Pause() {
    if (IAudioDevice* d = Device(); d && voice) d->Pause(voice);
}

void AudioSource::UnPause() {
    if (IAudioDevice* d = Device(); d && voice) d->Resume(voice);
}

void AudioSource::Stop() {
    IAudioDevice* d = Device();
    if (d && voice) d->Stop(voice);
    voice = 0;
}

bool AudioSource::IsPlaying() const {
    IAudioDevice* d = Device();
    return d && voice && d->IsPlaying(voice);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    IAudioDevice* d = Device();
    if (!d || !oneShot) return;
    // Drops voices that have ended, so the list does not grow with each sound played.
    std::erase_if(oneShots, [d](const auto& entry) { return !d->IsPlaying(entry.first); });
    int v =
        d->Play(oneShot, {EffectiveVolume(volumeScale), false, ignoreListenerVolume, ignoreListenerPause});
    // A voice of 0 means that nothing was started, so there is nothing to track.
    if (v) oneShots.emplace_back(v, volumeScale);
}

void AudioSource::OnDisable() {
    // A disabled source falls silent, as a hidden object's sound would.
    IAudioDevice* d = Device();
    if (!d) return;
    if (voice) d->Stop(voice);
    voice = 0;
    for (auto& [v, scale] : oneShots) d->Stop(v);
    oneShots.clear();
}

void AudioSource::OnDestroy() {
    OnDisable();
}

}  // namespace zd

/*
 * Simulates audio playback as a list of voices and a log of events. Play adds a voice and returns
 * its id, which the other calls use to find it; unknown ids are ignored. Stopped voices stay in
 * the list, so tests can still look them up.
 */
#include "platform/headless/RecordingAudioDevice.h"

#include "platform/Runtime.h"

namespace zd {
namespace {
// Without a runtime the time is 0 rather than an error.
double Now() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->time.realTime : 0.0;
}
std::string NameOf(const AudioClipPtr& c) {
    return c ? c->name : std::string();
}
}  // namespace

int RecordingAudioDevice::Play(const AudioClipPtr& clip, const VoiceSettings& settings) {
    // Ids start at 1, so 0 never names a voice; nothing is logged either.
    if (!clip) return 0;
    Voice v;
    v.id = ++nextId;
    v.clip = clip;
    v.settings = settings;
    v.startedAt = Now();
    voices.push_back(v);
    events.push_back({"play", clip->name, settings.volume});
    return v.id;
}

// The pointer lasts only until the next Play, which may move the vector's contents.
RecordingAudioDevice::Voice* RecordingAudioDevice::Find(int id) {
    for (auto& v : voices)
        if (v.id == id) return &v;
    return nullptr;
}

const RecordingAudioDevice::Voice* RecordingAudioDevice::FindVoice(int id) const {
    for (const auto& v : voices)
        if (v.id == id) return &v;
    return nullptr;
}

void RecordingAudioDevice::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) {
        v->settings.volume = volume;
        events.push_back({"volume", NameOf(v->clip), volume});
    }
}

void RecordingAudioDevice::Pause(int voice) {
    if (Voice* v = Find(voice)) {
        v->paused = true;
        events.push_back({"pause", NameOf(v->clip), v->settings.volume});
    }
}

void RecordingAudioDevice::Resume(int voice) {
    if (Voice* v = Find(voice)) {
        v->paused = false;
        events.push_back({"resume", NameOf(v->clip), v->settings.volume});
    }
}

void RecordingAudioDevice::Stop(int voice) {
    // Stopping twice logs one event.
    if (Voice* v = Find(voice); v && !v->stopped) {
        v->stopped = true;
        events.push_back({"stop", NameOf(v->clip), v->settings.volume});
    }
}

bool RecordingAudioDevice::IsPlaying(int voice) const {
    const Voice* v = FindVoice(voice);
    if (!v || v->stopped) return false;
    // A paused voice still counts as playing, whatever its clip's length.
    if (v->settings.loop || v->paused) return true;
    // A 2-second clip started at 10 counts as playing until 12.
    return Now() - v->startedAt < v->clip->Length();
}

// Built from the event log, so Clear() empties this too.
std::vector<std::string> RecordingAudioDevice::Played() const {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.what == "play") out.push_back(e.clip);
    return out;
}

}  // namespace zd

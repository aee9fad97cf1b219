#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "content/audio/SoundSynth.h"

namespace zd::audio {

using S = SoundSynth;
constexpr double RATE = S::SAMPLE_RATE;

inline size_t FramesFor(double seconds) {
    return static_cast<size_t>(std::lround(seconds * RATE));
}

// ---- Instruments. Each renders one mono note: either a piece at a time as a Note (the
// sine-bank ones), or as a voice that, called with the seconds since its onset, returns the
// next sample. Instruments keep running state, so each note gets its own.

// One note, rendered from its onset a piece at a time, so that a long note never needs a
// buffer of its own length. Every piece but the last must be of even length: the sine banks
// step two samples at a time and go on exactly only from an even position.
class Note {
  public:
    virtual ~Note() = default;
    virtual size_t Frames() const = 0;
    // Writes the next `count` samples (no more than are left) to `out`.
    virtual void Next(float* out, size_t count) = 0;
};
using NotePtr = std::unique_ptr<Note>;
// Notes with the same key (instrument, pitch and settings) are the same waveform.
using NoteKey = std::tuple<int, float, float, float>;
// How to play one note; `start` is called again for every time it sounds.
struct NoteRecipe {
    NoteKey key;
    std::function<NotePtr()> start;
};

// The whole note in one buffer.
std::vector<float> RenderWhole(const std::function<NotePtr()>& start);

// A mellow horn-like tone with an optional late vibrato, for the game-over phrase.
class Hum {
  public:
    Hum(float midi, float hold, float vibrato, float cutoff, float release)
        : f(S::NoteFrequency(midi)), hold(hold), vibrato(vibrato), env{0.02f, 0.15f, 0.75f, release} {
        filter.Set(cutoff, 0.7f);
    }
    float Length() const { return env.Length(hold); }
    float operator()(double t) {
        const float depth = vibrato * std::clamp((static_cast<float>(t) - 0.12f) / 0.2f, 0.0f, 1.0f);
        phase += f * (1.0f + depth * S::Sine(5.5 * t)) / RATE;
        const float v = 0.7f * S::SoftSquare(phase, 1.3f) + 0.4f * S::Sine(phase);
        return env.Level(static_cast<float>(t), hold) * filter.Process(v).low;
    }

  private:
    double f;
    float hold;
    float vibrato;
    double phase = 0.0;
    S::Adsr env;
    S::Filter filter;
};

// The instruments as a piece plays them: each call says how to play one note.
namespace band {
NoteRecipe Marimba(float midi, float ring);
NoteRecipe Bell(float midi, float ring);
NoteRecipe Pluck(float midi, float ring);
NoteRecipe Pad(float midi, float hold, float cutoff);
NoteRecipe SoftBass(float midi, float hold);
NoteRecipe PluckBass(float midi, float hold);
NoteRecipe Chord(const std::array<int, 3>& midi, float ring);
NoteRecipe Kick();
// A few takes of each hit, so that repeats do not sound machine-stamped.
NoteRecipe Clap(int take);
NoteRecipe Shaker(int take);
}  // namespace band

}  // namespace zd::audio

/*
 * Synthesizes short stereo clips in memory from sine, noise and instrument voices. Each maker
 * sizes an Effect in seconds, layers voices onto its bus, then calls Finish, which adds any reverb
 * and masters the dry mix into a clip. Voices are stateful functors, called once per sample in
 * time order, so their phases, glides and filters advance by exactly one step per call. Noise
 * seeds are constants, so these noise parts come out the same on each call.
 */
#include "content/audio/SoundEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "content/audio/Instruments.h"

namespace zd::audio {
namespace {
// The length given here is the clip's final length: notes running past it are dropped, and the
// reverb tail is cut there too, so leave room for both.
struct Effect {
    explicit Effect(double seconds) : bus(FramesFor(seconds)) {}
    // Works in place on the bus, so call it once, after the last note: a second call would add the
    // reverb and fade again. A null reverb leaves whatever is in the send unheard.
    AudioClipPtr Finish(const char* name, float peakDb, float fadeOut,
                        const S::ReverbSettings* reverb = nullptr) {
        if (reverb) S::ApplyReverb(bus, *reverb);
        std::vector<float>& out = bus.dry;
        // The order matters. The DC filter would move the end samples off zero if it ran after the
        // fade, and normalizing last makes the peak exact whatever the earlier steps took away; -5
        // dB, for example, gives a peak of about 0.56.
        S::RemoveDc(out);
        S::Fade(out, 0.004f, fadeOut);
        S::Normalize(out, S::DbToGain(peakDb));
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->sampleRate = S::SAMPLE_RATE;
        clip->channels = 2;
        clip->SetSamples(out);
        return clip;
    }
    // One-shots are short: each note is simply rendered whole.
    void Mix(double at, const NoteRecipe& note, float gain, float pan, float wet) {
        bus.Mix(at, RenderWhole(note.start), gain, pan, wet);
    }
    S::Bus bus;
};
}  // namespace

AudioClipPtr MakeButtonSound() {
    Effect e(0.2);
    // A high wooden tick whose pitch settles quickly, like a small mallet on a bar.
    struct Tick {
        double phase = 0.0;
        float glide = 1.0f, glideFactor = S::DecayFactor(0.006f);
        float operator()(double t) {
            // Phase is summed sample by sample because the frequency changes; computing it as
            // frequency times t would bend the pitch wrongly. The note starts 12% sharp, and that
            // excess falls to about 4.4% after 6 ms.
            phase += S::NoteFrequency(79) * (1.0f + 0.12f * glide) / RATE;
            glide *= glideFactor;
            const float tt = static_cast<float>(t);
            return S::Strike(tt, 0.002f, 0.035f) * S::Sine(phase) +
                   0.15f * S::Strike(tt, 0.002f, 0.012f) * S::Sine(4.0 * phase);
        }
    };
    e.bus.Play(0.0, 0.2, 1.0f, 0.0f, 0.3f, Tick());
    const S::ReverbSettings room{0.7f, 0.5f, 0.25f};
    return e.Finish("Button", -5.0f, 0.05f, &room);
}

AudioClipPtr MakeSwooshSound() {
    constexpr double LENGTH = 0.45;
    Effect e(LENGTH);
    // Filtered noise whose band rises and falls while it crosses from left to right.
    S::Noise noise(7);
    S::Filter band, air;
    S::Bus& bus = e.bus;
    // Writes to the bus directly because Play takes one fixed pan per note. The send stays empty,
    // which is why Finish gets no reverb here.
    for (size_t i = 0; i < bus.Frames(); ++i) {
        const float x = static_cast<float>(i / (LENGTH * RATE));
        const float arc = std::sin(S::PI * x);
        // The pow calls and filter setup are costly, so the cutoffs move only every 16 frames.
        // Frame 0 is included, since an unset filter has zero coefficients and its band output
        // would be silent.
        if (i % 16 == 0) {
            // Sweeps from 350 Hz up to 2450 Hz at the midpoint and back, as arc goes 0, 1, 0.
            band.Set(350.0f * std::pow(7.0f, arc), 1.1f);
            air.Set(2500.0f * std::pow(2.5f, arc), 0.8f);
        }
        const float n = noise.Next();
        const float v = (band.Process(n).band + 0.25f * air.Process(n).band) * arc * arc;
        const S::Pan p = S::PanGains(-0.7f + 1.4f * x);
        bus.dry[2 * i] += v * p.left;
        bus.dry[2 * i + 1] += v * p.right;
    }
    return e.Finish("Swoosh", -5.0f, 0.02f);
}

AudioClipPtr MakeWinSound() {
    Effect e(1.5);
    // C major rising on marimba and bell, then a sparkle on top.
    const std::array<int, 4> run = {72, 76, 79, 84};
    for (size_t k = 0; k < run.size(); ++k) {
        const double at = 0.085 * k;
        const float pan = -0.4f + 0.27f * k;
        e.Mix(at, band::Marimba(static_cast<float>(run[k]), 0.6f), 0.5f, pan, 0.5f);
        e.Mix(at, band::Bell(static_cast<float>(run[k] + 12), 0.9f), 0.18f, pan, 0.7f);
    }
    // Lands one step after the run's last note: 4 * 0.085 = 0.34 s.
    for (int m : {72, 76, 79}) e.Mix(0.34, band::Marimba(static_cast<float>(m), 0.8f), 0.22f, 0.0f, 0.6f);
    const std::array<int, 3> sparkle = {91, 96, 100};
    // Pans 0.5, 0, -0.5, so the sparkle moves right to left against the run's left to right.
    for (size_t k = 0; k < sparkle.size(); ++k)
        e.Mix(0.42 + 0.055 * k, band::Bell(static_cast<float>(sparkle[k]), 0.7f), 0.09f, 0.5f - 0.5f * k,
              1.0f);
    const S::ReverbSettings hall{0.82f, 0.45f, 0.6f};
    return e.Finish("Win", -2.5f, 0.3f, &hall);
}

AudioClipPtr MakeGameOverSound() {
    Effect e(1.6);
    // A soft falling chromatic phrase, the last note held with a little vibrato.
    const std::array<int, 4> fall = {67, 66, 65, 64};
    // Notes start at 0, 0.27, 0.54 and 0.81 s, which leaves the last one about 0.79 s of the clip
    // to ring.
    for (size_t k = 0; k < fall.size(); ++k) {
        const bool last = k + 1 == fall.size();
        Hum hum(static_cast<float>(fall[k]), last ? 0.55f : 0.22f, last ? 0.006f : 0.0f, 1500.0f, 0.14f);
        const double at = 0.27 * k;
        e.bus.Play(at, hum.Length(), 0.5f, 0.0f, 0.4f, hum);
        e.Mix(at, band::Marimba(static_cast<float>(fall[k] - 12), 0.5f), 0.25f, 0.0f, 0.3f);
    }
    const S::ReverbSettings room{0.78f, 0.5f, 0.45f};
    return e.Finish("GameOver", -4.5f, 0.25f, &room);
}

AudioClipPtr MakeErrorSound() {
    Effect e(0.34);
    // Start time in seconds and MIDI note: a drop of five semitones, from about 311 Hz to 233 Hz.
    const std::array<std::pair<double, int>, 2> notes = {{{0.0, 63}, {0.12, 58}}};
    for (const auto& [at, midi] : notes) {
        Hum hum(static_cast<float>(midi), 0.07f, 0.0f, 1800.0f, 0.04f);
        e.bus.Play(at, hum.Length(), 0.6f, 0.0f, 0.2f, hum);
    }
    const S::ReverbSettings room{0.7f, 0.6f, 0.2f};
    return e.Finish("Error", -6.5f, 0.04f, &room);
}

AudioClipPtr MakeShotSound() {
    Effect e(0.22);
    // A rising bubbly "bloop" with a puff of air at the start.
    struct Bloop {
        double phase = 0.0;
        float rise = 0.0f, riseFactor = S::DecayFactor(0.035f);
        S::Noise noise{11};
        S::Filter puff;
        Bloop() { puff.Set(2200.0f, 0.7f); }
        float operator()(double t) {
            // The distance to 1 shrinks by a constant factor, so the pitch climbs from 280 Hz
            // towards 840 Hz, quickly at first: about 634 Hz after 35 ms.
            rise = 1.0f - (1.0f - rise) * riseFactor;
            phase += (280.0f + 560.0f * rise) / RATE;
            const float tt = static_cast<float>(t);
            const float tone = S::Strike(tt, 0.004f, 0.05f) * (S::Sine(phase) + 0.2f * S::Sine(2.0 * phase));
            return tone + 0.25f * S::Strike(tt, 0.002f, 0.012f) * puff.Process(noise.Next()).low;
        }
    };
    e.bus.Play(0.0, 0.22, 1.0f, 0.0f, 0.25f, Bloop());
    const S::ReverbSettings room{0.7f, 0.5f, 0.2f};
    return e.Finish("Shot", -4.5f, 0.04f, &room);
}

AudioClipPtr MakeRowShiftSound() {
    Effect e(0.7);
    // A soft low thud under two falling marimba notes.
    struct Thud {
        double phase = 0.0;
        float drop = 1.0f, dropFactor = S::DecayFactor(0.08f);
        S::Noise noise{23};
        S::Filter rumble;
        Thud() { rumble.Set(300.0f, 0.7f); }
        float operator()(double t) {
            // Falls from 210 Hz towards 70 Hz, passing about 121 Hz after 80 ms.
            phase += (70.0f + 140.0f * drop) / RATE;
            drop *= dropFactor;
            const float tt = static_cast<float>(t);
            const float body =
                S::Strike(tt, 0.006f, 0.12f) * (S::Sine(phase) + 0.3f * S::SoftSquare(phase, 1.5f));
            return body + 0.4f * S::Strike(tt, 0.01f, 0.08f) * rumble.Process(noise.Next()).low;
        }
    };
    e.bus.Play(0.0, 0.7, 0.7f, 0.0f, 0.2f, Thud());
    e.Mix(0.0, band::Marimba(72, 0.4f), 0.4f, -0.2f, 0.4f);
    e.Mix(0.09, band::Marimba(67, 0.4f), 0.4f, 0.2f, 0.4f);
    const S::ReverbSettings room{0.75f, 0.5f, 0.3f};
    return e.Finish("RowShift", -3.5f, 0.12f, &room);
}

}  // namespace zd::audio

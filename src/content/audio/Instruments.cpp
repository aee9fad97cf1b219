#include "content/audio/Instruments.h"

#include <array>
#include <type_traits>
#include <utility>

namespace zd::audio {

std::vector<float> RenderWhole(const std::function<NotePtr()>& start) {
    const NotePtr note = start();
    std::vector<float> out(note->Frames());
    note->Next(out.data(), out.size());
    return out;
}

namespace {
// A smooth rise from silence over `seconds`.
float Rise(double t, float seconds) {
    return t < seconds ? detail::Smoothstep(static_cast<float>(t) / seconds) : 1.0f;
}

// Struck bars and bells: a few sine partials, each falling away at its own rate. The first
// partial rings longest and sets how long the note lasts.
class Modal : public Note {
  public:
    struct Partial {
        float ratio, amp, decay;
    };
    Modal(float midi, std::initializer_list<Partial> partials, float attack) : attack(attack) {
        const float f = S::NoteFrequency(midi);
        for (const Partial& p : partials) {
            // Partials near Nyquist would fold back as inharmonic hash.
            if (f * p.ratio > 16000.0f || count == S::SineBank::SIZE) continue;
            sines.Set(count++, f * p.ratio, p.decay, p.amp);
        }
        length = 5.0f * partials.begin()->decay;  // down by 43 dB
    }
    size_t Frames() const override { return static_cast<size_t>(length * RATE); }
    void Next(float* out, size_t count) override {
        std::fill(out, out + count, 0.0f);
        sines.AddTo(out, count);
        for (size_t i = done; i < done + count && i < attack * RATE; ++i)
            out[i - done] *= Rise(i / RATE, attack);
        S::FadeTail(out, done, count, Frames());
        done += count;
    }

  private:
    S::SineBank sines;
    int count = 0;
    float attack;
    float length = 0.0f;
    size_t done = 0;
};

// Shapes the samples [first, first + count) of a note by an envelope held for `hold` seconds.
void Envelope(float* part, size_t first, size_t count, const S::Adsr& env, float hold) {
    for (size_t i = first; i < first + count; ++i)
        part[i - first] *= env.Level(static_cast<float>(i) * (1.0f / RATE), hold);
}

// Ring time of a struck note: low notes sound longer.
float RingTime(float midi, float atA4) {
    return std::clamp(atA4 * std::sqrt(440.0f / S::NoteFrequency(midi)), 0.25f * atA4, 2.5f * atA4);
}

// The second partial of a tuned marimba bar sits two octaves up, the third about three
// octaves and a third.
Modal Marimba(float midi, float ring) {
    const float tau = RingTime(midi, ring);
    return Modal(midi, {{1.0f, 1.0f, tau}, {4.0f, 0.22f, tau * 0.16f}, {9.9f, 0.06f, tau * 0.05f}}, 0.003f);
}

// A celesta-like bell: mostly harmonic, with a slightly stretched top for shimmer.
Modal Bell(float midi, float ring) {
    const float tau = RingTime(midi, ring);
    return Modal(midi,
                 {{1.0f, 1.0f, tau},
                  {2.0f, 0.28f, tau * 0.45f},
                  {3.0f, 0.12f, tau * 0.22f},
                  {4.17f, 0.08f, tau * 0.12f}},
                 0.0015f);
}

// A soft harp-like pluck: harmonic partials whose highs fade first.
Modal Pluck(float midi, float ring) {
    const float tau = RingTime(midi, ring);
    return Modal(
        midi,
        {{1.0f, 1.0f, tau}, {2.0f, 0.38f, tau * 0.6f}, {3.0f, 0.18f, tau * 0.4f}, {4.0f, 0.1f, tau * 0.3f}},
        0.004f);
}

// A warm pad: two slightly detuned triangles and a soft sub an octave down. Built from the
// triangles' first three harmonics, weighted as two low-pass poles at `cutoff` would, so it
// needs no filter and cannot alias.
class Pad : public Note {
  public:
    Pad(float midi, float hold, float cutoff) : hold(hold) {
        const float f = S::NoteFrequency(midi);
        for (int side = 0; side < 2; ++side) {
            const float detune = side == 0 ? 1.0035f : 0.9965f;
            for (int h : {1, 3, 5}) {
                const float hz = f * detune * h;
                const float sign = h == 3 ? -1.0f : 1.0f;
                partials[side].Set(h / 2, hz, 0.0f,
                                   0.5f * sign / (h * h * (1.0f + (hz / cutoff) * (hz / cutoff))));
            }
        }
        partials[0].Set(3, 0.5f * f, 0.0f, 0.35f);
    }
    size_t Frames() const override { return static_cast<size_t>(env.Length(hold) * RATE); }
    void Next(float* out, size_t count) override {
        std::fill(out, out + count, 0.0f);
        for (auto& p : partials) p.AddTo(out, count);
        Envelope(out, done, count, env, hold);
        S::FadeTail(out, done, count, Frames());
        done += count;
    }

  private:
    float hold;
    S::Adsr env{0.7f, 0.6f, 0.8f, 1.4f};
    std::array<S::SineBank, 2> partials;
    size_t done = 0;
};

// Rounded sine bass for the calm track: a touch of the second and third harmonic so that
// small speakers still carry the line.
class SoftBass : public Note {
  public:
    SoftBass(float midi, float hold) : hold(hold) {
        const float f = S::NoteFrequency(midi);
        partials.Set(0, f, 0.0f, 1.0f);
        partials.Set(1, 2.0f * f, 0.0f, 0.5f);
        partials.Set(2, 3.0f * f, 0.0f, 0.22f);
        partials.Set(3, 4.0f * f, 0.0f, 0.08f);
    }
    size_t Frames() const override { return static_cast<size_t>(env.Length(hold) * RATE); }
    void Next(float* out, size_t count) override {
        std::fill(out, out + count, 0.0f);
        partials.AddTo(out, count);
        Envelope(out, done, count, env, hold);
        S::FadeTail(out, done, count, Frames());
        done += count;
    }

  private:
    float hold;
    S::Adsr env{0.04f, 0.5f, 0.6f, 0.35f};
    S::SineBank partials;
    size_t done = 0;
};

// Bouncy bass for the play track: a soft square through a low-pass that closes after the pluck.
class PluckBass {
  public:
    PluckBass(float midi, float hold) : f(S::NoteFrequency(midi)), hold(hold), close(S::DecayFactor(0.07f)) {}
    float Length() const { return env.Length(hold); }
    float operator()(double t) {
        if (n++ % 32 == 0) filter.Set(320.0f + 1300.0f * sweep, 0.8f);
        sweep *= close;
        const float v = 0.8f * S::SoftSquare(f * t, 1.6f) + 0.5f * S::Sine(f * t);
        return env.Level(static_cast<float>(t), hold) * filter.Process(v).low;
    }

  private:
    double f;
    float hold;
    float close;
    float sweep = 1.0f;
    unsigned n = 0;
    S::Filter filter;
    S::Adsr env{0.004f, 0.25f, 0.55f, 0.06f};
};

// A soft kick: a sine that drops in pitch, with a round attack.
class Kick {
  public:
    float Length() const { return 0.45f; }
    float operator()(double t) {
        phase += (50.0f + 100.0f * drop) / RATE;
        drop *= dropFactor;
        level *= levelFactor;
        return Rise(t, 0.0015f) * level * S::Sine(phase);
    }

  private:
    double phase = 0.0;
    float drop = 1.0f, level = 1.0f;
    float dropFactor = S::DecayFactor(0.035f), levelFactor = S::DecayFactor(0.14f);
};

// Noise through a filter with a short fall: shaker (high band) or soft clap (mid band with a
// little body).
class Hit {
  public:
    Hit(uint32_t seed, float hz, float q, bool high, float decay, float body)
        : noise(seed), high(high), fall(S::DecayFactor(decay)), body(body), length(6.0f * decay) {
        filter.Set(hz, q);
    }
    float Length() const { return length; }
    float operator()(double t) {
        const S::Filter::Out o = filter.Process(noise.Next());
        level *= fall;
        const float tone = body * S::Sine(185.0 * t) * level * level;
        return Rise(t, 0.003f) * ((high ? o.high : o.band) * level + tone);
    }

  private:
    S::Noise noise;
    S::Filter filter;
    bool high;
    float fall;
    float body;
    float length;
    float level = 1.0f;
};

// A voice run as a note, sample by sample, exactly as S::Render runs it.
template <class Voice>
class VoiceNote : public Note {
  public:
    explicit VoiceNote(Voice v) : voice(std::move(v)), frames(S::RenderFrames(voice.Length())) {}
    size_t Frames() const override { return frames; }
    void Next(float* out, size_t count) override {
        constexpr double step = 1.0 / S::SAMPLE_RATE;
        for (size_t i = 0; i < count; ++i) out[i] = voice(static_cast<double>(done + i) * step);
        S::FadeTail(out, done, count, frames);
        done += count;
    }

  private:
    Voice voice;
    size_t frames;
    size_t done = 0;
};

// Several plucked notes at once.
class Chord : public Note {
  public:
    Chord(const std::array<int, 3>& midi, float ring)
        : plucks{Pluck(static_cast<float>(midi[0]), ring), Pluck(static_cast<float>(midi[1]), ring),
                 Pluck(static_cast<float>(midi[2]), ring)} {}
    size_t Frames() const override {
        size_t frames = 0;
        for (const Modal& p : plucks) frames = std::max(frames, p.Frames());
        return frames;
    }
    void Next(float* out, size_t count) override {
        std::fill(out, out + count, 0.0f);
        part.resize(std::max(part.size(), count));
        for (Modal& p : plucks) {
            if (done >= p.Frames()) continue;
            const size_t n = std::min(count, p.Frames() - done);
            p.Next(part.data(), n);
            for (size_t i = 0; i < n; ++i) out[i] += part[i];
        }
        done += count;
    }

  private:
    std::array<Modal, 3> plucks;
    std::vector<float> part;
    size_t done = 0;
};
}  // namespace

namespace band {
enum Instrument { MARIMBA, BELL, PLUCK, CHORD, PAD, SOFT_BASS, PLUCK_BASS, KICK, CLAP, SHAKER };
template <class Make>
NoteRecipe Recipe(Instrument instrument, float a, float b, float c, Make make) {
    return {{instrument, a, b, c}, [make]() -> NotePtr {
                auto note = make();
                using Made = decltype(note);
                if constexpr (std::is_base_of_v<Note, Made>)
                    return std::make_unique<Made>(std::move(note));
                else
                    return std::make_unique<VoiceNote<Made>>(std::move(note));
            }};
}
NoteRecipe Marimba(float midi, float ring) {
    return Recipe(MARIMBA, midi, ring, 0.0f, [=] { return audio::Marimba(midi, ring); });
}
NoteRecipe Bell(float midi, float ring) {
    return Recipe(BELL, midi, ring, 0.0f, [=] { return audio::Bell(midi, ring); });
}
NoteRecipe Pluck(float midi, float ring) {
    return Recipe(PLUCK, midi, ring, 0.0f, [=] { return audio::Pluck(midi, ring); });
}
NoteRecipe Pad(float midi, float hold, float cutoff) {
    return Recipe(PAD, midi, hold, cutoff, [=] { return audio::Pad(midi, hold, cutoff); });
}
NoteRecipe SoftBass(float midi, float hold) {
    return Recipe(SOFT_BASS, midi, hold, 0.0f, [=] { return audio::SoftBass(midi, hold); });
}
NoteRecipe PluckBass(float midi, float hold) {
    return Recipe(PLUCK_BASS, midi, hold, 0.0f, [=] { return audio::PluckBass(midi, hold); });
}
NoteRecipe Chord(const std::array<int, 3>& midi, float ring) {
    return Recipe(CHORD, static_cast<float>(midi[0] * 10000 + midi[1] * 100 + midi[2]), ring, 0.0f,
                  [=] { return audio::Chord(midi, ring); });
}
NoteRecipe Kick() {
    return Recipe(KICK, 0.0f, 0.0f, 0.0f, [] { return audio::Kick(); });
}
NoteRecipe Clap(int take) {
    return Recipe(CLAP, static_cast<float>(take % 2), 0.0f, 0.0f,
                  [=] { return Hit(101 + take % 2, 1700.0f, 0.9f, false, 0.07f, 0.5f); });
}
NoteRecipe Shaker(int take) {
    return Recipe(SHAKER, static_cast<float>(take % 4), 0.0f, 0.0f,
                  [=] { return Hit(201 + take % 4, 7500.0f, 0.7f, true, 0.025f, 0.0f); });
}
}  // namespace band

}  // namespace zd::audio

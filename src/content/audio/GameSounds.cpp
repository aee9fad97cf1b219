#include "content/audio/GameSounds.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "content/audio/SoundSynth.h"

namespace zd {
namespace {
using S = SoundSynth;
constexpr double RATE = S::SAMPLE_RATE;
// Long enough for the reverb and echoes to die away below hearing before they are folded
// back over the loop seam.
constexpr double LOOP_TAIL_SECONDS = 3.5;

size_t FramesFor(double seconds) {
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
std::vector<float> RenderWhole(const std::function<NotePtr()>& start) {
    const NotePtr note = start();
    std::vector<float> out(note->Frames());
    note->Next(out.data(), out.size());
    return out;
}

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

// The instruments as a piece plays them: each call says how to play one note.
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
    return Recipe(MARIMBA, midi, ring, 0.0f, [=] { return zd::Marimba(midi, ring); });
}
NoteRecipe Bell(float midi, float ring) {
    return Recipe(BELL, midi, ring, 0.0f, [=] { return zd::Bell(midi, ring); });
}
NoteRecipe Pluck(float midi, float ring) {
    return Recipe(PLUCK, midi, ring, 0.0f, [=] { return zd::Pluck(midi, ring); });
}
NoteRecipe Pad(float midi, float hold, float cutoff) {
    return Recipe(PAD, midi, hold, cutoff, [=] { return zd::Pad(midi, hold, cutoff); });
}
NoteRecipe SoftBass(float midi, float hold) {
    return Recipe(SOFT_BASS, midi, hold, 0.0f, [=] { return zd::SoftBass(midi, hold); });
}
NoteRecipe PluckBass(float midi, float hold) {
    return Recipe(PLUCK_BASS, midi, hold, 0.0f, [=] { return zd::PluckBass(midi, hold); });
}
NoteRecipe Chord(const std::array<int, 3>& midi, float ring) {
    return Recipe(CHORD, static_cast<float>(midi[0] * 10000 + midi[1] * 100 + midi[2]), ring, 0.0f,
                  [=] { return zd::Chord(midi, ring); });
}
NoteRecipe Kick() {
    return Recipe(KICK, 0.0f, 0.0f, 0.0f, [] { return zd::Kick(); });
}
// A few takes of each hit, so that repeats do not sound machine-stamped.
NoteRecipe Clap(int take) {
    return Recipe(CLAP, static_cast<float>(take % 2), 0.0f, 0.0f,
                  [=] { return Hit(101 + take % 2, 1700.0f, 0.9f, false, 0.07f, 0.5f); });
}
NoteRecipe Shaker(int take) {
    return Recipe(SHAKER, static_cast<float>(take % 4), 0.0f, 0.0f,
                  [=] { return Hit(201 + take % 4, 7500.0f, 0.7f, true, 0.025f, 0.0f); });
}
}  // namespace band

// ---- Music.

struct MelodyNote {
    int bar;
    float beat;
    int midi;
};

// A looping piece. Its notes are first only written down; Finish then renders and mixes the
// whole piece a block at a time, with its echo and reverb, straight into the finished loop.
// So the clip itself is the only buffer as long as the piece, and a note is held in full
// only while it is kept for its next time.
class Song {
  public:
    Song(double bpm, int bars)
        : beat(60.0 / bpm),
          loopFrames(FramesFor(bars * 4 * beat)),
          frames(loopFrames + FramesFor(LOOP_TAIL_SECONDS)) {}
    double At(int bar, double beatInBar) const { return (bar * 4 + beatInBar) * beat; }
    float Beats(double beats) const { return static_cast<float>(beats * beat); }

    // Mixes a note in from `at` seconds at `gain`, `pan` and reverb send `wet`.
    void Play(double at, NoteRecipe note, float gain, float pan, float wet) {
        Schedule(at, std::move(note), gain, pan, wet, false, 0.0f);
    }
    // A melody note: mixed like any other and also sent to the echo.
    void Lead(double at, NoteRecipe note, float gain, float pan, float wet, float echoSend) {
        Schedule(at, std::move(note), gain, pan, wet, true, gain * echoSend);
    }

    AudioClipPtr Finish(const char* name, float echoDelayBeats, float echoFeedback,
                        const S::ReverbSettings& reverb, float rmsDb) {
        Pieces out =
            Mix(S::Echo(static_cast<float>(echoDelayBeats * beat), echoFeedback, 1.0f), S::Reverb(reverb));
        out.RemoveMean();
        const float gain = S::DbToGain(rmsDb) / std::max(out.Rms(), 1e-6f);
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->sampleRate = S::SAMPLE_RATE;
        clip->channels = 2;
        out.MasterInto(clip->samples, gain, 0.6f, 0.85f, 0.02f);
        return clip;
    }

    double beat;
    size_t loopFrames;
    size_t frames;  // the loop and the tail that is folded back over its start

  private:
    // About a tenth of a second: long enough that walking the notes once a block costs
    // nothing, short enough that the buffers stay small.
    static constexpr size_t BLOCK = 4096;
    static_assert(BLOCK % 2 == 0, "notes are rendered in pieces of this length");
    // A note that sounds again is kept whole until then while the kept notes fit in this;
    // those wanted again soonest stay. The others are rendered anew each time they sound.
    static constexpr size_t KEEP_BYTES = size_t{4} << 20;
    static constexpr size_t NEVER = SIZE_MAX;

    // The song's mix (interleaved stereo) held in pieces of 0.5 MB, so that it can be let go a
    // piece at a time while the finished clip is written: the two are never both held whole.
    // (Buffers this large are mapped from the system and go back to it when freed.)
    class Pieces {
      public:
        static constexpr size_t PIECE = 64 * BLOCK;  // samples
        explicit Pieces(size_t samples) : size(samples) {
            for (size_t at = 0; at < samples; at += PIECE)
                pieces.emplace_back(std::min(PIECE, samples - at), 0.0f);
        }
        size_t Size() const { return size; }
        float& operator[](size_t i) { return pieces[i / PIECE][i % PIECE]; }
        float operator[](size_t i) const { return pieces[i / PIECE][i % PIECE]; }

        void RemoveMean() {
            double left = 0.0, right = 0.0;
            for (const auto& p : pieces) S::AddChannelSums(p, left, right);
            const double frames = static_cast<double>(std::max<size_t>(1, size / 2));
            for (auto& p : pieces)
                S::SubtractChannelMeans(p, static_cast<float>(left / frames),
                                        static_cast<float>(right / frames));
        }
        float Rms() const {
            double sum = 0.0;
            for (const auto& p : pieces) sum += S::SumOfSquares(p);
            return size == 0 ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(size)));
        }
        // Masters the mix into `clip`, starting the loop at its quietest frame within the last
        // `searchSeconds` (or the first), and lets go of each piece once it is written.
        void MasterInto(std::vector<int16_t>& clip, float gain, float knee, float ceiling,
                        float searchSeconds) {
            const size_t frames = size / 2;
            clip.clear();
            if (frames == 0) return;
            const size_t best = S::QuietestLoopStart(*this, frames, searchSeconds);
            clip.reserve(2 * frames);
            auto put = [&](size_t from, size_t to) {
                for (size_t i = from; i < to; ++i)
                    clip.push_back(AudioClip::ToPcm(S::SoftClip((*this)[i] * gain, knee, ceiling)));
            };
            // From the loop's start to the end, then from the top: each piece is let go once
            // no part of it remains to be written.
            auto release = [&](size_t k) { std::vector<float>().swap(pieces[k]); };
            const size_t split = 2 * best, keep = split / PIECE;
            const bool keepNeeded = split > keep * PIECE;
            for (size_t k = keep; k < pieces.size(); ++k) {
                put(std::max(k * PIECE, split), std::min((k + 1) * PIECE, size));
                if (k != keep || !keepNeeded) release(k);
            }
            for (size_t k = 0; k * PIECE < split; ++k) {
                put(k * PIECE, std::min((k + 1) * PIECE, split));
                release(k);
            }
        }

      private:
        size_t size;
        std::vector<std::vector<float>> pieces;
    };

    // One distinct note of the piece.
    struct Part {
        std::function<NotePtr()> start;
        size_t frames = 0;
        std::vector<size_t> uses;  // its events, by onset
        size_t pending = 0;        // uses before this one have all begun
        std::vector<float> whole;  // the waveform, while kept
        bool kept = false;
        int playing = 0;  // events mixing from `whole` now
    };
    struct Event {
        size_t part;
        size_t begin;  // the first frame it sounds on
        size_t skip;   // frames of the note cut off because it began before the piece
        size_t end;    // one past the last frame it sounds on
        float left, right, send, echo;
        bool echoes;
        bool begun = false, over = false;
        // While it sounds: the note's frames [srcStart, srcEnd) at `src`, either its part's
        // whole waveform or the latest piece of its own rendering.
        const float* src = nullptr;
        size_t srcStart = 0, srcEnd = 0;
        NotePtr note;
        std::vector<float> piece;
    };

    void Schedule(double at, NoteRecipe note, float gain, float pan, float wet, bool echoes, float echo) {
        const double first = std::round(at * RATE);
        if (first >= static_cast<double>(frames)) return;
        const auto [known, added] = partIds.emplace(note.key, parts.size());
        if (added) {
            Part& part = parts.emplace_back();
            part.frames = note.start()->Frames();
            part.start = std::move(note.start);
        }
        Part& part = parts[known->second];
        const S::Pan p = S::PanGains(pan);
        // A note that began before the piece is heard from where the piece begins, but only
        // ever echoes from its onset.
        Event& e = events.emplace_back();
        e.part = known->second;
        e.begin = first < 0.0 ? 0 : static_cast<size_t>(first);
        e.skip = first < 0.0 ? static_cast<size_t>(-first) : 0;
        e.end = e.skip >= part.frames ? e.begin : e.begin + std::min(part.frames - e.skip, frames - e.begin);
        e.left = gain * p.left;
        e.right = gain * p.right;
        e.send = gain * wet;
        e.echo = echo;
        e.echoes = echoes && first >= 0.0;
        part.uses.push_back(events.size() - 1);
    }

    // The onset of the part's next event that has not begun (NEVER once all have).
    size_t WantedNext(Part& part) {
        while (part.pending < part.uses.size() && events[part.uses[part.pending]].begun) ++part.pending;
        return part.pending < part.uses.size() ? events[part.uses[part.pending]].begin : NEVER;
    }
    void Release(Part& part) {
        keptBytes -= part.whole.size() * sizeof(float);
        std::vector<float>().swap(part.whole);
        part.kept = false;
    }
    // Lets go of kept notes, those wanted furthest ahead first, until `bytes` more fit; only
    // notes wanted later than `wantedAt` may go, and none does if that would not be enough.
    bool MakeRoom(size_t bytes, size_t wantedAt) {
        auto mayGo = [&](Part& part) {
            return part.kept && part.playing == 0 && WantedNext(part) > wantedAt;
        };
        size_t freeable = 0;
        for (Part& part : parts)
            if (mayGo(part)) freeable += part.whole.size() * sizeof(float);
        if (keptBytes + bytes > KEEP_BYTES + freeable) return false;
        while (keptBytes + bytes > KEEP_BYTES) {
            Part* furthest = nullptr;
            for (Part& part : parts)
                if (mayGo(part) && (!furthest || WantedNext(part) > WantedNext(*furthest))) furthest = &part;
            Release(*furthest);
        }
        return true;
    }

    void Begin(Event& e) {
        Part& part = parts[e.part];
        e.begun = true;
        const size_t again = WantedNext(part);
        if (!part.kept && again != NEVER && MakeRoom(part.frames * sizeof(float), again)) {
            part.whole = RenderWhole(part.start);
            part.kept = true;
            keptBytes += part.whole.size() * sizeof(float);
        }
        if (part.kept) {
            ++part.playing;
            e.src = part.whole.data();
            e.srcEnd = part.frames;
        } else {
            e.note = part.start();
        }
    }
    // Renders the next piece of an event's own note.
    static void Advance(Event& e) {
        e.srcStart = e.srcEnd;
        e.srcEnd = std::min(e.srcStart + BLOCK, e.note->Frames());
        e.piece.resize(e.srcEnd - e.srcStart);
        e.note->Next(e.piece.data(), e.piece.size());
        e.src = e.piece.data();
    }
    void Stop(Event& e) {
        e.over = true;
        if (e.note) {
            e.note.reset();
            std::vector<float>().swap(e.piece);
            return;
        }
        Part& part = parts[e.part];
        if (--part.playing == 0 && WantedNext(part) == NEVER) Release(part);
    }

    // The whole piece, its tail folded over the start of the loop.
    Pieces Mix(S::Echo echo, S::Reverb reverb) {
        for (Part& part : parts)
            std::stable_sort(part.uses.begin(), part.uses.end(),
                             [&](size_t a, size_t b) { return events[a].begin < events[b].begin; });
        Pieces out(2 * loopFrames);
        std::vector<float> dry(2 * BLOCK), send(BLOCK), echoSend(BLOCK);
        for (size_t b0 = 0; b0 < frames; b0 += BLOCK) {
            const size_t n = std::min(BLOCK, frames - b0), b1 = b0 + n;
            std::fill(dry.begin(), dry.end(), 0.0f);
            std::fill(send.begin(), send.end(), 0.0f);
            std::fill(echoSend.begin(), echoSend.end(), 0.0f);
            // In the order the notes were written down, so that every sample sums the same way
            // whatever the block size.
            for (Event& e : events) {
                if (e.over || e.begin >= b1) continue;
                if (!e.begun) Begin(e);
                for (size_t from = std::max(e.begin, b0), to = std::min(e.end, b1); from < to;) {
                    const size_t at = e.skip + (from - e.begin);  // in the note
                    while (at >= e.srcEnd) Advance(e);
                    const size_t count = std::min(to - from, e.srcEnd - at);
                    const float* in = e.src + (at - e.srcStart);
                    float* d = dry.data() + 2 * (from - b0);
                    float* s = send.data() + (from - b0);
                    for (size_t i = 0; i < count; ++i) {
                        d[2 * i] += in[i] * e.left;
                        d[2 * i + 1] += in[i] * e.right;
                        s[i] += in[i] * e.send;
                    }
                    if (e.echoes) {
                        float* x = echoSend.data() + (from - b0);
                        for (size_t i = 0; i < count; ++i) x[i] += in[i] * e.echo;
                    }
                    from += count;
                }
                if (e.end <= b1) Stop(e);
            }
            echo.AddTo(dry.data(), send.data(), echoSend.data(), n);
            reverb.AddTo(dry.data(), send.data(), n);
            // The tail lands on the start of the loop, which is already final by then.
            for (size_t i = 0; i < 2 * n && out.Size() > 0; ++i) {
                const size_t at = 2 * b0 + i;
                if (at < out.Size())
                    out[at] = dry[i];
                else
                    out[at % out.Size()] += dry[i];
            }
        }
        return out;
    }

    std::map<NoteKey, size_t> partIds;
    std::vector<Part> parts;
    std::vector<Event> events;
    size_t keptBytes = 0;
};

AudioClipPtr MakeMenuMusic() {
    Song song(80.0, 8);
    // F major, one chord a bar: Fmaj7, Dm7, Bb(add9), C(add9), Fmaj7, Am7, Bb(add9), C(add9).
    const std::array<std::array<int, 4>, 8> pads = {{{53, 57, 60, 64},
                                                     {50, 57, 60, 65},
                                                     {50, 53, 58, 60},
                                                     {52, 55, 60, 62},
                                                     {53, 57, 60, 64},
                                                     {52, 55, 57, 60},
                                                     {50, 53, 58, 60},
                                                     {52, 55, 60, 62}}};
    const std::array<int, 8> roots = {41, 38, 34, 36, 41, 45, 34, 36};
    // A quiet harp arpeggio an octave above the pad, swaying left and right.
    const std::array<int, 8> arpeggio = {0, 1, 2, 3, 2, 1, 3, 2};
    for (int b = 0; b < 8; ++b) {
        for (int k = 0; k < 4; ++k)
            song.Play(song.At(b, 0), band::Pad(static_cast<float>(pads[b][k]), song.Beats(4), 1500.0f), 0.09f,
                      -0.5f + 0.33f * k, 0.8f);
        const float root = static_cast<float>(roots[b]);
        song.Play(song.At(b, 0), band::SoftBass(root, song.Beats(2.6)), 0.17f, 0.0f, 0.1f);
        song.Play(song.At(b, 3), band::SoftBass(root + 7, song.Beats(0.7)), 0.1f, 0.0f, 0.1f);
        for (int e = 0; e < 8; ++e)
            song.Play(song.At(b, 0.5 * e), band::Pluck(static_cast<float>(pads[b][arpeggio[e]] + 12), 0.3f),
                      e % 2 == 0 ? 0.1f : 0.07f, e % 2 == 0 ? -0.45f : 0.45f, 0.6f);
    }
    const std::vector<MelodyNote> melody = {
        {0, 0, 72}, {0, 1, 69}, {0, 1.5, 72}, {0, 2, 77}, {1, 0.5, 76}, {1, 1, 74}, {1, 2, 69},
        {1, 3, 72}, {2, 0, 74}, {2, 1, 77},   {2, 2, 74}, {2, 2.5, 72}, {2, 3, 70}, {3, 0, 72},
        {3, 1, 67}, {3, 2, 76}, {3, 3, 74},   {4, 0, 77}, {4, 0.5, 76}, {4, 1, 72}, {4, 2, 81},
        {5, 0, 79}, {5, 1, 76}, {5, 2, 72},   {5, 3, 76}, {6, 0, 77},   {6, 1, 74}, {6, 1.5, 72},
        {6, 2, 74}, {6, 3, 77}, {7, 0, 76},   {7, 1, 74}, {7, 2, 72},   {7, 3, 67},
    };
    for (const MelodyNote& n : melody)
        song.Lead(song.At(n.bar, n.beat), band::Marimba(static_cast<float>(n.midi), 0.7f), 0.32f, -0.15f,
                  0.7f, 0.21f);
    // Bell answers at the end of each half.
    for (int b : {3, 7}) {
        song.Lead(song.At(b, 2.5), band::Bell(84, 1.3f), 0.14f, 0.3f, 1.0f, 0.3f);
        song.Lead(song.At(b, 3.0), band::Bell(b == 3 ? 79 : 81, 1.3f), 0.12f, 0.3f, 1.0f, 0.3f);
    }
    return song.Finish("MenuMusic", 0.75f, 0.35f, {0.86f, 0.5f, 0.9f}, -21.0f);
}

// Triad for the offbeat plucks over a bass root.
std::array<int, 3> GameChord(int root) {
    switch (root % 12) {
        case 0:
            return {60, 64, 67};  // C
        case 7:
            return {59, 62, 67};  // G
        case 9:
            return {60, 64, 69};  // Am
        case 5:
            return {60, 65, 69};  // F
        case 4:
            return {59, 64, 67};  // Em
        default:
            return {62, 65, 69};  // Dm
    }
}

AudioClipPtr MakeGameMusic() {
    Song song(132.0, 16);
    // C major. First half C G Am F C G F G; second half F G Em Am Dm G F G.
    const std::array<int, 16> roots = {36, 43, 45, 41, 36, 43, 41, 43, 41, 43, 40, 45, 38, 43, 41, 43};
    int take = 0;
    for (int b = 0; b < 16; ++b) {
        const bool second = b >= 8;
        // Drums: soft kick on one and three, a clap on two and four, shaker eighths (sixteenths later).
        for (double k : {0.0, 2.0}) song.Play(song.At(b, k), band::Kick(), 0.55f, 0.0f, 0.05f);
        if (b % 4 == 3) song.Play(song.At(b, 3.5), band::Kick(), 0.35f, 0.0f, 0.05f);
        for (double c : {1.0, 3.0}) song.Play(song.At(b, c), band::Clap(take++), 0.3f, 0.05f, 0.35f);
        const int steps = second ? 16 : 8;
        for (int s = 0; s < steps; ++s) {
            const double at = 4.0 * s / steps;
            const double inBeat = at - std::floor(at);
            const float gain = inBeat == 0.5 ? 0.14f : (inBeat == 0.0 ? 0.09f : 0.06f);
            song.Play(song.At(b, at), band::Shaker(take++), gain, 0.35f, 0.2f);
        }
        // Bass: root, root, octave-skip and fifth, bouncing on the offbeats.
        const int r = roots[b];
        const std::array<std::pair<double, int>, 5> bass = {
            {{0.0, r}, {1.5, r}, {2.0, r}, {3.0, r + 7}, {3.5, r + 12}}};
        for (const auto& [at, midi] : bass)
            song.Play(song.At(b, at), band::PluckBass(static_cast<float>(midi), song.Beats(0.4)), 0.27f, 0.0f,
                      0.05f);
        // Chord plucks on the offbeats.
        for (double at : {0.5, 1.5, 2.5, 3.5})
            song.Play(song.At(b, at), band::Chord(GameChord(r), 0.12f), 0.07f, 0.4f, 0.35f);
        // The second half lifts with a soft pad.
        if (second)
            for (int m : GameChord(r))
                song.Play(song.At(b, 0), band::Pad(static_cast<float>(m - 12), song.Beats(4), 1200.0f), 0.08f,
                          -0.3f, 0.7f);
    }
    const std::vector<MelodyNote> melody = {
        {0, 0, 76},    {0, 0.5, 79},  {0, 1, 76},    {0, 1.5, 72}, {0, 2, 74},    {0, 3, 76},
        {1, 0, 74},    {1, 1, 71},    {1, 1.5, 67},  {1, 2, 71},   {1, 2.5, 74},  {1, 3, 79},
        {2, 0, 72},    {2, 0.5, 76},  {2, 1, 81},    {2, 2, 79},   {2, 2.5, 76},  {2, 3, 72},
        {3, 0, 69},    {3, 1, 72},    {3, 1.5, 77},  {3, 2, 76},   {3, 2.5, 74},  {3, 3, 72},
        {4, 0, 79},    {4, 0.5, 76},  {4, 1, 79},    {4, 1.5, 84}, {4, 2.5, 81},  {4, 3, 79},
        {5, 0, 74},    {5, 1, 79},    {5, 1.5, 77},  {5, 2, 74},   {5, 3, 71},    {6, 0, 72},
        {6, 0.5, 69},  {6, 1, 72},    {6, 2, 77},    {6, 2.5, 76}, {6, 3, 74},    {7, 0, 74},
        {7, 2, 67},    {7, 2.5, 71},  {7, 3, 71},    {7, 3.5, 74}, {8, 0, 81},    {8, 1.5, 79},
        {8, 2, 77},    {8, 3, 81},    {9, 0, 79},    {9, 1, 74},   {9, 1.5, 71},  {9, 2, 74},
        {9, 3, 79},    {10, 0, 76},   {10, 0.5, 79}, {10, 1, 83},  {10, 2, 79},   {10, 3, 76},
        {11, 0, 72},   {11, 1, 76},   {11, 1.5, 81}, {11, 2, 79},  {11, 2.5, 76}, {11, 3, 72},
        {12, 0, 74},   {12, 0.5, 77}, {12, 1, 81},   {12, 2, 77},  {12, 3, 74},   {13, 0, 71},
        {13, 1, 74},   {13, 1.5, 79}, {13, 2, 77},   {13, 3, 74},  {14, 0, 72},   {14, 0.5, 77},
        {14, 1, 81},   {14, 2, 84},   {14, 3, 81},   {15, 0, 79},  {15, 1.5, 77}, {15, 2, 74},
        {15, 2.5, 71}, {15, 3, 74},   {15, 3.5, 77},
    };
    for (const MelodyNote& n : melody) {
        const double at = song.At(n.bar, n.beat);
        song.Lead(at, band::Marimba(static_cast<float>(n.midi), 0.5f), 0.36f, -0.25f, 0.45f, 0.08f);
        if (n.bar >= 8)
            song.Lead(at, band::Bell(static_cast<float>(n.midi + 12), 0.8f), 0.06f, 0.3f, 0.8f, 0.14f);
    }
    return song.Finish("GameMusic", 0.75f, 0.25f, {0.8f, 0.45f, 0.6f}, -19.0f);
}

// ---- One-shot sounds.

struct Effect {
    explicit Effect(double seconds) : bus(FramesFor(seconds)) {}
    AudioClipPtr Finish(const char* name, float peakDb, float fadeOut,
                        const S::ReverbSettings* reverb = nullptr) {
        if (reverb) S::ApplyReverb(bus, *reverb);
        std::vector<float>& out = bus.dry;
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

AudioClipPtr MakeButtonSound() {
    Effect e(0.2);
    // A high wooden tick whose pitch settles quickly, like a small mallet on a bar.
    struct Tick {
        double phase = 0.0;
        float glide = 1.0f, glideFactor = S::DecayFactor(0.006f);
        float operator()(double t) {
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
    for (size_t i = 0; i < bus.Frames(); ++i) {
        const float x = static_cast<float>(i / (LENGTH * RATE));
        const float arc = std::sin(S::PI * x);
        if (i % 16 == 0) {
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
    for (int m : {72, 76, 79}) e.Mix(0.34, band::Marimba(static_cast<float>(m), 0.8f), 0.22f, 0.0f, 0.6f);
    const std::array<int, 3> sparkle = {91, 96, 100};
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
}  // namespace

AudioClipPtr GameSounds::MenuMusic() {
    static const AudioClipPtr clip = MakeMenuMusic();
    return clip;
}
AudioClipPtr GameSounds::GameMusic() {
    static const AudioClipPtr clip = MakeGameMusic();
    return clip;
}
AudioClipPtr GameSounds::ButtonSound() {
    static const AudioClipPtr clip = MakeButtonSound();
    return clip;
}
AudioClipPtr GameSounds::SwooshSound() {
    static const AudioClipPtr clip = MakeSwooshSound();
    return clip;
}
AudioClipPtr GameSounds::WinSound() {
    static const AudioClipPtr clip = MakeWinSound();
    return clip;
}
AudioClipPtr GameSounds::GameOverSound() {
    static const AudioClipPtr clip = MakeGameOverSound();
    return clip;
}
AudioClipPtr GameSounds::ErrorSound() {
    static const AudioClipPtr clip = MakeErrorSound();
    return clip;
}
AudioClipPtr GameSounds::ShotSound() {
    static const AudioClipPtr clip = MakeShotSound();
    return clip;
}
AudioClipPtr GameSounds::RowShiftSound() {
    static const AudioClipPtr clip = MakeRowShiftSound();
    return clip;
}

void GameSounds::BeginMakingEffects() {
    static const std::future<void> making = std::async(std::launch::async, [] {
        for (auto make :
             {ButtonSound, SwooshSound, ShotSound, RowShiftSound, ErrorSound, WinSound, GameOverSound})
            make();
    });
}

const std::vector<AudioClipPtr>& GameSounds::All() {
    static const std::vector<AudioClipPtr> all = {MenuMusic(),   GameMusic(), ButtonSound(),
                                                  SwooshSound(), WinSound(),  GameOverSound(),
                                                  ErrorSound(),  ShotSound(), RowShiftSound()};
    return all;
}

std::vector<AudioClipPtr> GameSounds::GenerateAll() {
    return {MakeMenuMusic(),     MakeGameMusic(),  MakeButtonSound(), MakeSwooshSound(),  MakeWinSound(),
            MakeGameOverSound(), MakeErrorSound(), MakeShotSound(),   MakeRowShiftSound()};
}

}  // namespace zd

#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace zd {

// Small building blocks for the game's synthesized sounds. Time is in seconds, oscillator
// phase in cycles (1.0 = one period, any value allowed), buffers are interleaved stereo.
class SoundSynth {
  public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr float PI = 3.14159265358979f;

    // Equal temperament, MIDI numbering: 69 is A4 = 440 Hz, 60 is middle C.
    static float NoteFrequency(float midiNote);
    static float DbToGain(float db);

    // Polynomial sine, within 4e-6 of the exact value (-108 dB) and far cheaper than std::sin.
    static float Sine(double phase);
    // Naive triangle. Its harmonics fall by 12 dB per octave, so folding stays far below
    // hearing for the low and middle notes it is meant for.
    static float Triangle(double phase);
    // A sine pushed into a soft saturator: round at drive 1, square-ish near 3. Smooth, so its
    // harmonics die out quickly and fold back far below hearing.
    static float SoftSquare(double phase, float drive);

    // Up to four sines, each fading exponentially (or steady), summed. Each runs as a rotating
    // phasor, one complex multiply per sample and no phase bookkeeping. Every sine starts at
    // zero, so a bank never clicks on.
    class SineBank {
      public:
        static constexpr int SIZE = 4;
        // A decay of 0 or less keeps the partial steady.
        void Set(int k, float hz, float decaySeconds, float amp);
        // Adds the next `frames` samples to `out`. After calls of even length the bank goes on
        // exactly, to the bit, as one long call would.
        void AddTo(float* out, size_t frames);

      private:
        // The phasors of the next sample and the one after it.
        alignas(16) std::array<float, SIZE> re{}, im{}, nextRe{}, nextIm{}, cr{}, ci{};
        bool nextValid = false;
        size_t done = 0;
    };

    // Level 0..1 at time t of a note held for `hold` seconds, then released.
    struct Adsr {
        float attack = 0.01f;
        float decay = 0.1f;
        float sustain = 1.0f;
        float release = 0.1f;
        float Level(float t, float hold) const;
        float Length(float hold) const { return hold + release; }
    };
    // Smooth rise over `attack`, then exponential fall with time constant `decay`.
    static float Strike(float t, float attack, float decay);
    // Per-sample factor of an exponential fall with time constant `seconds`: multiplying a
    // level by it each sample is far cheaper than calling exp.
    static float DecayFactor(float seconds);

    // One-pole smoothing filter; HighPass() gives the complement (input minus low part).
    class OnePole {
      public:
        void SetCutoff(float hz);
        float LowPass(float x) { return state += coeff * (x - state); }
        float HighPass(float x) { return x - LowPass(x); }

      private:
        float coeff = 1.0f;
        float state = 0.0f;
    };

    // State-variable filter (trapezoidal form): stable under fast cutoff sweeps.
    class Filter {
      public:
        struct Out {
            float low, band, high;
        };
        void Set(float hz, float q);
        Out Process(float x) {
            const float v3 = x - ic2;
            const float v1 = a1 * ic1 + a2 * v3;
            const float v2 = ic2 + a2 * ic1 + a3 * v3;
            ic1 = 2.0f * v1 - ic1;
            ic2 = 2.0f * v2 - ic2;
            return {v2, v1, x - k * v1 - v2};
        }

      private:
        float k = 1.4f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
        float ic1 = 0.0f, ic2 = 0.0f;
    };

    // Deterministic white noise in [-1, 1].
    class Noise {
      public:
        explicit Noise(uint32_t seed = 0x9E3779B9u) : state(seed ? seed : 1u) {}
        float Next() {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            return static_cast<float>(state) * (2.0f / 4294967296.0f) - 1.0f;
        }

      private:
        uint32_t state;
    };

    // Equal-power pan, -1 left .. 1 right.
    struct Pan {
        float left, right;
    };
    static Pan PanGains(float pan);

    // Runs a voice for `length` seconds into a mono buffer: voice(t) is called with the seconds
    // since the note began and returns the next sample. The last few milliseconds are faded
    // so that a voice cut off early never clicks. A rendered note can be mixed in many times.
    template <class Voice>
    static std::vector<float> Render(double length, Voice&& voice);
    // How many samples Render makes of `length` seconds.
    static size_t RenderFrames(double length) {
        return length > 0.0 ? static_cast<size_t>(length * SAMPLE_RATE) : 0;
    }
    // The fade Render gives a note's last few milliseconds.
    static void FadeTail(std::vector<float>& note);
    // The same fade on the samples [first, first + count) of a note `frames` long, held in `part`.
    static void FadeTail(float* part, size_t first, size_t count, size_t frames);

    // Where instruments play: a dry stereo mix and a mono send that feeds the reverb.
    class Bus {
      public:
        explicit Bus(size_t frames) : dry(frames * 2, 0.0f), send(frames, 0.0f) {}
        size_t Frames() const { return send.size(); }
        // Mixes a mono note in from `start` seconds at `gain`, `pan` and reverb send `wet`;
        // whatever runs past the end of the bus is dropped.
        void Mix(double start, const std::vector<float>& note, float gain, float pan, float wet);
        template <class Voice>
        void Play(double start, double length, float gain, float pan, float wet, Voice&& voice) {
            Mix(start, Render(length, voice), gain, pan, wet);
        }
        std::vector<float> dry;
        std::vector<float> send;
    };

    struct ReverbSettings {
        float size = 0.8f;     // comb feedback, 0.7 small room .. 0.88 hall
        float damping = 0.4f;  // loss of highs per echo, 0..1
        float wet = 1.0f;      // level of the reverb added to the dry mix
    };
    // Small stereo reverb (parallel combs into allpasses) from the bus's send, added to its dry mix.
    static void ApplyReverb(Bus& bus, const ReverbSettings& settings);
    // The same reverb run a block at a time, so a long piece needs no full-length buffers:
    // consecutive calls continue exactly where the last one stopped.
    class Reverb {
      public:
        explicit Reverb(const ReverbSettings& settings);
        ~Reverb();
        // Adds the reverb of the next `frames` of the mono `send` to the stereo `dry`.
        void AddTo(float* dry, const float* send, size_t frames);

      private:
        struct Channel;
        std::unique_ptr<Channel> left, right;
        ReverbSettings settings;
        float input;
        size_t pos;
    };
    // Ping-pong echo of a mono send, run a block at a time: the echoes go to a stereo dry mix
    // and to a reverb send, so that a later reverb also reaches them.
    class Echo {
      public:
        Echo(float delaySeconds, float feedback, float level);
        // Feeds in the next `frames` of the mono `input` and adds the echoes to the stereo `dry`
        // and the mono `send`.
        void AddTo(float* dry, float* send, const float* input, size_t frames);

      private:
        std::vector<float> left, right;
        OnePole tone;
        size_t pos = 0;
        float feedback, level;
    };

    // Folds everything past `loopFrames` back onto the start and cuts it off, so the clip
    // sounds as if it had always been looping: the seam is continuous to the sample.
    static void WrapLoop(std::vector<float>& stereo, size_t loopFrames);
    // Turns a loop so that it begins at the quietest frame (both channels nearest zero) among
    // its last `seconds`: the loop itself is unchanged, but starting it from silence does not
    // jump to a loud sample either. The music then starts just before its first downbeat.
    static void StartLoopQuietly(std::vector<float>& stereo, float seconds);
    // The frame StartLoopQuietly starts at, for any stereo samples indexed like a vector.
    template <class Stereo>
    static size_t QuietestLoopStart(const Stereo& stereo, size_t frames, float seconds) {
        if (frames == 0) return 0;
        const size_t search = std::min(frames, static_cast<size_t>(seconds * SAMPLE_RATE));
        size_t best = 0;
        float quietest = std::fabs(stereo[0]) + std::fabs(stereo[1]);
        for (size_t f = frames - search; f < frames; ++f) {
            const float level = std::fabs(stereo[2 * f]) + std::fabs(stereo[2 * f + 1]);
            if (level < quietest) {
                quietest = level;
                best = f;
            }
        }
        return best;
    }
    // Removes rumble below ~20 Hz and so any DC the voices leave behind.
    static void RemoveDc(std::vector<float>& stereo);
    // Subtracting each channel's mean removes DC from a loop without disturbing its seam; the
    // sums and the subtraction are apart so that a piece held in parts can be treated too.
    static void AddChannelSums(std::span<const float> stereo, double& left, double& right);
    static void SubtractChannelMeans(std::span<float> stereo, float left, float right);
    // Linear fades at both ends.
    static void Fade(std::vector<float>& stereo, float inSeconds, float outSeconds);
    static float Peak(const std::vector<float>& samples);
    // The sum of the squared samples (a loudness, also over a piece held in parts).
    static double SumOfSquares(std::span<const float> samples);
    // Scales so that the loudest sample reaches `peak` (no-op on silence).
    static void Normalize(std::vector<float>& samples, float peak);
    // Rounds off anything above `knee` so that no sample goes past `ceiling` (the mastering
    // limiter, applied after the gain).
    static float SoftClip(float x, float knee, float ceiling);
};

namespace detail {
inline float Smoothstep(float x) {
    return x * x * (3.0f - 2.0f * x);
}
// Rational tanh: exact at 0, flat at +-3 where it meets the clamp; a fraction of tanh's cost.
inline float Saturate(float x) {
    x = std::clamp(x, -3.0f, 3.0f);
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}
}  // namespace detail

inline float SoundSynth::Sine(double phase) {
    // Reduce to a quarter wave around zero, then an odd Taylor polynomial up to x^9.
    float x = static_cast<float>(phase - static_cast<double>(static_cast<int64_t>(phase)));
    x = x > 0.5f ? x - 1.0f : (x < -0.5f ? x + 1.0f : x);
    x = x > 0.25f ? 0.5f - x : (x < -0.25f ? -0.5f - x : x);
    const float y = 2.0f * PI * x, y2 = y * y;
    return y * (1.0f + y2 * (-1.0f / 6 + y2 * (1.0f / 120 + y2 * (-1.0f / 5040 + y2 * (1.0f / 362880)))));
}

inline float SoundSynth::Triangle(double phase) {
    float f = static_cast<float>(phase + 0.25 - static_cast<double>(static_cast<int64_t>(phase + 0.25)));
    f = f < 0.0f ? f + 1.0f : f;
    return 4.0f * std::fabs(f - 0.5f) - 1.0f;
}

inline float SoundSynth::SoftSquare(double phase, float drive) {
    return detail::Saturate(drive * Sine(phase)) / detail::Saturate(drive);
}

inline float SoundSynth::Adsr::Level(float t, float hold) const {
    auto held = [this](float u) {
        if (u <= 0.0f) return 0.0f;
        if (u < attack) return detail::Smoothstep(u / attack);
        if (u < attack + decay) return 1.0f - (1.0f - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < hold) return held(t);
    if (t >= hold + release) return 0.0f;
    const float x = 1.0f - (t - hold) / release;
    return held(hold) * x * x;
}

template <class Voice>
std::vector<float> SoundSynth::Render(double length, Voice&& voice) {
    const size_t frames = RenderFrames(length);
    std::vector<float> out(frames);
    constexpr double step = 1.0 / SAMPLE_RATE;
    for (size_t i = 0; i < frames; ++i) out[i] = voice(static_cast<double>(i) * step);
    FadeTail(out);
    return out;
}

}  // namespace zd

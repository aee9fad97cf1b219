#include "content/audio/SoundSynth.h"

#include <array>
#include <cmath>
#include <memory>

namespace zd {
namespace {
// Comb and allpass lengths at 44.1 kHz from Freeverb; the right channel's are slightly longer so
// the two sides decorrelate into a wide image. Every line lives in a power-of-two ring and
// all share one write position, so stepping them costs no branches.
constexpr std::array<int, 4> COMB_LENGTHS = {1116, 1277, 1422, 1557};
constexpr std::array<int, 2> ALLPASS_LENGTHS = {556, 341};
constexpr int STEREO_SPREAD = 23;
constexpr size_t RING = 2048;

struct ReverbChannel {
    std::array<std::array<float, RING>, COMB_LENGTHS.size()> combs{};
    std::array<std::array<float, RING>, ALLPASS_LENGTHS.size()> allpasses{};
    std::array<float, COMB_LENGTHS.size()> store{};
    std::array<size_t, COMB_LENGTHS.size()> combDelay{};
    std::array<size_t, ALLPASS_LENGTHS.size()> allpassDelay{};
    explicit ReverbChannel(int spread) {
        for (size_t k = 0; k < combDelay.size(); ++k) combDelay[k] = COMB_LENGTHS[k] + spread;
        for (size_t k = 0; k < allpassDelay.size(); ++k) allpassDelay[k] = ALLPASS_LENGTHS[k] + spread;
    }
    float Process(size_t pos, float in, float feedback, float damp) {
        float sum = 0.0f;
        for (size_t k = 0; k < combs.size(); ++k) {
            const float out = combs[k][(pos - combDelay[k]) & (RING - 1)];
            store[k] = out * (1.0f - damp) + store[k] * damp;
            combs[k][pos & (RING - 1)] = in + store[k] * feedback;
            sum += out;
        }
        for (size_t k = 0; k < allpasses.size(); ++k) {
            const float delayed = allpasses[k][(pos - allpassDelay[k]) & (RING - 1)];
            allpasses[k][pos & (RING - 1)] = sum + delayed * 0.5f;
            sum = delayed - sum;
        }
        return sum;
    }
};
}  // namespace

float SoundSynth::NoteFrequency(float midiNote) {
    return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f);
}

float SoundSynth::DbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

void SoundSynth::SineBank::Set(int k, float hz, float decaySeconds, float amp) {
    const double w = 2.0 * 3.14159265358979323846 * hz / SAMPLE_RATE;
    const double fall =
        decaySeconds > 0.0f ? std::exp(-1.0 / (static_cast<double>(decaySeconds) * SAMPLE_RATE)) : 1.0;
    // The output is the imaginary part, so starting on the real axis starts the sine at zero.
    re[k] = amp;
    im[k] = 0.0f;
    cr[k] = static_cast<float>(fall * std::cos(w));
    ci[k] = static_cast<float>(fall * std::sin(w));
    nextValid = false;
    done = 0;
}

void SoundSynth::SineBank::AddTo(float* out, size_t frames) {
    // GCC and Clang (every compiler the game is built with, on desktop and phone) map this
    // onto SSE or NEON: the four partials run as one vector.
    using Lanes = float __attribute__((vector_size(16)));
    static_assert(SIZE == 4);
    auto load = [](const std::array<float, SIZE>& a) { return Lanes{a[0], a[1], a[2], a[3]}; };
    auto total = [](Lanes v) { return (v[0] + v[1]) + (v[2] + v[3]); };
    const Lanes c = load(cr), s = load(ci);
    // Each sample depends on the one before, so a single chain is bound by multiply latency.
    // Even and odd samples instead run as two chains, each stepped twice as far, which the CPU
    // overlaps.
    const Lanes wr = c * c - s * s, wi = 2.0f * c * s;
    Lanes r0 = load(re), i0 = load(im);
    Lanes r1 = r0 * c - i0 * s, i1 = r0 * s + i0 * c;
    // After an even call the second chain goes on from where it was, not from a fresh step.
    if (nextValid) {
        r1 = load(nextRe);
        i1 = load(nextIm);
    }
    size_t i = 0;
    for (; i + 1 < frames; i += 2) {
        out[i] += total(i0);
        out[i + 1] += total(i1);
        const Lanes a = r0 * wr - i0 * wi;
        i0 = r0 * wi + i0 * wr;
        r0 = a;
        const Lanes b = r1 * wr - i1 * wi;
        i1 = r1 * wi + i1 * wr;
        r1 = b;
        // Faded partials would sink into denormals, which are slow on many CPUs.
        if (((done + i) & 1022) == 0)
            for (int k = 0; k < SIZE; ++k)
                if (r0[k] * r0[k] + i0[k] * i0[k] < 1e-16f) r0[k] = i0[k] = r1[k] = i1[k] = 0.0f;
    }
    nextValid = i == frames;
    if (i < frames) {
        out[i] += total(i0);
        r0 = r1;
        i0 = i1;
    }
    for (int k = 0; k < SIZE; ++k) {
        re[k] = r0[k];
        im[k] = i0[k];
        nextRe[k] = r1[k];
        nextIm[k] = i1[k];
    }
    done += frames;
}

float SoundSynth::Strike(float t, float attack, float decay) {
    if (t <= 0.0f) return 0.0f;
    if (t < attack) return detail::Smoothstep(t / attack);
    return std::exp(-(t - attack) / decay);
}

float SoundSynth::DecayFactor(float seconds) {
    return std::exp(-1.0f / (seconds * SAMPLE_RATE));
}

void SoundSynth::OnePole::SetCutoff(float hz) {
    coeff = 1.0f - std::exp(-2.0f * PI * std::min(hz, 0.45f * SAMPLE_RATE) / SAMPLE_RATE);
}

void SoundSynth::Filter::Set(float hz, float q) {
    const float g = std::tan(PI * std::min(hz, 0.45f * SAMPLE_RATE) / SAMPLE_RATE);
    k = 1.0f / q;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

SoundSynth::Pan SoundSynth::PanGains(float pan) {
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * (PI / 4.0f);
    // Scaled so a centred voice keeps its level in each channel.
    return {std::cos(angle) * std::sqrt(2.0f), std::sin(angle) * std::sqrt(2.0f)};
}

void SoundSynth::FadeTail(std::vector<float>& note) {
    FadeTail(note.data(), 0, note.size(), note.size());
}

void SoundSynth::FadeTail(float* part, size_t first, size_t count, size_t frames) {
    constexpr size_t FADE_FRAMES = 128;
    const size_t fade = std::min(frames, FADE_FRAMES);
    for (size_t j = std::max(first, frames - fade); j < first + count && j < frames; ++j)
        part[j - first] *= static_cast<float>(frames - 1 - j) / static_cast<float>(fade);
}

void SoundSynth::Bus::Mix(double start, const std::vector<float>& note, float gain, float pan, float wet) {
    const double first = std::round(start * SAMPLE_RATE);
    if (first >= static_cast<double>(Frames()) || note.empty()) return;
    // Notes are rendered from their onset, so one starting before the bus skips its beginning.
    const size_t skip = first < 0.0 ? static_cast<size_t>(-first) : 0;
    const size_t begin = first < 0.0 ? 0 : static_cast<size_t>(first);
    if (skip >= note.size()) return;
    const size_t count = std::min(note.size() - skip, Frames() - begin);
    const Pan p = PanGains(pan);
    const float l = gain * p.left, r = gain * p.right, s = gain * wet;
    const float* in = note.data() + skip;
    float* d = dry.data() + 2 * begin;
    float* snd = send.data() + begin;
    for (size_t i = 0; i < count; ++i) {
        d[2 * i] += in[i] * l;
        d[2 * i + 1] += in[i] * r;
        snd[i] += in[i] * s;
    }
}

struct SoundSynth::Reverb::Channel : ReverbChannel {
    using ReverbChannel::ReverbChannel;
};

SoundSynth::Reverb::Reverb(const ReverbSettings& settings)
    : left(std::make_unique<Channel>(0)),
      right(std::make_unique<Channel>(STEREO_SPREAD)),
      settings(settings),
      // Keeps the reverb's loudness about the same whatever the size.
      input(0.15f * (1.0f - settings.size) / 0.2f),
      // Offset so that the first reads look back into the zeroed rings, never before them.
      pos(RING) {}

SoundSynth::Reverb::~Reverb() = default;

void SoundSynth::Reverb::AddTo(float* dry, const float* send, size_t frames) {
    for (size_t i = 0; i < frames; ++i, ++pos) {
        const float in = send[i] * input;
        dry[2 * i] += settings.wet * left->Process(pos, in, settings.size, settings.damping);
        dry[2 * i + 1] += settings.wet * right->Process(pos, in, settings.size, settings.damping);
    }
}

void SoundSynth::ApplyReverb(Bus& bus, const ReverbSettings& settings) {
    Reverb(settings).AddTo(bus.dry.data(), bus.send.data(), bus.Frames());
}

SoundSynth::Echo::Echo(float delaySeconds, float feedback, float level)
    : left(std::max<size_t>(1, static_cast<size_t>(delaySeconds * SAMPLE_RATE)), 0.0f),
      right(left.size(), 0.0f),
      feedback(feedback),
      level(level) {
    tone.SetCutoff(3500.0f);
}

void SoundSynth::Echo::AddTo(float* dry, float* send, const float* input, size_t frames) {
    const size_t delay = left.size();
    for (size_t i = 0; i < frames; ++i) {
        const float outL = left[pos], outR = right[pos];
        // The first repeat comes from the left, the next from the right, and so on.
        left[pos] = tone.LowPass(input[i]) + feedback * outR;
        right[pos] = feedback * outL;
        if (++pos == delay) pos = 0;
        dry[2 * i] += level * outL;
        dry[2 * i + 1] += level * outR;
        send[i] += level * 0.5f * (outL + outR);
    }
}

void SoundSynth::WrapLoop(std::vector<float>& stereo, size_t loopFrames) {
    const size_t loop = loopFrames * 2;
    if (loop == 0 || stereo.size() <= loop) {
        stereo.resize(loop, 0.0f);
        return;
    }
    for (size_t i = loop; i < stereo.size(); ++i) stereo[i % loop] += stereo[i];
    stereo.resize(loop);
    stereo.shrink_to_fit();
}

void SoundSynth::StartLoopQuietly(std::vector<float>& stereo, float seconds) {
    const size_t best = QuietestLoopStart(stereo, stereo.size() / 2, seconds);
    std::rotate(stereo.begin(), stereo.begin() + static_cast<std::ptrdiff_t>(2 * best), stereo.end());
}

void SoundSynth::RemoveDc(std::vector<float>& stereo) {
    std::array<OnePole, 2> lows;
    for (auto& l : lows) l.SetCutoff(20.0f);
    for (size_t i = 0; i < stereo.size(); ++i) stereo[i] = lows[i & 1].HighPass(stereo[i]);
}

void SoundSynth::AddChannelSums(std::span<const float> stereo, double& left, double& right) {
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        left += stereo[i];
        right += stereo[i + 1];
    }
}

void SoundSynth::SubtractChannelMeans(std::span<float> stereo, float left, float right) {
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        stereo[i] -= left;
        stereo[i + 1] -= right;
    }
}

void SoundSynth::Fade(std::vector<float>& stereo, float inSeconds, float outSeconds) {
    const size_t frames = stereo.size() / 2;
    const size_t in = std::min(frames, static_cast<size_t>(inSeconds * SAMPLE_RATE));
    const size_t out = std::min(frames, static_cast<size_t>(outSeconds * SAMPLE_RATE));
    for (size_t i = 0; i < in; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(in);
        stereo[2 * i] *= g;
        stereo[2 * i + 1] *= g;
    }
    for (size_t i = 0; i < out; ++i) {
        // Reaches exactly zero on the last frame.
        const float g = static_cast<float>(i) / static_cast<float>(out);
        const size_t f = frames - 1 - i;
        stereo[2 * f] *= g;
        stereo[2 * f + 1] *= g;
    }
}

float SoundSynth::Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

double SoundSynth::SumOfSquares(std::span<const float> samples) {
    // Two running sums, so the additions overlap instead of queueing behind each other.
    double even = 0.0, odd = 0.0;
    size_t i = 0;
    for (; i + 1 < samples.size(); i += 2) {
        even += static_cast<double>(samples[i]) * samples[i];
        odd += static_cast<double>(samples[i + 1]) * samples[i + 1];
    }
    if (i < samples.size()) even += static_cast<double>(samples[i]) * samples[i];
    return even + odd;
}

void SoundSynth::Normalize(std::vector<float>& samples, float peak) {
    const float current = Peak(samples);
    if (current <= 0.0f) return;
    const float g = peak / current;
    for (float& s : samples) s *= g;
}

float SoundSynth::SoftClip(float x, float knee, float ceiling) {
    const float a = std::fabs(x);
    if (a <= knee) return x;
    const float range = ceiling - knee;
    const float y = knee + range * std::tanh((a - knee) / range);
    return x < 0.0f ? -y : y;
}

}  // namespace zd

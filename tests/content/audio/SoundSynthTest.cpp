#include "content/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace zd {
namespace {
using S = SoundSynth;
constexpr double TWO_PI = 6.283185307179586;

TEST(SoundSynthTest, SineMatchesTheLibraryAtAnyPhase) {
    float worst = 0.0f;
    for (double phase = -3.3; phase < 1000.7; phase += 0.000731)
        worst = std::max(worst, std::fabs(S::Sine(phase) - static_cast<float>(std::sin(TWO_PI * phase))));
    EXPECT_LT(worst, 5e-6f);
}

TEST(SoundSynthTest, SineBankIsExactDecayingSinesWhateverTheBlockSizes) {
    struct Partial {
        float hz, decay, amp;
    };
    const Partial partials[] = {
        {440.0f, 0.8f, 0.7f}, {1760.0f, 0.1f, 0.2f}, {3.0f, 0.0f, 0.05f}, {9000.0f, 0.02f, 0.1f}};
    S::SineBank bank;
    for (int k = 0; k < 4; ++k) bank.Set(k, partials[k].hz, partials[k].decay, partials[k].amp);
    // Odd and even blocks, so the bank's state must carry over exactly between calls.
    std::vector<float> out;
    for (size_t block : {1, 2, 7, 1000, 0, 44101, 3, 20000}) {
        std::vector<float> part(block, 0.0f);
        bank.AddTo(part.data(), part.size());
        out.insert(out.end(), part.begin(), part.end());
    }
    float worst = 0.0f;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / S::SAMPLE_RATE;
        double expected = 0.0;
        for (const Partial& p : partials)
            expected += p.amp * (p.decay > 0.0f ? std::exp(-t / p.decay) : 1.0) * std::sin(TWO_PI * p.hz * t);
        worst = std::max(worst, static_cast<float>(std::fabs(out[n] - expected)));
    }
    EXPECT_EQ(out[0], 0.0f) << "a bank starts at zero";
    // Float rounding in the rotation drifts by about 2e-4 over the 1.5 s; slips in the block
    // bookkeeping would be off by the whole amplitude.
    EXPECT_LT(worst, 1e-3f);
}

TEST(SoundSynthTest, WrappedLoopCarriesItsTailOverTheSeamAndMayStartAnywhereQuiet) {
    // Four frames of loop and a tail of six: the tail lands on the start, twice over.
    std::vector<float> stereo(20);
    std::iota(stereo.begin(), stereo.end(), 1.0f);
    S::WrapLoop(stereo, 4);
    ASSERT_EQ(stereo.size(), 8u);
    const std::vector<float> folded = {1 + 9 + 17, 2 + 10 + 18, 3 + 11 + 19, 4 + 12 + 20,
                                       5 + 13,     6 + 14,      7 + 15,      8 + 16};
    EXPECT_EQ(stereo, folded);

    // A rotation by whole frames onto the quietest frame of the last part.
    std::vector<float> loop = {0.5f, -0.5f, 0.4f, 0.4f, 0.3f, 0.2f, 0.01f, -0.02f, 0.2f, 0.2f};
    S::StartLoopQuietly(loop, 3.0f / S::SAMPLE_RATE);
    EXPECT_EQ(loop, (std::vector<float>{0.01f, -0.02f, 0.2f, 0.2f, 0.5f, -0.5f, 0.4f, 0.4f, 0.3f, 0.2f}));
}

TEST(SoundSynthTest, MixClipsNotesToTheBus) {
    const std::vector<float> note = {1.0f, 2.0f, 3.0f, 4.0f};
    const double frame = 1.0 / S::SAMPLE_RATE;
    struct Case {
        double start;
        std::vector<float> left;
    };
    const Case cases[] = {
        {0.0, {1, 2, 3, 4, 0, 0}},        {2 * frame, {0, 0, 1, 2, 3, 4}},  {4 * frame, {0, 0, 0, 0, 1, 2}},
        {-2 * frame, {3, 4, 0, 0, 0, 0}}, {-9 * frame, {0, 0, 0, 0, 0, 0}}, {6 * frame, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start / frame);
        S::Bus bus(6);
        bus.Mix(c.start, note, 0.5f, -1.0f, 0.25f);  // hard left
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_FLOAT_EQ(bus.dry[2 * i], c.left[i] * 0.5f * std::sqrt(2.0f));
            EXPECT_NEAR(bus.dry[2 * i + 1], 0.0f, 1e-6f);
            EXPECT_FLOAT_EQ(bus.send[i], c.left[i] * 0.125f);
        }
    }
}

TEST(SoundSynthTest, SoftClipIsTransparentBelowTheKneeAndNeverPassesTheCeiling) {
    float previous = -1.0f;
    for (float x = -20.0f; x <= 20.0f; x += 0.001f) {
        const float y = S::SoftClip(x, 0.6f, 0.85f);
        if (std::fabs(x) <= 0.6f) {
            EXPECT_EQ(y, x);
        }
        EXPECT_LE(std::fabs(y), 0.85f);
        EXPECT_GE(y, previous) << "rising at " << x;
        previous = y;
    }
}

}  // namespace
}  // namespace zd

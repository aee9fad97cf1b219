#include "content/audio/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/WavFile.h"

namespace zd {
namespace {

// How long each clip of the table may last.
struct Length {
    float minSeconds, maxSeconds;
};
const std::map<std::string, Length> LENGTHS = {
    {"MenuMusic", {16.0f, 30.0f}}, {"GameMusic", {16.0f, 30.0f}}, {"Button", {0.05f, 0.3f}},
    {"Swoosh", {0.2f, 0.8f}},      {"Win", {0.8f, 1.5f}},         {"GameOver", {0.8f, 1.6f}},
    {"Error", {0.15f, 0.6f}},      {"Shot", {0.08f, 0.4f}},       {"RowShift", {0.2f, 1.0f}},
};

constexpr float MINUS_1_DBFS = 0.891f;

float Db(float v) {
    return 20.0f * std::log10(std::max(v, 1e-9f));
}

// One channel of an interleaved clip.
std::vector<float> Channel(const AudioClip& clip, int c) {
    std::vector<float> out(clip.Frames());
    for (size_t i = 0; i < out.size(); ++i) out[i] = clip.Sample(i * clip.channels + c);
    return out;
}

float Percentile(std::vector<float> v, double p) {
    const size_t k = static_cast<size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

// RMS over the loudest `seconds`-long window, all channels.
float LoudestWindowRms(const AudioClip& clip, float seconds) {
    const size_t w = std::min(clip.Frames(), static_cast<size_t>(seconds * clip.sampleRate)) * clip.channels;
    double sum = 0.0, best = 0.0;
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        sum += clip.Sample(i) * clip.Sample(i);
        if (i >= w) sum -= clip.Sample(i - w) * clip.Sample(i - w);
        best = std::max(best, sum);
    }
    return static_cast<float>(std::sqrt(best / static_cast<double>(w)));
}

float Rms(const AudioClip& clip) {
    double sum = 0.0;
    for (size_t i = 0; i < clip.samples.size(); ++i) sum += clip.Sample(i) * clip.Sample(i);
    return static_cast<float>(std::sqrt(sum / static_cast<double>(clip.samples.size())));
}

TEST(GameSoundsTest, EveryClipHasItsNameFormatLengthAndHeadroom) {
    const auto& table = GameSounds::Table();
    const auto& all = GameSounds::All();
    ASSERT_EQ(all.size(), table.size());
    EXPECT_EQ(table.size(), LENGTHS.size());
    for (size_t k = 0; k < all.size(); ++k) {
        const AudioClip& clip = *all[k];
        const GameSounds::Sound& sound = table[k];
        SCOPED_TRACE(sound.name);
        EXPECT_EQ(clip.name, sound.name);
        EXPECT_EQ(GameSounds::Clip(sound), all[k]);
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_EQ(clip.channels, 2);
        EXPECT_EQ(clip.samples.size() % 2, 0u);
        const auto length = LENGTHS.find(sound.name);
        ASSERT_NE(length, LENGTHS.end());
        EXPECT_GE(clip.Length(), length->second.minSeconds);
        EXPECT_LE(clip.Length(), length->second.maxSeconds);
        float peak = 0.0f;
        for (size_t i = 0; i < clip.samples.size(); ++i) peak = std::max(peak, std::fabs(clip.Sample(i)));
        EXPECT_LT(peak, MINUS_1_DBFS);
        EXPECT_GT(peak, 0.2f) << "barely audible";
        for (int c = 0; c < 2; ++c) {
            double mean = 0.0;
            for (float s : Channel(clip, c)) mean += s;
            EXPECT_LT(std::fabs(mean / static_cast<double>(clip.Frames())), 1e-3)
                << "DC offset, channel " << c;
        }
    }
}

// The music loops; the effects are heard once.
bool Loops(const AudioClip& clip) {
    for (const GameSounds::Sound& sound : GameSounds::Table())
        if (clip.name == sound.name) return sound.music;
    ADD_FAILURE() << clip.name << " is not in the table";
    return false;
}

// How far the sharpest bend of the waveform (its second difference) stands out from the bends
// in the 10 ms around it. Tones and noise stay within a small factor; a click (a voice switched
// on or cut off mid-wave, a gap, a broken loop seam) stands out ten times or more. A one-shot is
// heard after and before silence, a loop after its own end.
float WorstClick(const std::vector<float>& s, bool loops) {
    const long n = static_cast<long>(s.size());
    auto at = [&](long i) {
        if (loops) return s[static_cast<size_t>((i % n + n) % n)];
        return i < 0 || i >= n ? 0.0f : s[static_cast<size_t>(i)];
    };
    std::vector<float> bend;
    for (long i = -1; i <= n; ++i) bend.push_back(std::fabs(at(i + 1) - 2.0f * at(i) + at(i - 1)));
    std::vector<double> energy(bend.size() + 1, 0.0);
    for (size_t i = 0; i < bend.size(); ++i)
        energy[i + 1] = energy[i] + static_cast<double>(bend[i]) * bend[i];
    const size_t half = 220;
    float worst = 0.0f;
    for (size_t i = 0; i < bend.size(); ++i) {
        if (bend[i] < 0.005f) continue;  // too slight to hear either way
        const size_t lo = i > half ? i - half : 0, hi = std::min(bend.size(), i + half + 1);
        const double typical = std::sqrt((energy[hi] - energy[lo]) / static_cast<double>(hi - lo));
        worst = std::max(worst, static_cast<float>(bend[i] / typical));
    }
    return worst;
}

TEST(GameSoundsTest, NoClipClicks) {
    for (const AudioClipPtr& clip : GameSounds::All()) {
        SCOPED_TRACE(clip->name);
        for (int c = 0; c < 2; ++c) {
            const std::vector<float> s = Channel(*clip, c);
            EXPECT_LT(WorstClick(s, Loops(*clip)), 7.0f) << "channel " << c;
            if (Loops(*clip)) continue;
            // One-shots fade in and out rather than starting or stopping mid-wave.
            EXPECT_LT(std::fabs(s.front()), 1e-3f);
            EXPECT_LT(std::fabs(s.back()), 1e-3f);
        }
    }
}

TEST(GameSoundsTest, MusicLoopSeamIsAsSmoothAsTheTrackItself) {
    for (const GameSounds::Sound& sound : GameSounds::Table()) {
        if (!sound.music) continue;
        const AudioClipPtr clip = GameSounds::Clip(sound);
        SCOPED_TRACE(clip->name);
        for (int c = 0; c < 2; ++c) {
            const std::vector<float> s = Channel(*clip, c);
            const size_t n = s.size();
            std::vector<float> steps, bends;
            for (size_t i = 2; i < n; ++i) {
                steps.push_back(std::fabs(s[i] - s[i - 1]));
                bends.push_back(std::fabs(s[i] - 2 * s[i - 1] + s[i - 2]));
            }
            const float typicalStep = Percentile(steps, 0.99);
            const float typicalBend = Percentile(bends, 0.99);
            // Playing on from the last sample into the first must look like any other sample pair:
            // no jump in level, and no kink in slope.
            const float seamStep = s[0] - s[n - 1];
            EXPECT_LE(std::fabs(seamStep), typicalStep);
            EXPECT_LE(std::fabs(seamStep - (s[n - 1] - s[n - 2])), typicalBend);
            EXPECT_LE(std::fabs((s[1] - s[0]) - seamStep), typicalBend);
            // Something is playing across the seam, so the check above means something.
            EXPECT_GT(Percentile(steps, 0.5), 1e-4f);
            // The track is also started from silence: its first sample is nearly silent too.
            EXPECT_LT(std::fabs(s[0]), 0.01f);
        }
    }
}

TEST(GameSoundsTest, MusicSitsBelowTheEffects) {
    const float menu = Db(Rms(*GameSounds::MenuMusic()));
    const float game = Db(Rms(*GameSounds::GameMusic()));
    EXPECT_LT(menu, game) << "the menu track is the calmer one";
    for (const AudioClipPtr& clip : GameSounds::All()) {
        if (Loops(*clip)) continue;
        SCOPED_TRACE(clip->name);
        const float effect = Db(LoudestWindowRms(*clip, 0.05f));
        EXPECT_GT(effect, game + 3.0f);
        EXPECT_LT(effect, game + 20.0f) << "would startle next to the music";
    }
}

TEST(GameSoundsTest, SynthesisIsDeterministicAndCached) {
    EXPECT_EQ(GameSounds::MenuMusic(), GameSounds::MenuMusic());
    EXPECT_EQ(GameSounds::All()[3], GameSounds::SwooshSound());
    const std::vector<AudioClipPtr> fresh = GameSounds::GenerateAll();
    const auto& cached = GameSounds::All();
    ASSERT_EQ(fresh.size(), cached.size());
    for (size_t k = 0; k < fresh.size(); ++k) {
        EXPECT_NE(fresh[k], cached[k]);
        EXPECT_EQ(fresh[k]->name, cached[k]->name);
        EXPECT_TRUE(fresh[k]->samples == cached[k]->samples) << cached[k]->name;
    }
}

// Set ZD_WAV_OUT to a folder to listen to the clips.
TEST(GameSoundsTest, WritesWavFilesWhenAskedTo) {
    const char* out = std::getenv("ZD_WAV_OUT");
    if (!out || !*out) GTEST_SKIP() << "ZD_WAV_OUT not set";
    std::filesystem::create_directories(out);
    for (const AudioClipPtr& clip : GameSounds::All())
        EXPECT_TRUE(WavFile::Write((std::filesystem::path(out) / (clip->name + ".wav")).string(), *clip));
}

}  // namespace
}  // namespace zd

#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zd {

// A sound held in memory as interleaved 16-bit samples, the sound device's own format, so the
// device plays it in place without a copy. The game's clips are synthesized by our own code
// (in float, then stored here), so there is no decoder.
class AudioClip {
  public:
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;  // interleaved, samples.size() == frames * channels

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    float Length() const {
        return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0.0f;
    }

    // Sample i as a value in [-1, 1].
    float Sample(size_t i) const { return static_cast<float>(samples[i]) * (1.0f / 32767.0f); }
    // Stores float samples, clamped to [-1, 1] (not-a-number as silence).
    void SetSamples(const std::vector<float>& values) {
        samples.resize(values.size());
        for (size_t i = 0; i < values.size(); ++i) samples[i] = ToPcm(values[i]);
    }
    static int16_t ToPcm(float v) {
        if (std::isnan(v)) return 0;
        v = v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
        return static_cast<int16_t>(std::lrint(v * 32767.0f));
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace zd

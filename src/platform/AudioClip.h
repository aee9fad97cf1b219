#pragma once
#include <memory>
#include <string>
#include <vector>

namespace zd {

// A sound held in memory as interleaved float samples in [-1, 1]. The game's clips are
// synthesized by our own code, so there is no decoder here.
class AudioClip {
public:
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved, samples.size() == frames * channels

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    float Length() const { return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0.0f; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace zd

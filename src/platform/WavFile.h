#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/AudioClip.h"

namespace zd {

// Writes clips as 16-bit PCM RIFF/WAVE so that synthesized sounds can be listened to and
// inspected with ordinary tools. A helper for tools and tests; the game never reads WAV files.
class WavFile {
  public:
    // The whole file in memory. Samples are clamped to [-1, 1] and rounded to the nearest
    // 16-bit step; a trailing partial frame is dropped. A clip without a usable format
    // (no channels, no sample rate, too long for RIFF) gives an empty result and an error line.
    static std::vector<uint8_t> Encode(const AudioClip& clip);

    // Encodes and writes the file in one go; false, with an error line, when that fails.
    static bool Write(const std::string& path, const AudioClip& clip);
};

}  // namespace zd

/*
 * Turns an audio clip into the bytes of a 16-bit PCM WAV file and can save them to disk. Encode
 * checks the format and sizes before it builds anything, then appends the header fields in file
 * order, followed by the samples. Write relies on an empty result meaning that Encode refused the
 * clip.
 */
#include "platform/WavFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include "platform/Log.h"

namespace zd {
namespace {
// 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header.
constexpr uint32_t HEADER_BYTES = 44;
constexpr uint16_t MAX_CHANNELS = 32;

// Low byte first, as RIFF requires: 0x1234 is stored as 34 12.
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>((v >> shift) & 0xFF));
}

// The array type admits only four-character literals; their closing zero is not written.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}
}  // namespace

std::vector<uint8_t> WavFile::Encode(const AudioClip& clip) {
    if (clip.channels < 1 || clip.channels > MAX_CHANNELS || clip.sampleRate < 1) {
        Log::Error("WavFile: clip '" + clip.name + "' has no usable format (" +
                   std::to_string(clip.channels) + " channels, " + std::to_string(clip.sampleRate) + " Hz)");
        return {};
    }
    // Widened to 64 bits so that the products below can be compared with the 32-bit limit before
    // they are narrowed.
    const uint64_t channels = static_cast<uint64_t>(clip.channels);
    const uint64_t sampleCount = clip.Frames() * channels;
    const uint64_t dataBytes = sampleCount * 2;
    const uint64_t byteRate = static_cast<uint64_t>(clip.sampleRate) * channels * 2;
    if (dataBytes + HEADER_BYTES - 8 > std::numeric_limits<uint32_t>::max() ||
        byteRate > std::numeric_limits<uint32_t>::max()) {
        Log::Error("WavFile: clip '" + clip.name + "' is too long for a WAV file");
        return {};
    }

    std::vector<uint8_t> out;
    out.reserve(HEADER_BYTES + dataBytes);
    PutTag(out, "RIFF");
    // RIFF's size leaves out its own first 8 bytes: 4 data bytes make a 48-byte file and a size of
    // 40.
    PutU32(out, static_cast<uint32_t>(HEADER_BYTES - 8 + dataBytes));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // integer PCM
    PutU16(out, static_cast<uint16_t>(channels));
    PutU32(out, static_cast<uint32_t>(clip.sampleRate));
    PutU32(out, static_cast<uint32_t>(byteRate));
    // Bytes per frame: 4 for stereo.
    PutU16(out, static_cast<uint16_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, static_cast<uint32_t>(dataBytes));
    for (uint64_t i = 0; i < sampleCount; ++i) {
        PutU16(out, static_cast<uint16_t>(clip.samples[i]));
    }
    return out;
}

bool WavFile::Write(const std::string& path, const AudioClip& clip) {
    const std::vector<uint8_t> bytes = Encode(clip);
    // A valid clip without samples still yields a 44-byte header. Returning here leaves an
    // existing file untouched.
    if (bytes.empty()) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file)
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may show up only now; the check comes after it.
    if (file) file.close();
    if (!file) {
        Log::Error("WavFile: cannot write '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace zd

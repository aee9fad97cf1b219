/*
 * Checks the WAV encoder byte by byte and the writer that puts its result on disk. Small helpers
 * read numbers, tags and samples back out of the encoded bytes, so the header is compared with
 * literal values and not with the encoder's own constants.
 */
#include "platform/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Log.h"

namespace zd {
namespace {

// Little-endian. The top byte is made unsigned before the shift, since as a plain int it could run
// into the sign bit.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
// Samples follow the 44-byte header, two bytes each, and the index runs across the interleaved
// channels: index 3 is at byte 50.
int16_t Sample(const std::vector<uint8_t>& b, size_t index) {
    return static_cast<int16_t>(U16(b, 44 + 2 * index));
}
std::string Tag(const std::vector<uint8_t>& b, size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}

AudioClip Clip(int channels, int rate, const std::vector<float>& samples) {
    AudioClip clip;
    clip.name = "Test";
    clip.channels = channels;
    clip.sampleRate = rate;
    clip.SetSamples(samples);
    return clip;
}

TEST(WavFileTest, EncodesCanonicalPcmHeaderAndClampedSamples) {
    // The trailing sample does not make a whole stereo frame and is dropped.
    const AudioClip clip = Clip(2, 22050, {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f, NAN, -0.25f, 0.7f});
    const std::vector<uint8_t> wav = WavFile::Encode(clip);
    // Nine samples on two channels make four whole frames, so eight samples of two bytes are left.
    ASSERT_EQ(wav.size(), 44u + 8 * 2);
    EXPECT_EQ(Tag(wav, 0), "RIFF");
    // The size field leaves out the tag and itself: 60 - 8 = 52.
    EXPECT_EQ(U32(wav, 4), wav.size() - 8);
    EXPECT_EQ(Tag(wav, 8), "WAVE");
    EXPECT_EQ(Tag(wav, 12), "fmt ");
    EXPECT_EQ(U32(wav, 16), 16u);
    EXPECT_EQ(U16(wav, 20), 1u);          // PCM
    EXPECT_EQ(U16(wav, 22), 2u);          // channels
    EXPECT_EQ(U32(wav, 24), 22050u);      // sample rate
    EXPECT_EQ(U32(wav, 28), 22050u * 4);  // byte rate
    EXPECT_EQ(U16(wav, 32), 4u);          // block align
    EXPECT_EQ(U16(wav, 34), 16u);         // bits per sample
    EXPECT_EQ(Tag(wav, 36), "data");
    EXPECT_EQ(U32(wav, 40), 16u);
    // Scaled by 32767 and rounded: 0.5 gives 16383.5 and so 16384, -0.25 gives -8191.75 and so
    // -8192. Values beyond 1 are clamped and NAN becomes silence.
    const std::vector<int16_t> expected = {0, 32767, -32767, 16384, 32767, -32767, 0, -8192};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Sample(wav, i), expected[i]) << "sample " << i;
}

TEST(WavFileTest, RefusesClipsWithoutUsableFormat) {
    // No channels, no sample rate, and a negative channel count. The errors are counted before
    // Write runs, so the single one belongs to Encode.
    for (const AudioClip& clip : {Clip(0, 44100, {0.1f}), Clip(2, 0, {0.1f, 0.2f}), Clip(-1, 44100, {})}) {
        Log::Capture log;
        EXPECT_TRUE(WavFile::Encode(clip).empty());
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_FALSE(
            WavFile::Write((std::filesystem::temp_directory_path() / "zd_never.wav").string(), clip));
    }
}

TEST(WavFileTest, WritesTheEncodedBytesAndReportsUnwritablePaths) {
    const AudioClip clip = Clip(1, 44100, {0.0f, 0.25f, -0.25f});
    const auto dir = std::filesystem::temp_directory_path() / "zd_wavfile_test";
    std::filesystem::create_directories(dir);
    const auto path = dir / "clip.wav";
    ASSERT_TRUE(WavFile::Write(path.string(), clip));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    EXPECT_EQ(written, WavFile::Encode(clip));
    std::filesystem::remove_all(dir);

    // The folder has just been removed, so the path below it cannot be opened; the one error has
    // to name the file.
    Log::Capture log;
    EXPECT_FALSE(WavFile::Write((dir / "missing" / "clip.wav").string(), clip));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("clip.wav"), std::string::npos);
}

}  // namespace
}  // namespace zd

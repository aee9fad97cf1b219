/*
 * Keeps synthesized clips on disk between processes, one file per clip. CachedClip tries Read
 * first; on a miss it makes the clip and hands it to Write, whose failures stay silent because the
 * caller already has its clip. Read and Write share one layout, Header, name bytes, then samples
 * of two bytes each, so they must change together.
 */
#include "content/audio/ClipCache.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "SoundSourcesHash.h"  // ZD_SOUND_SOURCES_HASH, made by the build from the synthesis sources

namespace zd::audio {
namespace {

constexpr char kMagic[8] = {'Z', 'D', 'C', 'L', 'I', 'P', '1', '\n'};
// Caps what Read allocates on a header's word: 67,108,864 samples, or 128 MiB at two bytes each.
constexpr uint64_t kMaxSamples = 64ull * 1024 * 1024;

// Stored byte for byte in the machine's own order. A changed layout needs a new magic, as the file
// name follows only the synthesis sources.
struct Header {
    char magic[8];
    int32_t sampleRate;
    int32_t channels;
    uint64_t count;
    uint32_t nameLength;
    uint32_t unused;
};

std::string PathFor(const char* dir, const char* name) {
    return std::string(dir) + "/" + name + "-" + ZD_SOUND_SOURCES_HASH + ".pcm";
}

AudioClipPtr Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return nullptr;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.count > kMaxSamples || h.sampleRate <= 0 ||
        h.channels <= 0 || h.nameLength > 256)
        return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name.resize(h.nameLength);
    if (!in.read(clip->name.data(), h.nameLength)) return nullptr;
    clip->sampleRate = h.sampleRate;
    clip->channels = h.channels;
    clip->samples.resize(h.count);
    if (!in.read(reinterpret_cast<char*>(clip->samples.data()), static_cast<std::streamsize>(h.count * 2)))
        return nullptr;
    // Bytes left over mean the file does not match its header, so it counts as a miss.
    if (in.peek() != std::char_traits<char>::eof()) return nullptr;
    return clip;
}

void Write(const std::string& path, const AudioClip& clip) {
    // Several test processes may make the same clip at once: each writes its own file and the
    // rename puts one whole copy in place.
    std::string temp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        Header h{};
        std::memcpy(h.magic, kMagic, sizeof kMagic);
        h.sampleRate = clip.sampleRate;
        h.channels = clip.channels;
        h.count = clip.samples.size();
        // Cut to the longest name Read accepts; a longer one would be refused on every read.
        h.nameLength = static_cast<uint32_t>(clip.name.size() > 256 ? 256 : clip.name.size());
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(clip.name.data(), h.nameLength);
        out.write(reinterpret_cast<const char*>(clip.samples.data()),
                  static_cast<std::streamsize>(clip.samples.size() * 2));
        // Flushing brings out late write errors, such as a full disk, before the rename can
        // publish a short file.
        if (!out.flush()) {
            out.close();
            std::remove(temp.c_str());
            return;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) std::remove(temp.c_str());
}

}  // namespace

AudioClipPtr CachedClip(const char* name, AudioClipPtr (*make)()) {
    const char* dir = std::getenv("ZD_SOUND_CACHE_DIR");
    if (!dir || !*dir) return make();
    std::string path = PathFor(dir, name);
    if (AudioClipPtr cached = Read(path)) return cached;
    AudioClipPtr clip = make();
    ::mkdir(dir, 0755);
    if (clip) Write(path, *clip);
    return clip;
}

}  // namespace zd::audio

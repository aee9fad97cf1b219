/*
 * Builds each clip of one table at most once per process and shares it from then on. The named
 * getters, Clip, All and the worker started by BeginMakingEffects all go through Made, which asks
 * the disk cache before synthesizing; GenerateAll alone calls the makers directly.
 */
#include "content/audio/GameSounds.h"

#include <future>
#include <iterator>
#include <mutex>
#include <string_view>

#include "content/audio/ClipCache.h"
#include "content/audio/Scores.h"
#include "content/audio/SoundEffects.h"
#include "shell/AudioManager.h"

namespace zd {
using namespace audio;

namespace {

// Table, All and GenerateAll return this order, and the worker follows it. Index and Clip search
// by name, so moving a row leaves the getters right.
constexpr GameSounds::Sound kSounds[] = {
    {"MenuMusic", MakeMenuMusic, true, nullptr},
    {"GameMusic", MakeGameMusic, true, nullptr},
    {"Button", MakeButtonSound, false, &AudioManager::btnSound},
    {"Swoosh", MakeSwooshSound, false, &AudioManager::swooshSound},
    {"Shot", MakeShotSound, false, nullptr},
    {"RowShift", MakeRowShiftSound, false, nullptr},
    {"Error", MakeErrorSound, false, &AudioManager::errorSound},
    {"Win", MakeWinSound, false, &AudioManager::gameWinSound},
    {"GameOver", MakeGameOverSound, false, &AudioManager::gameOverSound},
};
constexpr size_t kCount = std::size(kSounds);

// A name missing from the table does not compile.
consteval size_t Index(std::string_view name) {
    for (size_t k = 0; k < kCount; ++k)
        if (name == kSounds[k].name) return k;
    throw "no such sound";
}

// Made once, by whichever thread asks first; a second asker waits for it.
AudioClipPtr Made(size_t k) {
    // One flag per clip, so a thread waits only for the clip it wants. A null result is kept too,
    // but a maker that throws leaves its flag unset and the next caller tries again.
    static std::once_flag once[kCount];
    static AudioClipPtr clips[kCount];
    std::call_once(once[k], [k] { clips[k] = CachedClip(kSounds[k].name, kSounds[k].make); });
    return clips[k];
}

}  // namespace

const std::vector<GameSounds::Sound>& GameSounds::Table() {
    static const std::vector<Sound> table(std::begin(kSounds), std::end(kSounds));
    return table;
}

// Matched by name rather than address, because Table hands out copies of the rows. An unknown name
// gives null.
AudioClipPtr GameSounds::Clip(const Sound& sound) {
    for (size_t k = 0; k < kCount; ++k)
        if (std::string_view(sound.name) == kSounds[k].name) return Made(k);
    return nullptr;
}

AudioClipPtr GameSounds::MenuMusic() {
    return Made(Index("MenuMusic"));
}
AudioClipPtr GameSounds::GameMusic() {
    return Made(Index("GameMusic"));
}
AudioClipPtr GameSounds::ButtonSound() {
    return Made(Index("Button"));
}
AudioClipPtr GameSounds::SwooshSound() {
    return Made(Index("Swoosh"));
}
AudioClipPtr GameSounds::ShotSound() {
    return Made(Index("Shot"));
}
AudioClipPtr GameSounds::RowShiftSound() {
    return Made(Index("RowShift"));
}
AudioClipPtr GameSounds::ErrorSound() {
    return Made(Index("Error"));
}
AudioClipPtr GameSounds::WinSound() {
    return Made(Index("Win"));
}
AudioClipPtr GameSounds::GameOverSound() {
    return Made(Index("GameOver"));
}

void GameSounds::BeginMakingEffects() {
    // The future is static because one returned by std::async waits in its destructor: dropped
    // here, it would hold the caller until every effect was made. Music is left to its first
    // asker.
    static const std::future<void> making = std::async(std::launch::async, [] {
        for (size_t k = 0; k < kCount; ++k)
            if (!kSounds[k].music) Made(k);
    });
}

const std::vector<AudioClipPtr>& GameSounds::All() {
    // The first call waits until every clip is made, music included.
    static const std::vector<AudioClipPtr> all = [] {
        std::vector<AudioClipPtr> clips;
        for (size_t k = 0; k < kCount; ++k) clips.push_back(Made(k));
        return clips;
    }();
    return all;
}

std::vector<AudioClipPtr> GameSounds::GenerateAll() {
    std::vector<AudioClipPtr> clips;
    for (const Sound& sound : kSounds) clips.push_back(sound.make());
    return clips;
}

}  // namespace zd

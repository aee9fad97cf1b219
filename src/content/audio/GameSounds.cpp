#include "content/audio/GameSounds.h"

#include <future>

#include "content/audio/ClipCache.h"
#include "content/audio/Scores.h"
#include "content/audio/SoundEffects.h"

namespace zd {
using namespace audio;

AudioClipPtr GameSounds::MenuMusic() {
    static const AudioClipPtr clip = CachedClip("MenuMusic", MakeMenuMusic);
    return clip;
}
AudioClipPtr GameSounds::GameMusic() {
    static const AudioClipPtr clip = CachedClip("GameMusic", MakeGameMusic);
    return clip;
}
AudioClipPtr GameSounds::ButtonSound() {
    static const AudioClipPtr clip = CachedClip("ButtonSound", MakeButtonSound);
    return clip;
}
AudioClipPtr GameSounds::SwooshSound() {
    static const AudioClipPtr clip = CachedClip("SwooshSound", MakeSwooshSound);
    return clip;
}
AudioClipPtr GameSounds::WinSound() {
    static const AudioClipPtr clip = CachedClip("WinSound", MakeWinSound);
    return clip;
}
AudioClipPtr GameSounds::GameOverSound() {
    static const AudioClipPtr clip = CachedClip("GameOverSound", MakeGameOverSound);
    return clip;
}
AudioClipPtr GameSounds::ErrorSound() {
    static const AudioClipPtr clip = CachedClip("ErrorSound", MakeErrorSound);
    return clip;
}
AudioClipPtr GameSounds::ShotSound() {
    static const AudioClipPtr clip = CachedClip("ShotSound", MakeShotSound);
    return clip;
}
AudioClipPtr GameSounds::RowShiftSound() {
    static const AudioClipPtr clip = CachedClip("RowShiftSound", MakeRowShiftSound);
    return clip;
}

void GameSounds::BeginMakingEffects() {
    static const std::future<void> making = std::async(std::launch::async, [] {
        for (auto make :
             {ButtonSound, SwooshSound, ShotSound, RowShiftSound, ErrorSound, WinSound, GameOverSound})
            make();
    });
}

const std::vector<AudioClipPtr>& GameSounds::All() {
    static const std::vector<AudioClipPtr> all = {MenuMusic(),   GameMusic(), ButtonSound(),
                                                  SwooshSound(), WinSound(),  GameOverSound(),
                                                  ErrorSound(),  ShotSound(), RowShiftSound()};
    return all;
}

std::vector<AudioClipPtr> GameSounds::GenerateAll() {
    return {MakeMenuMusic(),     MakeGameMusic(),  MakeButtonSound(), MakeSwooshSound(),  MakeWinSound(),
            MakeGameOverSound(), MakeErrorSound(), MakeShotSound(),   MakeRowShiftSound()};
}

}  // namespace zd

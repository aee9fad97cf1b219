/*
 * Reads and writes the player's settings and progress as integers in a key-value store, through
 * typed getters and setters. Each access asks the runtime for the store again and falls back to
 * one in memory when there is none. Awake sets the merge rules before it counts the launch, so
 * that first write already falls under them.
 */
#include "persistence/Prefs.h"

#include <algorithm>
#include <limits>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace zd {

void Prefs::Awake() {
    // Only the object that becomes the instance counts the launch: later copies destroy themselves.
    const bool first = instance == nullptr;
    // `first` is read before registering, while the shared pointer still tells whether another
    // object came earlier.
    if (!RegisterSharedInstance() || !first) return;
    // Another game on the same data folder may change these meanwhile: each start counts, and
    // progress never goes down.
    using Rule = IKeyValueStore::MergeRule;
    Store().SetMergeRule(k_launchCounter, Rule::COUNT);
    Store().SetMergeRule(k_bestScore, Rule::HIGHEST);
    // This name and the next are prefixes: the level number is appended to form the key that is
    // read or written, as in "LevelStars12".
    Store().SetMergeRule(k_levelUnlockStatus, Rule::HIGHEST);
    Store().SetMergeRule(k_levelStars, Rule::HIGHEST);
    // A counter at the top of the range stays there rather than wrapping to a negative count.
    const int launches = LaunchCounter();
    SetLaunchCounter(launches == std::numeric_limits<int>::max() ? launches : launches + 1);
}

void Prefs::OnDestroy() {
    ReleaseSharedInstance();
}

IKeyValueStore& Prefs::Store() const {
    if (IKeyValueStore* store = GetRuntime().GetService<IKeyValueStore>()) return *store;
    // Each read and write comes through here, so without the flag the same error would be logged
    // again and again.
    if (!missingStoreLogged) {
        missingStoreLogged = true;
        Log::Error("Prefs: there is no preferences store; settings will not be kept after this run.");
    }
    return fallbackStore;
}

// An absent key gives back the default as 1 or 0, so one comparison serves both cases; a stored 2
// reads as false.
bool Prefs::GetBool(const std::string& key, bool defaultValue) const {
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void Prefs::SetBool(const std::string& key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}

int Prefs::LaunchCounter() const {
    return Store().GetInt(k_launchCounter, 0);
}
void Prefs::SetLaunchCounter(int value) {
    Store().SetInt(k_launchCounter, value);
}

bool Prefs::IsSoundOn() const {
    return GetBool(k_soundState, true);
}
void Prefs::SetIsSoundOn(bool value) {
    SetBool(k_soundState, value);
}

bool Prefs::IsMusicOn() const {
    return GetBool(k_musicState, true);
}
void Prefs::SetIsMusicOn(bool value) {
    SetBool(k_musicState, value);
}

bool Prefs::IsAimGuideOn() const {
    return GetBool(k_aimGuideState, false);
}
void Prefs::SetIsAimGuideOn(bool value) {
    SetBool(k_aimGuideState, value);
}

int Prefs::BestScore() const {
    return Store().GetInt(k_bestScore, 0);
}
void Prefs::SetBestScore(int value) {
    Store().SetInt(k_bestScore, value);
}

bool Prefs::IsLevelUnlocked(int levelIdx) const {
    return GetBool(LevelKey(levelIdx), levelIdx == 1);
}

void Prefs::SetLevelUnlockStatus(int levelNumber, bool status) {
    SetBool(LevelKey(levelNumber), status);
}

int Prefs::LevelStars(int levelNumber) const {
    return std::clamp(Store().GetInt(k_levelStars + std::to_string(levelNumber), 0), 0, 3);
}

void Prefs::SetLevelStars(int levelNumber, int stars) {
    // Clamped on writing as well as on reading: 5 is stored as 3 and -1 as 0.
    Store().SetInt(k_levelStars + std::to_string(levelNumber), std::clamp(stars, 0, 3));
}

}  // namespace zd

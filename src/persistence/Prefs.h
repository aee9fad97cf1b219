#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/SharedInstance.h"

namespace zd {

class IKeyValueStore;

// The player's small settings and progress, one 32-bit integer per key in the platform's
// key-value store. Nothing is cached here: every read and write goes to the store.
// Booleans are stored as 1 and 0, and only a stored 1 reads as true.
//
// The first Prefs object of a run becomes the shared instance, survives scene loads and counts
// the launch; any later one destroys itself without touching the counter.
class Prefs : public Component, public SharedInstance<Prefs> {
  public:
    // Starts of the game process so far, this one included.
    int LaunchCounter() const;
    void SetLaunchCounter(int value);
    bool IsSoundOn() const;  // default on
    void SetIsSoundOn(bool value);
    bool IsMusicOn() const;  // default on
    void SetIsMusicOn(bool value);
    bool IsAimGuideOn() const;  // the dotted path of the shot; default off
    void SetIsAimGuideOn(bool value);
    int BestScore() const;  // the survival best score, default 0
    void SetBestScore(int value);
    // Level 1 is unlocked unless a 0 was stored for it; every other level is locked by default.
    // Any number has its own key, negative ones included.
    bool IsLevelUnlocked(int levelIdx) const;
    void SetLevelUnlockStatus(int levelNumber, bool status);
    // The best stars of a won level, 0 to 3; 0 until it is won (a stored number out of that
    // range reads as the nearest end of it).
    int LevelStars(int levelNumber) const;
    void SetLevelStars(int levelNumber, int stars);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    IKeyValueStore& Store() const;
    std::string LevelKey(int levelNumber) const { return k_levelUnlockStatus + std::to_string(levelNumber); }
    bool GetBool(const std::string& key, bool defaultValue) const;
    void SetBool(const std::string& key, bool value);

    std::string k_launchCounter = "LaunchCounter";
    std::string k_soundState = "SoundState";
    std::string k_musicState = "MusicState";
    std::string k_aimGuideState = "AimGuideState";
    std::string k_bestScore = "BestScore";
    std::string k_levelUnlockStatus = "IsLevelUnlocked";
    std::string k_levelStars = "LevelStars";

    // Stands in for the platform's store when a runtime has none, so the run goes on (forgetting
    // the settings at exit); that case is logged once.
    mutable MemoryKeyValueStore fallbackStore;
    mutable bool missingStoreLogged = false;
};

}  // namespace zd

#pragma once

namespace zd {

// Which puzzle levels the player may start, as the preferences store keeps them: level 1 is
// unlocked unless the store says otherwise, every other level once it has been unlocked.
// Without a store (a broken set-up) only level 1 counts as unlocked and nothing is stored;
// that is logged once.
class LevelUnlocks {
  public:
    bool IsLevelUnlocked(int levelNumber) const;
    void Unlock(int levelNumber);
    // The highest n <= totalLevels such that levels 1 to n are all unlocked (0 when level 1 is
    // locked); levels unlocked beyond the first locked one do not count.
    int LastUnlocked(int totalLevels) const;

  private:
    mutable bool missingPrefsLogged = false;
};

}  // namespace zd

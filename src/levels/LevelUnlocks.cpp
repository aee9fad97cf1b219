/*
 * Answers which levels are open from the preferences store, and falls back to level 1 alone when
 * there is no store. LastUnlocked builds on the single-level question, so both follow the same
 * fallback.
 */
#include "levels/LevelUnlocks.h"

#include <string>

#include "persistence/Prefs.h"
#include "platform/Log.h"

namespace zd {

bool LevelUnlocks::IsLevelUnlocked(int levelNumber) const {
    if (const Prefs* prefs = Prefs::Instance()) return prefs->IsLevelUnlocked(levelNumber);
    // LastUnlocked may ask about several levels in a row, so the flag keeps the log to one line.
    // It is mutable because the question is const.
    if (!missingPrefsLogged) {
        WiringError("LevelLoader: no preferences; only level 1 counts as unlocked");
        missingPrefsLogged = true;
    }
    return levelNumber == 1;
}

void LevelUnlocks::Unlock(int levelNumber) {
    if (Prefs* prefs = Prefs::Instance())
        prefs->SetLevelUnlockStatus(levelNumber, true);
    else
        WiringError("LevelLoader: no preferences; level " + std::to_string(levelNumber) + " stays locked");
}

int LevelUnlocks::LastUnlocked(int totalLevels) const {
    // Stops at the first gap: with 1, 2 and 4 open, the answer is 2. A total of 0 gives 0.
    for (int n = 1; n <= totalLevels; ++n)
        if (!IsLevelUnlocked(n)) return n - 1;
    return totalLevels;
}

}  // namespace zd

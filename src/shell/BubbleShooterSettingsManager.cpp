/*
 * Turns one settings asset into separate holders for the survival, puzzle and advertising values.
 * Each getter builds its holder from Asset on the first call and later returns a reference to the
 * same object, which this manager owns, so the reference must not outlive it.
 */
#include "shell/BubbleShooterSettingsManager.h"

#include "platform/Log.h"

namespace zd {

void BubbleShooterSettingsManager::Awake() {
    RegisterSharedInstance();
}

void BubbleShooterSettingsManager::OnDestroy() {
    ReleaseSharedInstance();
}

const BubbleShooterSettings& BubbleShooterSettingsManager::Asset() {
    if (!settings) {
        // A content fault. Empty values keep the run alive; the rules then act on every move.
        WiringError("BubbleShooterSettingsManager: no settings asset is assigned; empty settings are used.");
        // Keeping the empty asset means the error is logged once: the next holder to be built
        // finds settings already filled.
        settings = std::make_shared<const BubbleShooterSettings>();
    }
    return *settings;
}

const SurvivalModeSettings& BubbleShooterSettingsManager::SurvivalSettings() {
    if (!survivalSettings) survivalSettings = std::make_unique<SurvivalModeSettings>(Asset().addBubblesAfter);
    return *survivalSettings;
}

const PuzzleModeSettings& BubbleShooterSettingsManager::PuzzleSettings() {
    if (!puzzleSettings) puzzleSettings = std::make_unique<PuzzleModeSettings>(Asset().shiftBubblesAfter);
    return *puzzleSettings;
}

const zd::AdsSettings& BubbleShooterSettingsManager::AdsSettings() {
    if (!adsSettings) {
        const BubbleShooterSettings& s = Asset();
        // The five strings are passed by position and share a type, so a swapped pair would still
        // compile.
        adsSettings = std::make_unique<zd::AdsSettings>(s.admobAppIdAndroid, s.admobInterstitialIdAndroid,
                                                        s.admobBannerIdAndroid, s.admobAppIdIOS,
                                                        s.admobInterstitialIdIOS);
    }
    return *adsSettings;
}

}  // namespace zd

#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/SharedInstance.h"
#include "shell/AdsSettings.h"
#include "shell/BubbleShooterSettings.h"
#include "shell/PuzzleModeSettings.h"
#include "shell/SurvivalModeSettings.h"

namespace zd {

// Hands out the settings asset's values as holders, each built on first request and then kept
// for the rest of the run: a later change to the asset is not seen.
class BubbleShooterSettingsManager : public Component, public SharedInstance<BubbleShooterSettingsManager> {
  public:
    BubbleShooterSettingsPtr settings;  // from the scene

    const SurvivalModeSettings& SurvivalSettings();
    const PuzzleModeSettings& PuzzleSettings();
    // Named like the holder's class, hence the qualified type.
    const zd::AdsSettings& AdsSettings();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // The asset, or (logged) an empty one when the scene left it unset.
    const BubbleShooterSettings& Asset();

    std::unique_ptr<SurvivalModeSettings> survivalSettings;
    std::unique_ptr<PuzzleModeSettings> puzzleSettings;
    std::unique_ptr<zd::AdsSettings> adsSettings;
};

}  // namespace zd

#pragma once

#include "shell/BubbleShooterSettings.h"

namespace zd {

// The game's authored rules settings asset.
BubbleShooterSettingsPtr GameSettings();

}  // namespace zd

#pragma once
#include "board/SBubbleShooterBase.h"
#include "input/CannonControllerBase.h"
#include "input/SAimController.h"

namespace zd {

// The survival scene's cannon input.
class SPlayerController : public CannonControllerBase<SBubbleShooterBase, SAimController> {};

}  // namespace zd

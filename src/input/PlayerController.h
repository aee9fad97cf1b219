#pragma once
#include "board/BubbleShooterBase.h"
#include "input/AimController.h"
#include "input/CannonControllerBase.h"

namespace zd {

// The puzzle scene's cannon input.
class PlayerController : public CannonControllerBase<BubbleShooterBase, AimController> {};

}  // namespace zd

#pragma once
#include "board/SurvivalBoard.h"
#include "input/CannonControllerBase.h"
#include "input/SAimController.h"

namespace zd {

// The survival scene's cannon input: the cannon input on the survival board.
using SPlayerController = CannonControllerBase<SurvivalBoard, SAimController>;

}  // namespace zd

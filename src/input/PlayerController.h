#pragma once
#include "board/PuzzleBoard.h"
#include "input/AimController.h"
#include "input/CannonControllerBase.h"

namespace zd {

// The puzzle scene's cannon input.
class PlayerController : public CannonControllerBase<PuzzleBoard, AimController> {};

}  // namespace zd

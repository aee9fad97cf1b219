#pragma once
#include "input/AimController.h"

namespace zd {

// The survival scene's aim display: the puzzle scene's, by its survival name.
using SAimController = AimController;

}  // namespace zd

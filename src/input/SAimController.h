#pragma once
#include "input/AimController.h"

namespace zd {

// The survival scene's aim display: the same fields and behaviour as the puzzle scene's.
class SAimController : public AimController {};

}  // namespace zd

#pragma once
#include "board/BubbleShooterBase.h"
#include "support/TestRuntime.h"

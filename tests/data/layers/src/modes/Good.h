#pragma once
#include "board/BubbleShooterBase.h"
#include "screens/GameUI.h"

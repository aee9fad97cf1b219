#pragma once
#include "screens/GameUI.h"
#include "shell/AudioManager.h"

#pragma once
#include "shell/AudioManager.h"
#include "screens/GameUI.h"

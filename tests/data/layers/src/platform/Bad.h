#pragma once
#include "platform/Log.h"
#include "shell/AudioManager.h"

#pragma once
#include "platform/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/AudioManager.h"

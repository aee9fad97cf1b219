#pragma once
#include "platform/Log.h"
#include "platform/sdl/SdlApp.h"

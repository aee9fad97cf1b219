#pragma once
#include "platform/Runtime.h"
#include "platform/sdl/SdlBackend.h"

#pragma once
#include <vector>

#include "grid/Index2D.h"
#include "platform/Log.h"

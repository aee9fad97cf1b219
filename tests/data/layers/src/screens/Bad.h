#pragma once
#include "content/GameContent.h"

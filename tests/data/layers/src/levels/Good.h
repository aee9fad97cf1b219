#pragma once
#include "board/LevelGrid.h"
#include "persistence/Prefs.h"

#pragma once
#include "grid/LevelGrid.h"
#include "persistence/Prefs.h"

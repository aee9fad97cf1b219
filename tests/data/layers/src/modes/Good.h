#pragma once
#include "board/PuzzleBoard.h"
#include "screens/GameUI.h"

#pragma once
#include "board/PuzzleBoard.h"
#include "support/TestRuntime.h"

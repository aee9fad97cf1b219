#pragma once
#include <string>

namespace zd {

// The values the survival save file holds. `GameData` keeps one loaded and one pending set of
// them; this is the form in which they travel to and from the file.
struct SurvivalSave {
    int bestScore = 0;
    // Greater than 0: there is a game that can be continued.
    int currentScore = 0;
    // "Y": the next survival start continues the saved board. Kept as any text, compared exactly.
    std::string flag = "N";
    int openedLevel = 0;
    // Every cell of the board, row by row, each bubble type followed by a comma; empty: no board.
    std::string bubbleType;

    bool operator==(const SurvivalSave&) const = default;
};

}  // namespace zd

#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "grid/LevelGrid.h"

namespace zd {

// How hard a level is, measured by playing it: the bot (AutoPlayer) plays games of the level on
// the game's own puzzle scene and rules, headless and undrawn, each game on its own runtime with
// its seed dealing the colours. The same seed plays the same game.
class LevelRating {
  public:
    struct Game {
        bool won = false;
        int shots = 0;
    };
    struct Figures {
        int games = 0;
        int wins = 0;
        double winRate = 0;      // wins / games
        double medianShots = 0;  // of the won games (0 without one)
        double p90Shots = 0;     // the 90th percentile, nearest rank, of the won games
        // The shots a win costs: the mean of the median and the 90th percentile, over the win
        // rate; infinite for a level never won.
        double difficulty = std::numeric_limits<double>::infinity();
        bool Won() const { return wins > 0; }
    };

    // A game that has not ended after this many shots is lost.
    static constexpr int kMaxShots = 200;
    // "Clearly easier": a difficulty below this share of an earlier level's.
    static constexpr double kOutOfOrderShare = 0.6;

    // One game of `grid` with seed `seed`; `exeDir` finds the game's resources.
    static Game Play(const LevelGrid& grid, uint32_t seed, const std::string& exeDir);

    // Games with seeds 1 to `games` of every level, spread over `workers` processes where the
    // platform has them (0: one per core), else played in turn. `progress` (optional) is told
    // of each level as its games are in.
    static std::vector<std::vector<Game>> PlayAll(const std::vector<LevelGrid>& levels, int games,
                                                  const std::string& exeDir, int workers = 0);

    static Figures Summarise(const std::vector<Game>& games);
    // For each level, the earlier level it is clearly easier than (the hardest such), or -1.
    // Levels never won neither count nor are counted.
    static std::vector<int> OutOfOrder(const std::vector<Figures>& levels);
};

}  // namespace zd

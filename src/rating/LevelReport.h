#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "levels/ColorMappings.h"
#include "rating/LevelRating.h"

namespace zd {

// The --level-report command: the bot plays every level of the files given (catalogue text or
// level pictures; none: the shipped catalogue) `games` times, seeds 1 to `games`, on every core,
// and prints a line per level (games, wins, win rate, median and 90th-percentile shots of a won
// game, difficulty), then the levels out of order and the levels never won. With `picture` it
// also draws the difficulty curve over the levels as a PNG. Returns 0, or 1 when a file could not
// be read, a level has a checker's problem, or the picture could not be written.
class LevelReport {
  public:
    struct Options {
        std::vector<std::string> files;
        int games = 20;
        std::string picture;  // empty: none
        int workers = 0;      // 0: one per core
    };

    static int RunCommand(const Options& options, std::ostream& out, const ColorMappingsPtr& table,
                          const std::string& exeDir = "");

    // The curve: a bar per level, its height the difficulty (a level never won the full height,
    // red), green for a level in order, orange for one out of order, a grey line every ten levels.
    static bool DrawPicture(const std::vector<LevelRating::Figures>& levels,
                            const std::vector<int>& outOfOrder, const std::string& file);
};

}  // namespace zd

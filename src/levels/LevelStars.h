#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace zd {

class Runtime;

// The stars of a won puzzle level: its shots against the level's par, the shots the game's bot
// needs in the middle of its wins (from the level report, in "<folder>/par" beside the
// catalogue, a number a line, line n for level n). At most par: three; up to half as many
// again: two; more: one. A level without a par gives three, as every win did before there were
// pars.
class LevelStars {
  public:
    static constexpr int kMax = 3;

    static int ForShots(int shots, int par);

    // The pars, level 1 first; a line that is not a whole number from 0 is logged and counts as
    // no par (0). Empty when the file is missing.
    static std::vector<int> ReadPars(std::string_view text);
    static std::vector<int> LoadPars(const Runtime& runtime, std::string_view folder);
};

}  // namespace zd

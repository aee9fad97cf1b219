#pragma once
#include <memory>
#include <vector>

#include "levels/ColorToBubbleType.h"

namespace zd {

// The colour table: entry k describes bubble type k. Colours and codes are pairwise different;
// where two entries share one, the earlier entry wins every lookup. Nothing changes the table
// while the game runs, so it is shared as a const object.
class ColorMappings {
  public:
    std::vector<ColorToBubbleType> mappings;
};

using ColorMappingsPtr = std::shared_ptr<const ColorMappings>;

}  // namespace zd

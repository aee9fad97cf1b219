#pragma once
#include <memory>
#include <vector>

#include "levels/ColorToBubbleType.h"

namespace zd {

// The colour table: entry k describes bubble type k.
class ColorMappings {
  public:
    std::vector<ColorToBubbleType> mappings;
};

using ColorMappingsPtr = std::shared_ptr<const ColorMappings>;

}  // namespace zd

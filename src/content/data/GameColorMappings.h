#pragma once

#include "levels/ColorMappings.h"

namespace zd {

// The game's colour table, built from the bubble palette: the six bubble colours in type order,
// with their catalogue codes, level-image colours and burst effects. One shared object per run.
ColorMappingsPtr GameColorMappings();

}  // namespace zd

#pragma once

#include "levels/ColorMappings.h"

namespace zd {

// The game's colour table: the six bubble colours in type order, with their catalogue codes,
// level-image colours and burst effects. One shared object for the whole run.
ColorMappingsPtr GameColorMappings();

}  // namespace zd

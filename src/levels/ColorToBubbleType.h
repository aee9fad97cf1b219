#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/ColorGradient.h"
#include "platform/Texture.h"

namespace zd {

// One entry of the colour table: how one bubble type looks in level images and the catalogue
// text, and the gradient and texture of its burst effect.
//
// For level images to come back as they were written, `color` must be an exact 8-bit colour
// (every channel a multiple of 1/255) and must not be transparent black, which stands for an
// empty cell. The gradient comes last so that tables written as {color, type, code, texture}
// keep compiling.
struct ColorToBubbleType {
    Color color;
    int bubbleType = 0;
    std::string sprite;                   // the type's code in the catalogue text, compared exactly
    TexturePtr texture;                   // the burst effect's particle texture
    ColorGradient bubbleBurstFXGradient;  // the burst effect's colour over its lifetime
};

}  // namespace zd

#pragma once
#include <string>

#include "platform/Color.h"
#include "platform/Texture.h"

namespace zd {

// One entry of the colour table: how one bubble type looks in level images and the catalogue
// text, and the texture of its burst effect.
struct ColorToBubbleType {
    Color color;
    int bubbleType = 0;
    std::string sprite;  // the type's code in the catalogue text
    TexturePtr texture;  // the burst effect's particle texture
};

}  // namespace zd

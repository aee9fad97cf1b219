#pragma once
#include "content/art/BubblePalette.h"
#include "platform/Color.h"

namespace zd {
class ArtCanvas;
}

namespace zd::art {

// Glossy bubbles, square, touching the canvas's edges.
struct BubbleLook {
    Color base;
    Color light;  // where the light falls
    Color dark;   // turned away from the light
    Color deep;   // the outline and the inner edge
    bool hasSymbol = false;
    BubbleSymbol symbol = BubbleSymbol::HEART;
};

// The shades of a bubble of colour `base`.
BubbleLook LookOf(Color base);
void DrawBubble(ArtCanvas& canvas, const BubbleLook& look);

}  // namespace zd::art

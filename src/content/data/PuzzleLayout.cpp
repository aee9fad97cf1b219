/*
 * Works out where a puzzle board's pieces go from the window size alone. The camera fit comes
 * first, because the scale and view edges follow from it, and the walls, ceiling, bubbles and
 * cannon are then placed from those edges. The conversions at the end read the finished values and
 * change nothing.
 */
#include "content/data/PuzzleLayout.h"

#include <cmath>

namespace zd {

float PuzzleLayout::FittedOrthographicSize(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return kDesignOrthographicSize;
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    const float visibleWidth = 2 * kDesignOrthographicSize * aspect;
    // A narrow window zooms out until the design width fits: at 500 x 1000 the design shows about
    // 5.69 units, so the size becomes 6.4 / (2 * 0.5) = 6.4.
    return kDesignWidth > visibleWidth ? kDesignWidth / (2 * aspect) : kDesignOrthographicSize;
}

PuzzleLayout PuzzleLayout::For(int screenWidth, int screenHeight) {
    PuzzleLayout l;
    // Both sizes must be positive, or the design pair is kept whole, never mixed with one given
    // side.
    if (screenWidth > 0 && screenHeight > 0) {
        l.screenWidth = screenWidth;
        l.screenHeight = screenHeight;
    }
    l.orthographicSize = FittedOrthographicSize(l.screenWidth, l.screenHeight);
    l.pixelsPerUnit = static_cast<float>(l.screenHeight) / (2 * l.orthographicSize);
    l.viewTop = l.orthographicSize;
    l.viewBottom = -l.orthographicSize;
    l.viewHalfWidth = static_cast<float>(l.screenWidth) / l.pixelsPerUnit / 2;

    const float w = kBubbleDiameter;
    l.rowHeight = w * std::sqrt(3.0f) / 2;  // rows packed as a honeycomb
    l.ceilingY = l.viewTop - kHudHeight - kCeilingThickness / 2;
    // The extra half column leaves room for the shifted rows: 9.5 * 0.64 / 2 = 3.04.
    const float innerHalfWidth = (kColumns + 0.5f) * w / 2;
    l.wallX = innerHalfWidth + kWallThickness / 2;
    l.wallHeight = l.viewTop - l.viewBottom;
    const float ceilingInner = l.ceilingY - kCeilingThickness / 2;
    l.firstBubblePosition = {-innerHalfWidth + w / 2, ceilingInner - w / 2};

    l.cannonPosition = {0, l.viewBottom + kCannonAboveBottom, 0};
    l.nextBubblePosition = {kNextBubbleX, l.cannonPosition.y - kQueueBelowCannon, 0};
    l.swapButtonCentre = {kNextBubbleX, l.nextBubblePosition.y + 0.82f};
    return l;
}

Vector2 PuzzleLayout::CellCentre(int i, int j) const {
    // Odd rows move right by 0.32, so cell (1, 8) is centred at x = 2.72 and its edge just meets
    // the wall at 3.04.
    const float shift = i % 2 ? kBubbleDiameter / 2 : 0;
    return {firstBubblePosition.x + static_cast<float>(j) * kBubbleDiameter + shift,
            firstBubblePosition.y - static_cast<float>(i) * rowHeight};
}

Vector2 PuzzleLayout::ToScreen(Vector2 world) const {
    return {static_cast<float>(screenWidth) / 2 + world.x * pixelsPerUnit,
            static_cast<float>(screenHeight) / 2 + world.y * pixelsPerUnit};
}

Vector2 PuzzleLayout::ToCanvasFromBottomCentre(Vector2 world) const {
    // The canvas fits the design's 576 x 1024 the way the camera fits its 6.4 x 11.4 units, so a
    // world unit is the same number of canvas units on every window.
    const float k = kCanvasUnitsPerWorldUnit;
    return {world.x * k, (world.y - viewBottom) * k};
}

}  // namespace zd

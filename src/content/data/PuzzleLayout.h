#pragma once
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace zd {

// Where the pieces of a puzzle board go on a window of a given size, in world units (y up, the
// camera at the origin). The design is 6.4 units across (the camera shows at least that much,
// see GameCamera): nine bubbles plus the half-bubble shift of every second row fit exactly
// between the two walls. The ceiling hangs under the heads-up display at the top of the view,
// the cannon and the shooter queue stand at its bottom; on a taller window the extra height
// goes between the board and the cannon, so there is more room to aim.
struct PuzzleLayout {
    static constexpr int kRows = 12;
    static constexpr int kColumns = 9;
    static constexpr float kDesignWidth = 6.4f;
    // Reference canvas units per world unit at the design camera (1024 / 90 units high).
    static constexpr float kCanvasUnitsPerWorldUnit = 90;
    static constexpr float kDesignOrthographicSize = 1024 / kCanvasUnitsPerWorldUnit / 2;
    static constexpr float kBubbleDiameter = 0.64f;
    static constexpr float kWallThickness = (kDesignWidth - (kColumns + 0.5f) * kBubbleDiameter) / 2;
    static constexpr float kCeilingThickness = kWallThickness;
    // The top band kept clear for the heads-up display (score, level, pause).
    static constexpr float kHudHeight = 1.0f;
    static constexpr float kCannonAboveBottom = 1.84f;  // the cannon's hub centre
    static constexpr float kQueueBelowCannon = 0.9f;
    static constexpr float kNextBubbleX = -2.25f;
    static constexpr float kQueueScale = 0.6f;  // the board's scale for the waiting bubbles

    int screenWidth = 576;
    int screenHeight = 1024;
    float orthographicSize = kDesignOrthographicSize;  // after the camera fit
    float pixelsPerUnit = 90;                          // window pixels per world unit
    float viewTop = 0, viewBottom = 0, viewHalfWidth = 0;
    float rowHeight = 0;
    float ceilingY = 0;  // centre of the ceiling bar
    float wallX = 0;     // centre of the right wall (the left one mirrors it)
    float wallHeight = 0;
    Vector2 firstBubblePosition;
    Vector3 cannonPosition;  // also where the loaded bubble waits
    Vector3 nextBubblePosition;
    Vector2 swapButtonCentre;

    // The layout for a window of this size (pixels); a size of 0 is taken as the design's.
    static PuzzleLayout For(int screenWidth, int screenHeight);
    // The orthographic size GameCamera ends with, starting from the design's.
    static float FittedOrthographicSize(int screenWidth, int screenHeight);

    // Centre of cell (i, j) while row 0 is not shifted, as the board places it.
    Vector2 CellCentre(int i, int j) const;
    // A world point in window pixels, origin bottom-left (the way touches come).
    Vector2 ToScreen(Vector2 world) const;
    // A world point in canvas units from the canvas's bottom-centre.
    Vector2 ToCanvasFromBottomCentre(Vector2 world) const;
};

}  // namespace zd

#pragma once

namespace zd {
class ArtCanvas;
}

namespace zd::art {

// The cannon, its stand and the aim marks, as the textures of ProceduralArt describe them.
void DrawCannon(ArtCanvas& canvas);
void DrawCannonBase(ArtCanvas& canvas);
void DrawAimArrow(ArtCanvas& canvas);
void DrawAimStar(ArtCanvas& canvas);
void DrawAimDot(ArtCanvas& canvas);
void DrawAimRing(ArtCanvas& canvas);

}  // namespace zd::art

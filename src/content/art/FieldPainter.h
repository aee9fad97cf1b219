#pragma once

namespace zd {
class ArtCanvas;
}

namespace zd::art {

// The play field: its backdrop, walls and ceiling, and the burst particle.
void DrawBackground(ArtCanvas& canvas);
void DrawWall(ArtCanvas& canvas);
void DrawCeiling(ArtCanvas& canvas);
void DrawBurstParticle(ArtCanvas& canvas);

}  // namespace zd::art

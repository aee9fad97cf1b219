#pragma once
#include "content/art/ArtGlyphs.h"

namespace zd {
class ArtCanvas;
}

namespace zd::art {

// The interface pieces: panels, buttons and icons, grey or white to be tinted.
void DrawPanel(ArtCanvas& canvas, float cornerPx);
void DrawButton(ArtCanvas& canvas);
void DrawCircleButton(ArtCanvas& canvas);
void DrawIcon(ArtCanvas& canvas, UiIcon icon);

}  // namespace zd::art

#pragma once
#include <cstdint>

#include "content/art/BubblePalette.h"
#include "platform/Vector2.h"

namespace zd {

// The interface icons, drawn as white glyphs to be tinted.
enum class UiIcon : uint8_t {
    PAUSE,
    PLAY,
    HOME,
    RESTART,
    NEXT,
    BACK,
    SHARE,
    STAR,
    SOUND_ON,
    SOUND_OFF,
    MUSIC_ON,
    MUSIC_OFF,
    LOCK,
    SETTINGS,
    SWAP,
    CLOSE,
    AIM_GUIDE_ON,  // a dotted path to a ring
    AIM_GUIDE_OFF,
};
inline constexpr int kUiIconCount = 18;

// The glyphs of the art as distance fields in a unit box: x and y from -1 to 1, y up, the
// glyph's optical centre at the origin.
class ArtGlyphs {
  public:
    static float Symbol(BubbleSymbol symbol, Vector2 p);
    // Brightness (about 0.8..1) across a bubble symbol: facets of the diamond, and a gentle
    // fall-off away from the light (top-left) on the others.
    static float SymbolShade(BubbleSymbol symbol, Vector2 p);
    static float Icon(UiIcon icon, Vector2 p);
};

}  // namespace zd

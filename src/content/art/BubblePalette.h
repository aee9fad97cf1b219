#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/Color.h"

namespace zd {

// The glyph drawn on a bubble, so that colours never have to be told apart by hue alone.
enum class BubbleSymbol : uint8_t { HEART, STAR, LEAF, DROP, DIAMOND, MOON };

// One bubble colour: everything the board, the level formats and the art need to know.
struct BubbleColor {
    std::string_view name;  // for logs and tools
    std::string_view code;  // the cell code in the level catalogue text (exact, case-sensitive)
    Color32 color32;        // exact 8-bit colour; the cell's pixel in level images (opaque)
    Color color;            // the same colour as floats (exact multiples of 1/255)
    Color burstStart;       // the burst effect's colour at the start of a particle's life
    Color burstEnd;         // ... and at its end (fully transparent)
    BubbleSymbol symbol;
};

namespace detail {
constexpr Color FloatColor(Color32 c) {
    return Color::FromBytes(c.r, c.g, c.b, c.a);
}
// The burst starts as a bright tint of the bubble and fades out in the bubble's colour.
constexpr BubbleColor MakeBubbleColor(std::string_view name, std::string_view code, Color32 c,
                                      BubbleSymbol symbol) {
    return {name,
            code,
            c,
            FloatColor(c),
            Color::Lerp(FloatColor(c), Color::White(), 0.45f),
            Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 0},
            symbol};
}
}  // namespace detail

// The six bubble colours, in bubble-type order (type k is All()[k]).
//
// Chosen to stay apart for the three kinds of dichromacy as well as for normal vision: under a
// full-strength simulation (Machado, Oliveira and Fernandes 2009) no two colours come closer
// than CIE76 delta-E 30. The spread in lightness does most of that work (yellow and cyan light,
// blue and purple dark, red and green in between), and every colour also carries its own
// symbol.
class BubblePalette {
  public:
    static constexpr int kCount = 6;

    static std::span<const BubbleColor, kCount> All() { return kColors; }
    // The colour of bubble type `type`; a type outside 0..kCount-1 is a logged error and gives
    // the grey of a game-over bubble.
    static const BubbleColor& Get(int type);
    // The bubble type whose catalogue code is `code`, or -1 (an empty cell).
    static int TypeOfCode(std::string_view code);

    // The colour of the bubbles left on the board when a game is lost.
    static constexpr Color32 kGameOverGrey{138, 143, 156, 255};

  private:
    static constexpr std::array<BubbleColor, kCount> kColors{{
        detail::MakeBubbleColor("Red", "R", {201, 37, 72, 255}, BubbleSymbol::HEART),
        detail::MakeBubbleColor("Yellow", "Y", {255, 229, 50, 255}, BubbleSymbol::STAR),
        detail::MakeBubbleColor("Green", "G", {147, 213, 100, 255}, BubbleSymbol::LEAF),
        detail::MakeBubbleColor("Blue", "B", {69, 94, 253, 255}, BubbleSymbol::DROP),
        detail::MakeBubbleColor("Purple", "P", {126, 15, 148, 255}, BubbleSymbol::DIAMOND),
        detail::MakeBubbleColor("Cyan", "C", {93, 250, 253, 255}, BubbleSymbol::MOON),
    }};
    static constexpr BubbleColor kGameOver =
        detail::MakeBubbleColor("Grey", "", kGameOverGrey, BubbleSymbol::DROP);
};

}  // namespace zd

#pragma once

namespace zd {

// A cell holds a bubble type: -1 is an empty cell, 0 .. N-1 a colour. Occupancy is a test for
// -1 exactly, while colour tests take every value of 0 or more as a bubble, so a stray negative
// value other than -1 is neither empty nor a bubble.
inline constexpr int kEmptyCell = -1;

constexpr bool IsEmptyCell(int type) {
    return type == kEmptyCell;
}

constexpr bool IsBubble(int type) {
    return type >= 0;
}

}  // namespace zd

#pragma once

namespace zd {

// A cell of the board: row i (0 = top) and column j (0 = left).
struct Index2D {
    int i = 0;
    int j = 0;
    constexpr bool operator==(const Index2D&) const = default;
};

}  // namespace zd

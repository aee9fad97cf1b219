#include "platform/WindowFit.h"

#include <algorithm>

namespace zd {

WindowFit WindowFit::First(int designWidth, int designHeight, int usableWidth, int usableHeight) {
    designWidth = std::max(designWidth, kSmallest);
    designHeight = std::max(designHeight, kSmallest);
    if (usableWidth <= 0 || usableHeight <= 0) return {designWidth, designHeight};  // unknown display
    const int roomWidth = std::max(usableWidth - kFrameAllowance / 4, kSmallest);
    const int roomHeight = std::max(usableHeight - kFrameAllowance, kSmallest);
    // The larger of the two shrinks decides, in 64-bit so no product overflows.
    const long long w = designWidth, h = designHeight;
    if (w * roomHeight <= h * roomWidth) {
        if (h <= roomHeight) return {designWidth, designHeight};
        return {static_cast<int>(std::max<long long>(w * roomHeight / h, kSmallest)), roomHeight};
    }
    if (w <= roomWidth) return {designWidth, designHeight};
    return {roomWidth, static_cast<int>(std::max<long long>(h * roomWidth / w, kSmallest))};
}

WindowFit WindowFit::Kept(int width, int height, int usableWidth, int usableHeight) {
    // Left on a larger screen than this one: made smaller in its own shape, as the first one.
    return First(width, height, usableWidth, usableHeight);
}

}  // namespace zd

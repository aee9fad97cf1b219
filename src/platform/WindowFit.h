#pragma once

namespace zd {

// The size of a desktop window in screen units, on a display whose usable area (the screen
// less its panels) is usableWidth x usableHeight.
struct WindowFit {
    int width = 0;
    int height = 0;

    // Room kept for the window's frame and title bar, which are not known before it opens.
    static constexpr int kFrameAllowance = 40;
    static constexpr int kSmallest = 16;

    // The first window: the design size, made smaller in its own proportions (a portrait
    // design stays portrait) until it fits the usable area with its frame.
    static WindowFit First(int designWidth, int designHeight, int usableWidth, int usableHeight);
    // A size the player left: as it was, but made smaller in its shape like the first one when
    // it does not fit (left on a larger screen than this one), and never below kSmallest.
    static WindowFit Kept(int width, int height, int usableWidth, int usableHeight);
};

}  // namespace zd

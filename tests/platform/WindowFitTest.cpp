#include "platform/WindowFit.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

TEST(WindowFitTest, TheFirstWindowKeepsTheDesignShapeWithinTheUsableArea) {
    struct Case {
        int usableW, usableH, w, h;
    } cases[] = {
        {1920, 1080, 576, 1024},  // fits as designed: 1024 + frame <= 1080
        {1366, 768, 409, 728},    // a laptop: portrait, 40 rows left for the frame
        {1366, 738, 392, 698},    // ... with a panel taking 30 rows
        {300, 2000, 290, 515},    // a narrow display: the width decides
        {0, 0, 576, 1024},        // no display known: the design size
        {10, 10, 16, 16},         // absurdly small: never below the smallest window
    };
    for (const Case& c : cases) {
        const WindowFit fit = WindowFit::First(576, 1024, c.usableW, c.usableH);
        EXPECT_EQ(fit.width, c.w) << c.usableW << " x " << c.usableH;
        EXPECT_EQ(fit.height, c.h) << c.usableW << " x " << c.usableH;
    }
}

TEST(WindowFitTest, AKeptSizeIsUsedAsLeftButNeverLargerThanTheScreen) {
    EXPECT_EQ(WindowFit::Kept(432, 700, 1366, 768).width, 432);
    EXPECT_EQ(WindowFit::Kept(432, 700, 1366, 768).height, 700);
    const WindowFit big = WindowFit::Kept(1080, 1900, 1366, 768);  // left on a larger monitor
    EXPECT_EQ(big.width, 413);                                     // still portrait
    EXPECT_EQ(big.height, 728);
    const WindowFit bad = WindowFit::Kept(-5, 0, 1366, 768);  // a wrong number in the preferences
    EXPECT_EQ(bad.width, WindowFit::kSmallest);
    EXPECT_EQ(bad.height, WindowFit::kSmallest);
}

}  // namespace
}  // namespace zd

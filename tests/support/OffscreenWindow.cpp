/*
 * Runs the SDL backend without a visible window, saves single frames as PNG files and counts
 * pixels in them. A scene harness must have been given the window's drawer, because Take requests
 * a capture from that backend and then steps the harness's runtime to fill it. The counting
 * functions share one scan around a world point and differ only in the test they apply to each
 * pixel.
 */
#include "support/OffscreenWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/LaunchOptions.h"
#include "platform/sdl/SdlBackend.h"

namespace zd::test {
namespace {
namespace fs = std::filesystem;

// An unset and an empty variable both lead to the default folder. Missing parent folders are
// created too.
fs::path OutputFolder() {
    const char* env = std::getenv("ZD_SCREENSHOT_DIR");
    fs::path folder = env && *env ? fs::path(env) : fs::path("screenshots");
    fs::create_directories(folder);
    return folder;
}

// Calls `pixel(x, y)` for every pixel of `image` within `radius` world units of `world`.
template <class Pixel>
int CountAround(const Image& image, const PuzzleLayout& layout, Vector2 world, float radius, Pixel pixel) {
    // The area scanned is a square: with a radius of 0.5 and 100 pixels per unit, r is 50, and a
    // centre at x = 200 covers columns 150 to 250. Positions outside the image are skipped, not
    // counted.
    const Vector2 c = layout.ToScreen(world);
    const float r = radius * layout.pixelsPerUnit;
    int n = 0;
    for (int y = static_cast<int>(c.y - r); y <= static_cast<int>(c.y + r); ++y)
        for (int x = static_cast<int>(c.x - r); x <= static_cast<int>(c.x + r); ++x)
            if (x >= 0 && y >= 0 && x < image.Width() && y < image.Height() && pixel(x, y)) ++n;
    return n;
}

}  // namespace

OffscreenWindow::OffscreenWindow(int width, int height) {
    LaunchOptions o;
    o.headless = true;
    o.width = width;
    o.height = height;
    opened = app.Open(o);
}

IBackend* OffscreenWindow::Drawer() {
    return &app.Backend();
}

Image OffscreenWindow::Take(TestRuntime& rt, const std::string& name) {
    // Both requests must come before the step, since the frame drawn by that step is the one
    // collected below.
    app.Backend().RequestRedraw();
    app.Backend().RequestCapture();
    rt.StepFrames(1);
    std::optional<Image> picture = app.Backend().TakeCapture();
    EXPECT_TRUE(picture) << name;
    // A missing capture is already recorded as a test failure; the 1 x 1 picture lets the caller
    // carry on without a special case.
    if (!picture) return Image(1, 1);
    std::vector<uint8_t> png = picture->EncodePng();
    std::ofstream(OutputFolder() / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return *picture;
}

// Alpha plays no part. For example, (10, 20, 30) and (20, 20, 0) are 10 + 0 + 30 = 40 apart.
int ColourDistance(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

int CountNear(const Image& image, const PuzzleLayout& layout, Vector2 world, float radius, Color32 colour,
              int tolerance) {
    return CountAround(image, layout, world, radius, [&](int x, int y) {
        return ColourDistance(image.GetPixel(x, y), colour) <= tolerance;
    });
}

// Coordinates are checked against `a` alone, so `b` must be at least as large. The limit is
// exclusive: a change of 20 in each channel sums to 60 and does not count.
int CountChanged(const Image& a, const Image& b, const PuzzleLayout& layout, Vector2 world, float radius) {
    return CountAround(a, layout, world, radius,
                       [&](int x, int y) { return ColourDistance(a.GetPixel(x, y), b.GetPixel(x, y)) > 60; });
}

}  // namespace zd::test

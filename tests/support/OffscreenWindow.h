#pragma once
#include <memory>
#include <string>

#include "content/data/PuzzleLayout.h"
#include "platform/Color.h"
#include "platform/IBackend.h"
#include "platform/Image.h"
#include "platform/Vector2.h"
#include "platform/sdl/SdlApp.h"
#include "support/TestRuntime.h"

namespace zd::test {

// A headless SDL window for the screenshot tests: a scene harness draws into it (Drawer), and
// Take keeps the next frame as a picture, written to $ZD_SCREENSHOT_DIR (default: "screenshots"
// in the working folder) to be looked at.
class OffscreenWindow {
  public:
    explicit OffscreenWindow(int width = 576, int height = 1024);

    IBackend* Drawer();
    // Steps `rt` one frame and answers its picture, written as `name`.png.
    Image Take(TestRuntime& rt, const std::string& name);

    SdlApp app;
    bool opened = false;
};

// A scene harness drawing into its own offscreen window. `make` builds the harness on the
// window's drawer; `scene` stays empty when the window could not be opened.
template <class Harness>
struct OffscreenScene {
    template <class Make>
    OffscreenScene(int width, int height, Make make) : window(width, height), opened(window.opened) {
        if (opened) scene = make(window.Drawer());
    }

    // The next frame's picture, written as `name`.png.
    Image Take(const std::string& name) { return window.Take(scene->rt, name); }

    OffscreenWindow window;
    bool opened = false;
    std::unique_ptr<Harness> scene;
};

// The sum of the channel differences.
int ColourDistance(Color32 a, Color32 b);
// Pixels within `radius` world units of `world` whose colour is within `tolerance` of `colour`.
int CountNear(const Image& image, const PuzzleLayout& layout, Vector2 world, float radius, Color32 colour,
              int tolerance);
// Pixels within `radius` world units of `world` that differ clearly between two pictures.
int CountChanged(const Image& a, const Image& b, const PuzzleLayout& layout, Vector2 world, float radius);

}  // namespace zd::test

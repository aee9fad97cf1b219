// Paints the page's icons (web app manifest, home screen) from the game's own bubble art:
// three bubbles of a group about to burst on the game's night-blue field.
//   zd-make-icons FOLDER   writes icon-192.png, icon-512.png and icon-maskable-512.png there
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "content/art/ArtCanvas.h"
#include "content/art/BubblePainter.h"
#include "content/art/BubblePalette.h"
#include "platform/Image.h"

namespace {
using zd::Color32;

constexpr Color32 kTop{44, 52, 120, 255};
constexpr Color32 kBottom{22, 24, 64, 255};

// `round`: the share of the side that the corners' radius takes (0 for a maskable icon, whose
// corners the phone cuts itself). `fill`: the share of the side the bubbles span.
zd::Image Paint(int size, float round, float fill) {
    zd::Image image(size, size);
    const float radius = round * size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Coverage of the rounded square, smoothed over one pixel.
            const float cx = std::clamp(x + 0.5f, radius, size - radius);
            const float cy = std::clamp(y + 0.5f, radius, size - radius);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            const float cover = radius > 0 ? std::clamp(radius - d + 0.5f, 0.0f, 1.0f) : 1.0f;
            const float t = static_cast<float>(y) / static_cast<float>(size - 1);
            auto mix = [&](uint8_t a, uint8_t b) {
                return static_cast<uint8_t>(std::lround(a + (b - a) * t));
            };
            image.SetPixel(x, y,
                           {mix(kTop.r, kBottom.r), mix(kTop.g, kBottom.g), mix(kTop.b, kBottom.b),
                            static_cast<uint8_t>(std::lround(255 * cover))});
        }
    // Three touching bubbles in a triangle, as on the honeycomb.
    const float d = fill * size / 2.0f;
    const float h = d * std::sqrt(3.0f) / 2.0f;
    const float cx = size / 2.0f, cy = size / 2.0f + (h / 2.0f) * 0.15f;
    struct Spot {
        float x, y;
        int type;
    };
    const Spot spots[] = {{cx - d / 2, cy + h / 2, 0}, {cx + d / 2, cy + h / 2, 3}, {cx, cy - h / 2, 1}};
    const int side = static_cast<int>(std::lround(d));
    for (const Spot& s : spots) {
        zd::ArtCanvas bubble(side, side);
        zd::art::DrawBubble(bubble, zd::art::LookOf(zd::BubblePalette::Get(s.type).color));
        const int x0 = static_cast<int>(std::lround(s.x - d / 2)),
                  y0 = static_cast<int>(std::lround(s.y - d / 2));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                // Rows bottom-up, as the game draws its textures on a y-up world.
                const zd::Color p = bubble.Get(x, side - 1 - y);  // premultiplied
                if (p.a <= 0) continue;
                const Color32 under = image.GetPixel(x0 + x, y0 + y);
                auto over = [&](float top, uint8_t below) {
                    return static_cast<uint8_t>(
                        std::lround(std::clamp(top * 255 + below * (1 - p.a), 0.0f, 255.0f)));
                };
                image.SetPixel(
                    x0 + x, y0 + y,
                    {over(p.r, under.r), over(p.g, under.g), over(p.b, under.b), over(p.a, under.a)});
            }
    }
    return image;
}

bool Write(const std::string& path, const zd::Image& image) {
    const std::vector<uint8_t> png = image.EncodePng();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return !png.empty() && static_cast<bool>(out);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = Write(folder + "/icon-192.png", Paint(192, 0.18f, 0.86f));
    ok = Write(folder + "/icon-512.png", Paint(512, 0.18f, 0.86f)) && ok;
    // A maskable icon keeps what matters inside the middle 80 %.
    ok = Write(folder + "/icon-maskable-512.png", Paint(512, 0, 0.68f)) && ok;
    if (!ok) std::fprintf(stderr, "%s: the icons could not be written to %s\n", argv[0], folder.c_str());
    return ok ? 0 : 1;
}

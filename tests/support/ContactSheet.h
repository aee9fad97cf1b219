#pragma once
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Texture.h"
#include "platform/Vector2.h"

namespace zd::test {

// A picture to lay textures out on for a person to look at: draws premultiplied textures
// scaled, rotated and tinted the way the renderer does (bilinear filtering, multiply tint,
// premultiplied "over"). Coordinates are pixels from the top-left, y down.
class ContactSheet {
  public:
    ContactSheet(int width, int height, Color background) : width(width), height(height) {
        pixels.resize(static_cast<size_t>(width) * height * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = background.r;
            pixels[i + 1] = background.g;
            pixels[i + 2] = background.b;
            pixels[i + 3] = 1;
        }
    }

    void FillRect(float x, float y, float w, float h, Color c) {
        for (int py = std::max(0, int(y)); py < std::min(height, int(y + h)); ++py)
            for (int px = std::max(0, int(x)); px < std::min(width, int(x + w)); ++px)
                Over(px, py, c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    }

    // Draws `texture` with its pivot (0..1 from the lower-left corner of the image) at (x, y),
    // w x h pixels, turned `degrees` counter-clockwise.
    void Draw(const Texture& texture, float x, float y, float w, float h, Vector2 pivot = {0.5f, 0.5f},
              float degrees = 0, Color tint = Color::White()) {
        const float a = degrees * 0.017453292f;
        const float c = std::cos(a), s = std::sin(a);
        // Corners in sheet pixels, to bound the loop.
        const float left = -pivot.x * w, right = (1 - pivot.x) * w;
        const float up = (1 - pivot.y) * h, down = -pivot.y * h;  // y up in the image's frame
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (float lx : {left, right})
            for (float ly : {up, down}) {
                const float sx = x + c * lx - s * ly, sy = y - (s * lx + c * ly);
                minX = std::min(minX, sx), maxX = std::max(maxX, sx);
                minY = std::min(minY, sy), maxY = std::max(maxY, sy);
            }
        const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
        for (int py = std::max(0, int(minY) - 1); py < std::min(height, int(maxY) + 2); ++py)
            for (int px = std::max(0, int(minX) - 1); px < std::min(width, int(maxX) + 2); ++px) {
                // Back into the image's frame (y up from the pivot), then to texels (y down).
                const float dx = px + 0.5f - x, dy = y - (py + 0.5f);
                const float lx = c * dx + s * dy, ly = -s * dx + c * dy;
                const float u = (lx - left) / w * tw, v = (up - ly) / h * th;
                if (u < -1 || v < -1 || u > tw + 1 || v > th + 1) continue;
                float t[4];
                Sample(texture, u - 0.5f, v - 0.5f, t);
                const float ta = t[3] * tint.a;
                if (ta <= 0) continue;
                Over(px, py, t[0] * tint.r * tint.a, t[1] * tint.g * tint.a, t[2] * tint.b * tint.a, ta);
            }
    }

    Image ToImage() const {
        Image image(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const float* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
                auto byte = [](float v) {
                    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
                };
                image.SetPixel(x, height - 1 - y, {byte(p[0]), byte(p[1]), byte(p[2]), 255});
            }
        return image;
    }

    bool WritePng(const std::string& path) const {
        const std::vector<uint8_t> png = ToImage().EncodePng();
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return out.good() && !png.empty();
    }

  private:
    void Over(int x, int y, float r, float g, float b, float a) {
        float* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = r + p[0] * (1 - a);
        p[1] = g + p[1] * (1 - a);
        p[2] = b + p[2] * (1 - a);
        p[3] = a + p[3] * (1 - a);
    }

    // Bilinear, premultiplied, transparent outside the texture.
    static void Sample(const Texture& t, float u, float v, float out[4]) {
        const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
        const float fx = u - x0, fy = v - y0;
        for (int k = 0; k < 4; ++k) out[k] = 0;
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const int tx = x0 + i, ty = y0 + j;
                if (tx < 0 || ty < 0 || tx >= t.Width() || ty >= t.Height()) continue;
                const float wgt = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
                const uint8_t* p = &t.Pixels()[(static_cast<size_t>(ty) * t.Width() + tx) * 4];
                for (int k = 0; k < 4; ++k) out[k] += wgt * p[k] / 255.0f;
            }
    }

    int width, height;
    std::vector<float> pixels;  // premultiplied, top-down
};

}  // namespace zd::test

#include "content/GameColorMappings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zd {
namespace {

struct BubbleColour {
    Color32 color;
    const char* code;
    Color32 burstStart;  // the burst's colour when it starts; it fades out from there
};

// Type order. The level catalogue is written in these codes, so a code never changes once
// levels use it.
constexpr BubbleColour kBubbleColours[] = {
    {{230, 57, 70, 255}, "R", {255, 170, 160, 255}},   // red
    {{40, 120, 230, 255}, "B", {160, 205, 255, 255}},  // blue
    {{70, 185, 60, 255}, "G", {180, 240, 150, 255}},   // green
    {{250, 200, 40, 255}, "Y", {255, 240, 160, 255}},  // yellow
    {{150, 75, 205, 255}, "P", {215, 175, 250, 255}},  // purple
    {{30, 200, 210, 255}, "C", {170, 245, 245, 255}},  // cyan
};

Color FromBytes(Color32 c) {
    return Color::FromBytes(c.r, c.g, c.b, c.a);
}

// A soft round dot in the bubble's colour, bright at the centre.
TexturePtr BurstTexture(const BubbleColour& bubble) {
    constexpr int SIZE = 16;
    auto texture = std::make_shared<Texture>(std::string("burst_") + bubble.code, SIZE, SIZE);
    std::vector<uint8_t> rgba(SIZE * SIZE * 4);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const float dx = (x + 0.5f) / SIZE * 2 - 1;
            const float dy = (y + 0.5f) / SIZE * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float alpha = std::clamp(1.0f - d, 0.0f, 1.0f);
            const float glow = alpha * alpha;  // whiter towards the middle
            uint8_t* p = &rgba[(y * SIZE + x) * 4];
            p[0] = static_cast<uint8_t>(bubble.color.r + (255 - bubble.color.r) * glow);
            p[1] = static_cast<uint8_t>(bubble.color.g + (255 - bubble.color.g) * glow);
            p[2] = static_cast<uint8_t>(bubble.color.b + (255 - bubble.color.b) * glow);
            p[3] = static_cast<uint8_t>(std::lround(alpha * 255));
        }
    }
    texture->SetPixels(std::move(rgba));
    return texture;
}

}  // namespace

ColorMappingsPtr GameColorMappings() {
    static const ColorMappingsPtr table = [] {
        auto t = std::make_shared<ColorMappings>();
        int type = 0;
        for (const BubbleColour& bubble : kBubbleColours) {
            ColorToBubbleType entry;
            entry.color = FromBytes(bubble.color);
            entry.bubbleType = type++;
            entry.sprite = bubble.code;
            entry.texture = BurstTexture(bubble);
            Color end = FromBytes(bubble.color);
            end.a = 0;
            entry.bubbleBurstFXGradient = ColorGradient::Between(FromBytes(bubble.burstStart), end);
            t->mappings.push_back(std::move(entry));
        }
        return t;
    }();
    return table;
}

}  // namespace zd

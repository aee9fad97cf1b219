#include "content/data/GameColorMappings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/art/BubblePalette.h"
#include "content/art/ProceduralArt.h"

namespace zd {
namespace {

constexpr int BURST_PARTICLE_PIXELS = 32;

// The art's white particle glow tinted with the burst's starting colour, so that a burst shows
// its bubble's colour even where nothing applies the gradient.
TexturePtr BurstTexture(const TexturePtr& white, const BubbleColor& bubble) {
    auto texture =
        std::make_shared<Texture>("burst-" + std::string(bubble.code), white->Width(), white->Height());
    std::vector<uint8_t> rgba = white->Pixels();
    const float tint[3] = {bubble.burstStart.r, bubble.burstStart.g, bubble.burstStart.b};
    // Multiplying by an opaque tint keeps premultiplied pixels premultiplied.
    for (size_t k = 0; k < rgba.size(); k += 4)
        for (int c = 0; c < 3; ++c) rgba[k + c] = static_cast<uint8_t>(rgba[k + c] * tint[c] + 0.5f);
    texture->SetPixels(std::move(rgba));
    texture->premultipliedAlpha = white->premultipliedAlpha;
    texture->smooth = white->smooth;
    return texture;
}

}  // namespace

ColorMappingsPtr GameColorMappings() {
    static const ColorMappingsPtr table = [] {
        auto t = std::make_shared<ColorMappings>();
        ProceduralArt art;
        const TexturePtr white = art.BurstParticle(BURST_PARTICLE_PIXELS);
        int type = 0;
        for (const BubbleColor& bubble : BubblePalette::All()) {
            ColorToBubbleType entry;
            entry.color = bubble.color;
            entry.bubbleType = type++;
            entry.sprite = std::string(bubble.code);
            entry.texture = BurstTexture(white, bubble);
            entry.bubbleBurstFXGradient = ColorGradient::Between(bubble.burstStart, bubble.burstEnd);
            t->mappings.push_back(std::move(entry));
        }
        return t;
    }();
    return table;
}

}  // namespace zd

// A window resized on the desktop: once its size has settled, the art on screen is painted
// again at the new pixel size, in the same textures, so the live scene stays crisp.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "board/PuzzleBoard.h"
#include "content/data/PuzzleLayout.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "support/PuzzleSceneHarness.h"

namespace zd {
namespace {

struct Drawn {
    const Texture* texture;
    int width, layoutWidth;
};

// Every procedural texture a live sprite or image of the scene draws.
std::vector<Drawn> PaintedTextures(Runtime& rt) {
    std::vector<Drawn> out;
    std::set<const Texture*> seen;
    auto add = [&](const SpritePtr& sprite) {
        if (!sprite || !sprite->texture || !sprite->texture->HasPainter()) return;
        if (seen.insert(sprite->texture.get()).second)
            out.push_back({sprite->texture.get(), sprite->texture->Width(), sprite->texture->LayoutWidth()});
    };
    for (SpriteRenderer* r : rt.FindObjectsOfType<SpriteRenderer>(true)) add(r->sprite);
    for (UiImage* image : rt.FindObjectsOfType<UiImage>(true)) add(image->sprite);
    return out;
}

TEST(ResizedWindowArtTest, ALevelsArtIsPaintedAgainAtTheSettledSize) {
    test::PuzzleSceneHarness s(576, 1024);
    ASSERT_TRUE(s.WaitUntilReady());
    const std::vector<Drawn> before = PaintedTextures(s.rt);
    ASSERT_GT(before.size(), 10u);
    const Texture* bubble = s.board->bubbleSprites[0]->texture.get();
    const int bubbleBefore = bubble->Width();
    const uint64_t versionBefore = bubble->Version();

    // Dragged to twice the size: nothing is painted until the size has settled.
    s.rt.screenWidth = 1152;
    s.rt.screenHeight = 2048;
    s.StepFrames(3);
    EXPECT_EQ(bubble->Width(), bubbleBefore);
    s.rt.screenSizeSettled.Raise(1152, 2048);
    s.StepFrames(2);

    // The same textures, every one at twice its pixels, still measured in its old size.
    for (const Drawn& d : before) {
        SCOPED_TRACE(d.texture->name);
        EXPECT_EQ(d.texture->Width(), 2 * d.width);
        EXPECT_EQ(d.texture->LayoutWidth(), d.layoutWidth);
    }
    EXPECT_NE(bubble->Version(), versionBefore) << "the renderer uploads it again";
    const float ppu = PuzzleLayout::For(1152, 2048).pixelsPerUnit;
    EXPECT_NEAR(bubble->Width(), PuzzleLayout::kBubbleDiameter * ppu, 1.0f) << "as a fresh request gives";

    // The board plays on with them: a shot lands, and a new bubble's sprite is the remade one.
    ASSERT_TRUE(s.FireAt(s.layout.CellCentre(6, 4)));
    EXPECT_EQ(s.board->bubbleSprites[0]->texture.get(), bubble);

    // A window resized to a shape and size of its own: the art follows its scale.
    s.rt.screenWidth = 700;
    s.rt.screenHeight = 1000;
    s.rt.screenSizeSettled.Raise(700, 1000);
    s.StepFrames(1);
    const float k = PuzzleLayout::For(700, 1000).pixelsPerUnit / PuzzleLayout::For(576, 1024).pixelsPerUnit;
    EXPECT_EQ(bubble->Width(), static_cast<int>(std::lround(bubbleBefore * k)));
    const float ui = Canvas::ScaleFactor(700, 1000) / Canvas::ScaleFactor(576, 1024);
    for (UiImage* image : s.rt.FindObjectsOfType<UiImage>(true)) {
        const SpritePtr& sprite = image->sprite;
        if (!sprite || !sprite->texture || !sprite->texture->HasPainter() || sprite->texture.get() == bubble)
            continue;
        SCOPED_TRACE(sprite->texture->name);
        EXPECT_NEAR(sprite->texture->Width(), sprite->texture->LayoutWidth() * ui, 1.0f);
    }
}

}  // namespace
}  // namespace zd

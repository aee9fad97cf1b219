/*
 * Checks how a UI image turns into textured quads, and the pixels of the rounded-rectangle
 * texture. The image tests put a panel on the fixture's canvas, set its fields, then rebuild the
 * draw list and compare each quad's place in the window and its source rectangle in the texture.
 * Panels are placed with y up from the bottom, while quads come out with y down in a window 1024
 * high.
 */
#include "platform/ui/UiImage.h"

#include <gtest/gtest.h>

#include "platform/DrawList.h"
#include "platform/ui/RoundedRectSprite.h"
#include "support/UiFixture.h"

namespace zd {
namespace {

class UiImageTest : public test::UiFixture {
  protected:
    // Builds a fresh list on every call, so a change made to a component shows only in quads
    // fetched after it. Commands of other kinds are dropped, and the draw order is kept.
    std::vector<DrawQuad> Quads() {
        DrawList list;
        rt.BuildDrawList(list);
        std::vector<DrawQuad> out;
        for (const DrawCommand& c : list)
            if (c.kind == DrawCommand::Kind::QUAD) out.push_back(c.quad);
        return out;
    }
    // Takes corner 0 as the top-left and corner 2 as the one opposite, which holds only for quads
    // that are not rotated.
    static Rect Bounds(const DrawQuad& q) {
        return {q.corners[0].x, q.corners[0].y, q.corners[2].x - q.corners[0].x,
                q.corners[2].y - q.corners[0].y};
    }
};

TEST_F(UiImageTest, ASlicedRoundedRectKeepsItsCornersAndStretchesItsMiddle) {
    UiImage* panel = Panel("Panel", nullptr, {100, 100, 200, 100});
    panel->SetRoundedRect(12);
    panel->color = Color(0.2f, 0.4f, 0.8f);
    std::vector<DrawQuad> q = Quads();
    ASSERT_EQ(q.size(), 9u);
    const float k = static_cast<float>(RoundedRectSprite::kRadius);
    // Bottom row first; window y runs down, so the bottom-left corner is lowest on screen.
    EXPECT_EQ(Bounds(q[0]), (Rect{100, 912, 12, 12}));
    EXPECT_EQ(q[0].source, (Rect{0, k + 2, k, k}));
    // 200 - 2 * 12 = 176 wide and 100 - 2 * 12 = 76 high; the top edge is 1024 - 200 + 12 = 836.
    EXPECT_EQ(Bounds(q[4]), (Rect{112, 836, 176, 76}));  // the middle
    EXPECT_EQ(q[4].source, (Rect{k, k, 2, 2}));
    EXPECT_EQ(Bounds(q[8]), (Rect{288, 824, 12, 12}));  // top-right
    EXPECT_EQ(q[8].source, (Rect{k + 2, 0, k, k}));
    for (const DrawQuad& d : q) EXPECT_EQ(d.color, Color(0.2f, 0.4f, 0.8f));

    // Smaller than its corners: they shrink together and the middle goes.
    panel->GetComponent<RectTransform>()->sizeDelta = {10, 10};
    q = Quads();
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(Bounds(q[0]), (Rect{100, 919, 5, 5}));
}

TEST_F(UiImageTest, PreserveAspectFitsTheSpriteCentred) {
    auto texture = std::make_shared<Texture>("Wide", 200, 100);
    UiImage* image = Panel("Logo", nullptr, {0, 0, 100, 100});
    image->sprite = Sprite::Create("Wide", texture, 100);
    std::vector<DrawQuad> q = Quads();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(Bounds(q[0]), (Rect{0, 924, 100, 100}));
    EXPECT_EQ(q[0].source, (Rect{0, 0, 200, 100}));
    image->preserveAspect = true;
    // The 2:1 sprite fills the width of 100 and needs a height of 50, so 25 stays free above and
    // below: 924 + 25 = 949.
    EXPECT_EQ(Bounds(Quads()[0]), (Rect{0, 949, 100, 50}));
}

TEST_F(UiImageTest, AnEnvelopedImageCoversItsRectangleWithTheMiddleOfTheSpriteUnstretched) {
    // The larger of the two scales wins and the overflow is cropped evenly. For 1200 x 900 that is
    // 1200 / 144 = 8.33, so 900 / 8.33 = 108 rows show, starting at (256 - 108) / 2 = 74.
    struct Case {
        Rect rect;
        Rect source;  // of a 144 x 256 sprite
    } cases[] = {
        {{0, 0, 576, 1024}, {0, 0, 144, 256}},   // the sprite's own shape: all of it
        {{0, 0, 1200, 900}, {0, 74, 144, 108}},  // landscape: a band across the middle
        {{0, 0, 100, 400}, {40, 0, 64, 256}},    // narrower: the middle columns
    };
    auto texture = std::make_shared<Texture>("Tall", 144, 256);
    UiImage* image = Panel("Backdrop", nullptr, {0, 0, 10, 10});
    image->sprite = Sprite::Create("Tall", texture, 100);
    image->envelope = true;
    for (const Case& c : cases) {
        auto* t = image->GetComponent<RectTransform>();
        t->sizeDelta = {c.rect.width, c.rect.height};
        std::vector<DrawQuad> q = Quads();
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(Bounds(q[0]).width, c.rect.width);
        EXPECT_EQ(Bounds(q[0]).height, c.rect.height);
        EXPECT_EQ(q[0].source, c.source) << c.rect.width << " x " << c.rect.height;
    }
}

TEST(RoundedRectSpriteTest, CornersAreCutSmoothlyAndTheRestIsSolid) {
    const int r = 8;
    TexturePtr t = RoundedRectSprite::MakeTexture(r);
    ASSERT_EQ(t->Width(), 2 * r + 2);
    // Four bytes per pixel, row after row, with alpha last.
    auto alpha = [&](int x, int y) { return t->Pixels()[static_cast<size_t>((y * t->Width() + x) * 4 + 3)]; };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(t->Width() - 1, t->Height() - 1), 0);
    EXPECT_EQ(alpha(0, r), 255);  // straight edge
    EXPECT_EQ(alpha(r, r), 255);  // inside
    // The pixel's centre lies about 7.8 from the arc's centre at (8, 8), so the edge of radius 8
    // crosses it.
    int diagonal = alpha(2, 2);   // on the rounding: partly covered
    EXPECT_GT(diagonal, 0);
    EXPECT_LT(diagonal, 255);
    EXPECT_EQ(RoundedRectSprite::Get(r), RoundedRectSprite::Get(r));  // shared
}

}  // namespace
}  // namespace zd

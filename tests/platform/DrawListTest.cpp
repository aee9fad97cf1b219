#include "platform/DrawList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zd {
namespace {

// A frame that reuses a command slot for another kind of command compares equal to the same
// frame built fresh, so an unchanged picture is not drawn again, and it no longer holds the
// texture the slot once drew.
TEST(DrawListTest, AReusedSlotComparesByWhatItNowHolds) {
    auto picture = std::make_shared<Texture>("picture", 2, 2);
    DrawQuad quad;
    quad.texture = picture;
    quad.corners = {Vector2{1, 2}, {3, 2}, {3, 4}, {1, 4}};
    DrawText text;
    text.text = "12";

    DrawList reused;
    reused.AddQuad(quad);
    reused.AddQuad(quad);
    reused.Clear();
    reused.AddText(text);
    reused.PushClip({0, 0, 5, 5});
    reused.PopClip();

    DrawList fresh;
    fresh.AddText(text);
    fresh.PushClip({0, 0, 5, 5});
    fresh.PopClip();

    EXPECT_TRUE(reused.SameAs(fresh));
    EXPECT_TRUE(fresh.SameAs(reused));
    quad.texture.reset();
    EXPECT_EQ(picture.use_count(), 1);

    text.text = "13";
    fresh.Clear();
    fresh.AddText(text);
    fresh.PushClip({0, 0, 5, 5});
    fresh.PopClip();
    EXPECT_FALSE(reused.SameAs(fresh));
}

// Matching two frames in order leaves only what changed: a sprite removed from the middle
// does not unmatch the ones after it, a moved one is gone and come, a sprite under a clip that
// moved counts as changed, and a picture drawn anew (same texture, new version) too.
TEST(DrawListTest, DiffLeavesOnlyWhatChanged) {
    auto picture = std::make_shared<Texture>("picture", 2, 2);
    auto at = [&](float x) {
        DrawQuad q;
        q.texture = picture;
        q.corners = {Vector2{x, 0}, {x + 2, 0}, {x + 2, 2}, {x, 2}};
        return q;
    };
    DrawList before, now;
    for (int i = 0; i < 40; ++i) before.AddQuad(at(static_cast<float>(i)));
    before.PushClip({0, 0, 10, 10});
    before.AddQuad(at(100));
    before.PopClip();
    for (int i = 0; i < 40; ++i)
        if (i != 5) now.AddQuad(at(i == 30 ? 300.0f : static_cast<float>(i)));
    now.PushClip({1, 0, 10, 10});
    now.AddQuad(at(100));
    now.PopClip();

    std::vector<uint32_t> gone, came;
    DrawList::Diff(before, now, gone, came);
    EXPECT_EQ(gone, (std::vector<uint32_t>{5, 30, 41}));
    EXPECT_EQ(came, (std::vector<uint32_t>{29, 40}));

    DrawList::Diff(now, now, gone, came);
    EXPECT_TRUE(gone.empty() && came.empty());

    picture->SetPixels(std::vector<uint8_t>(16, 255));
    DrawList redrawn;
    redrawn.AddQuad(at(0));
    DrawList::Diff(before, redrawn, gone, came);
    EXPECT_EQ(came, std::vector<uint32_t>{0});
}

}  // namespace
}  // namespace zd

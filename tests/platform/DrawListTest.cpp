#include "platform/DrawList.h"

#include <gtest/gtest.h>

#include <memory>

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

}  // namespace
}  // namespace zd

#include "content/art/BubblePalette.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Log.h"
#include "support/ColorVision.h"

namespace zd {
namespace {

TEST(BubblePaletteTest, ColoursAndCodesSuitTheLevelFormats) {
    std::set<std::string> codes;
    std::set<uint32_t> pixels;
    for (const BubbleColor& c : BubblePalette::All()) {
        SCOPED_TRACE(std::string(c.name));
        // Codes are compared exactly in the catalogue text, so short printable ASCII without
        // the comma and spaces the format strips or cuts at.
        ASSERT_FALSE(c.code.empty());
        EXPECT_LE(c.code.size(), 2u);
        for (char ch : c.code) EXPECT_TRUE(ch > ' ' && ch < 127 && ch != ',') << ch;
        codes.insert(std::string(c.code));
        // Level images hold 8 bits a channel: the float colour must be the bytes exactly, and
        // never the transparent black of an empty cell.
        EXPECT_EQ(c.color32.a, 255);
        EXPECT_EQ(c.color, Color::FromBytes(c.color32.r, c.color32.g, c.color32.b, c.color32.a));
        EXPECT_EQ(std::lround(c.color.g * 255), c.color32.g);
        pixels.insert(uint32_t(c.color32.r) << 16 | uint32_t(c.color32.g) << 8 | c.color32.b);
        // The burst fades out.
        EXPECT_EQ(c.burstEnd.a, 0);
        EXPECT_GT(c.burstStart.a, 0.9f);
    }
    EXPECT_EQ(codes.size(), size_t(BubblePalette::kCount));
    EXPECT_EQ(pixels.size(), size_t(BubblePalette::kCount));
    std::set<BubbleSymbol> symbols;
    for (const BubbleColor& c : BubblePalette::All()) symbols.insert(c.symbol);
    EXPECT_EQ(symbols.size(), size_t(BubblePalette::kCount));
}

TEST(BubblePaletteTest, CodesLeadBackToTheirTypes) {
    for (int type = 0; type < BubblePalette::kCount; ++type)
        EXPECT_EQ(BubblePalette::TypeOfCode(BubblePalette::Get(type).code), type);
    for (const char* other : {"", "r", " R", "RR", "X"})
        EXPECT_EQ(BubblePalette::TypeOfCode(other), -1) << other;
    Log::Capture log;
    EXPECT_EQ(BubblePalette::Get(BubblePalette::kCount).color32, BubblePalette::kGameOverGrey);
    EXPECT_EQ(BubblePalette::Get(-1).color32, BubblePalette::kGameOverGrey);
    EXPECT_EQ(log.Errors().size(), 2u);
}

// CIE76 delta-E of about 2.3 is the smallest difference one can notice, and about 10 makes two
// colours plainly different side by side. Bubbles are small, shaded, moving and seen at a
// glance, so we ask for twice that between every pair, for each kind of colour vision. The
// symbols are the second safeguard, not the first.
TEST(BubblePaletteTest, ColoursStayApartForColourBlindPlayers) {
    const float kMinDeltaE = 20;
    for (test::Vision vision : test::kVisions) {
        SCOPED_TRACE(test::VisionName(vision));
        float nearest = 1e9f;
        std::string pair;
        for (int a = 0; a < BubblePalette::kCount; ++a)
            for (int b = a + 1; b < BubblePalette::kCount; ++b) {
                const float d =
                    test::DeltaE76(test::ToLab(test::Simulate(BubblePalette::Get(a).color, vision)),
                                   test::ToLab(test::Simulate(BubblePalette::Get(b).color, vision)));
                if (d < nearest) {
                    nearest = d;
                    pair = std::string(BubblePalette::Get(a).name) + "/" +
                           std::string(BubblePalette::Get(b).name);
                }
            }
        EXPECT_GE(nearest, kMinDeltaE) << "closest pair " << pair;
    }
}

// The check above would pass with any palette if the simulation were the identity: make sure
// it does confuse the classic pairs.
TEST(BubblePaletteTest, SimulationConfusesWhatDichromatsConfuse) {
    const Color red{0.8f, 0.2f, 0.1f}, green{0.45f, 0.45f, 0.1f};
    const Color blue{0.25f, 0.35f, 1.0f}, violet{0.45f, 0.3f, 1.0f};
    auto apart = [](Color x, Color y, test::Vision v) {
        return test::DeltaE76(test::ToLab(test::Simulate(x, v)), test::ToLab(test::Simulate(y, v)));
    };
    EXPECT_LT(apart(red, green, test::Vision::DEUTERANOPIA), apart(red, green, test::Vision::NORMAL) / 4);
    EXPECT_LT(apart(blue, violet, test::Vision::PROTANOPIA), apart(blue, violet, test::Vision::NORMAL) / 4);
    const test::Lab white = test::ToLab({1, 1, 1});
    EXPECT_NEAR(white.l, 100, 0.01f);
    EXPECT_NEAR(white.a, 0, 0.01f);
    // Greys look the same to everyone.
    const Color grey{0.5f, 0.5f, 0.5f};
    for (test::Vision v : test::kVisions)
        EXPECT_LT(test::DeltaE76(test::ToLab(grey), test::ToLab(test::Simulate(grey, v))), 0.5f)
            << test::VisionName(v);
}

}  // namespace
}  // namespace zd

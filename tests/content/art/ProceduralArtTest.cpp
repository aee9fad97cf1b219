/*
 * Checks the pixels, caching, sprite geometry and error handling of ProceduralArt by requesting
 * textures and reading their bytes back. A shared table of pieces pairs a drawing call with the
 * size expected of it, and the size and determinism tests both walk that table. The other tests
 * ask for particular pieces and measure what was drawn: roundness, symbols, whiteness or smooth
 * lights. The tests build their own ProceduralArt, so no cache carries over from one to another.
 * The last part paints a contact sheet of the art for people to look at, and runs only when an
 * environment variable names an output path.
 */
#include "content/art/ProceduralArt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "content/art/BubblePalette.h"
#include "platform/Log.h"
#include "support/ColorVision.h"
#include "support/ContactSheet.h"

namespace zd {
namespace {

struct Rgba {
    int r, g, b, a;
};
// Pixels are stored row by row, four bytes each in the order r, g, b, a. In a texture 40 wide,
// pixel (3, 2) starts at byte (2 * 40 + 3) * 4 = 332. Nothing checks x and y against the size, so
// callers must stay inside the texture.
Rgba PixelAt(const Texture& t, int x, int y) {
    const uint8_t* p = &t.Pixels()[(static_cast<size_t>(y) * t.Width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Every texture the art makes, at a few sizes, by name.
struct Piece {
    std::string name;
    // The ProceduralArt is a parameter, not captured, so the same request can be made of two
    // separate instances and their bytes compared.
    std::function<TexturePtr(ProceduralArt&)> make;
    // The size the finished texture must have, written out by hand rather than taken from the art.
    int width, height;
};
// A new kind of piece belongs in this list: that is what puts it through the size, premultiplied
// alpha and determinism tests.
std::vector<Piece> AllPieces() {
    std::vector<Piece> pieces;
    // Both an even and an odd size: the centre of a 40-pixel bubble falls between two pixels, that
    // of a 41-pixel one in the middle of pixel 20. The lambda below copies type and size, because
    // it is called long after these loops have ended.
    for (int size : {40, 41, 170})
        for (int type = 0; type < BubblePalette::kCount; ++type)
            pieces.push_back({"bubble " + std::to_string(type) + " @" + std::to_string(size),
                              [=](ProceduralArt& a) { return a.Bubble(type, size); }, size, size});
    pieces.push_back({"game over", [](ProceduralArt& a) { return a.GameOverBubble(48); }, 48, 48});
    pieces.push_back({"countdown", [](ProceduralArt& a) { return a.CountdownBubble(21); }, 21, 21});
    pieces.push_back({"cannon", [](ProceduralArt& a) { return a.Cannon(90); }, 90, 135});
    // The base is half as high as it is wide, and 145 / 2 = 72.5 must round up to 73.
    pieces.push_back({"cannon base", [](ProceduralArt& a) { return a.CannonBase(145); }, 145, 73});
    pieces.push_back({"aim arrow", [](ProceduralArt& a) { return a.AimArrow(30); }, 30, 120});
    pieces.push_back({"aim star", [](ProceduralArt& a) { return a.AimStar(45); }, 45, 45});
    pieces.push_back({"background", [](ProceduralArt& a) { return a.Background(144, 256); }, 144, 256});
    pieces.push_back({"wall", [](ProceduralArt& a) { return a.Wall(11, 900); }, 11, 900});
    pieces.push_back({"ceiling", [](ProceduralArt& a) { return a.Ceiling(576, 11); }, 576, 11});
    pieces.push_back({"particle", [](ProceduralArt& a) { return a.BurstParticle(32); }, 32, 32});
    pieces.push_back({"panel", [](ProceduralArt& a) { return a.Panel(300, 200, 40); }, 300, 200});
    pieces.push_back({"button", [](ProceduralArt& a) { return a.Button(220, 80); }, 220, 80});
    pieces.push_back({"circle button", [](ProceduralArt& a) { return a.CircleButton(96); }, 96, 96});
    for (int i = 0; i < kUiIconCount; ++i)
        pieces.push_back({"icon " + std::to_string(i),
                          [=](ProceduralArt& a) { return a.Icon(static_cast<UiIcon>(i), 64); }, 64, 64});
    return pieces;
}

// Asks one ProceduralArt for each piece in the table, then scans all its pixels, counting faults
// so that a bad piece gives one failure instead of thousands. A null texture ends the whole test,
// since nothing after it could be read.
TEST(ProceduralArtTest, EveryPieceHasItsSizeAndIsValidPremultipliedArt) {
    ProceduralArt art;
    for (const Piece& piece : AllPieces()) {
        SCOPED_TRACE(piece.name);
        TexturePtr t = piece.make(art);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->Width(), piece.width);
        EXPECT_EQ(t->Height(), piece.height);
        EXPECT_TRUE(t->premultipliedAlpha);
        EXPECT_TRUE(t->smooth);
        int visible = 0, overbright = 0;
        for (int y = 0; y < t->Height(); ++y)
            for (int x = 0; x < t->Width(); ++x) {
                Rgba p = PixelAt(*t, x, y);
                // With premultiplied alpha the colour is already scaled by coverage, so no channel
                // may exceed alpha. Half-covered white is about (128, 128, 128, 128); (255, 255,
                // 255, 128) would be counted here.
                if (p.r > p.a || p.g > p.a || p.b > p.a) ++overbright;
                if (p.a > 0) ++visible;
            }
        EXPECT_EQ(overbright, 0) << "colour above alpha brightens edges when filtered";
        // More than a twentieth of the area must be touched: for a 40 x 40 bubble, over 80 of its
        // 1600 pixels.
        EXPECT_GT(visible, t->Width() * t->Height() / 20) << "almost nothing drawn";
    }
}

// The background's lights are soft all round at a large window's size: a light cut short by a
// square shows as a straight crease, a step between two pixels much sharper than the steps
// beside it along the same line.
TEST(ProceduralArtTest, TheBackgroundsLightsHaveNoHardEdgesAtLargeSizes) {
    ProceduralArt art;
    for (auto [w, h] : {std::pair{1200, 900}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        TexturePtr t = art.Background(w, h);
        // Brightness as the plain sum of the three channels, from 0 to 765. One level of banding
        // in all three channels at once moves it by 3, which stays under the threshold of 5 used
        // below.
        auto level = [&](int x, int y) {
            const Rgba p = PixelAt(*t, x, y);
            return p.r + p.g + p.b;
        };
        // A step across x (between x - 1 and x) on row y that stands out from its neighbours
        // (a single level in each channel is the gradient's own banding).
        auto stepAcross = [&](int x, int y) {
            const int step = std::abs(level(x, y) - level(x - 1, y));
            // Levels 100, 101, 109, 110 give a step of 8 between neighbours of 1, and 8 > 2 * 1
            // marks it. A steep but even slope of 8, 8, 8 is not marked, since 8 is not above 16.
            // The test reads from x - 2 to x + 1.
            return step >= 5 && step > 2 * std::max(std::abs(level(x - 1, y) - level(x - 2, y)),
                                                    std::abs(level(x + 1, y) - level(x, y)));
        };
        // The same measure turned by a quarter: it compares rows y - 1 and y, and reads from y - 2
        // to y + 1.
        auto stepDown = [&](int x, int y) {
            const int step = std::abs(level(x, y) - level(x, y - 1));
            return step >= 5 && step > 2 * std::max(std::abs(level(x, y - 1) - level(x, y - 2)),
                                                    std::abs(level(x, y + 1) - level(x, y)));
        };
        // Creases run straight: the same step on five rows (or columns) in a row.
        int creases = 0;
        // The lookups below reach at most two pixels from (x, y) in either direction, so a margin
        // of four keeps them inside the texture. Widening the run or the steps needs this margin
        // checked again.
        for (int y = 4; y < h - 4; ++y)
            for (int x = 4; x < w - 4; ++x) {
                bool vertical = true, horizontal = true;
                for (int k = -2; k <= 2; ++k) {
                    // Both flags start true and fall at the first of the five places without a
                    // step. Once one has fallen, && skips its remaining lookups, which matters
                    // over millions of pixels.
                    vertical = vertical && stepAcross(x, y + k);
                    horizontal = horizontal && stepDown(x + k, y);
                }
                // Counts centres of runs, not creases: a straight edge 100 pixels long adds 96, as
                // its two end pixels on each side lack a full run. A pixel where both directions
                // hold adds two.
                creases += vertical + horizontal;
            }
        EXPECT_LE(creases, 4) << "lights cut by squares make thousands";
    }
}

// Compares the alpha of each pixel with its distance from the bubble's centre, for the coloured,
// grey and countdown bubbles alike. Between the two limits lies a narrow ring where the edge may
// be partly covered.
TEST(ProceduralArtTest, BubblesAreRoundOpaqueDiscsClearOutside) {
    ProceduralArt art;
    for (int size : {16, 40, 41, 170}) {
        std::vector<TexturePtr> bubbles{art.GameOverBubble(size), art.CountdownBubble(size)};
        for (int type = 0; type < BubblePalette::kCount; ++type) bubbles.push_back(art.Bubble(type, size));
        for (const TexturePtr& t : bubbles) {
            SCOPED_TRACE(t->name);
            // Both the centre coordinate and the radius, as the disc fills its square. Distances
            // are taken from pixel centres, hence the + 0.5f below.
            const float c = size * 0.5f;
            int leaks = 0, holes = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const float r = std::hypot(x + 0.5f - c, y + 0.5f - c);
                    const int a = PixelAt(*t, x, y).a;
                    if (r > c + 0.01f && a != 0) ++leaks;
                    // At size 40 the radius is 20: pixels nearer than 18.5 must be fully opaque
                    // and those beyond 20.01 fully clear. The 0.01 only absorbs float rounding.
                    if (r < c - 1.5f && a != 255) ++holes;
                }
            EXPECT_EQ(leaks, 0);
            EXPECT_EQ(holes, 0);
            // The disc reaches the edge: the middle of each side is mostly covered.
            EXPECT_GT(PixelAt(*t, size / 2, 0).a, 100);
            EXPECT_GT(PixelAt(*t, 0, size / 2).a, 100);
        }
    }
}

// The pixels of a bubble's symbol: near-white pixels in the middle of the bubble, below the
// highlight on the glass.
std::vector<bool> SymbolMask(const Texture& t) {
    std::vector<bool> mask(static_cast<size_t>(t.Width()) * t.Height());
    const float c = t.Width() * 0.5f;
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x) {
            Rgba p = PixelAt(t, x, y);
            // Scaled so that the rim is at 1 whatever the size, which lets the limits below hold
            // for a bubble of any size.
            const float r = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
            // Rows count downwards, so a larger y is lower. In a 96-pixel bubble c is 48 and rows
            // from 36 on are kept.
            const bool belowHighlight = y + 0.5f > c * 0.75f;
            // Testing the smallest channel rejects strong colours, however bright: (255, 220, 216)
            // passes and (255, 255, 200) does not. The middle of a bubble is opaque, so its
            // premultiplied bytes are its true colours.
            mask[static_cast<size_t>(y) * t.Width() + x] =
                r < 0.55f && belowHighlight && std::min({p.r, p.g, p.b}) > 215;
        }
    return mask;
}

// Extracts a mask of near-white pixels from each type's bubble and asks three things: that it is
// large enough, that the grey bubble's is empty, and that no two masks nearly coincide. The empty
// grey mask shows that highlights are not being mistaken for symbols.
TEST(ProceduralArtTest, EachColourCarriesItsOwnSymbol) {
    ProceduralArt art;
    const int size = 96;
    std::vector<std::vector<bool>> masks;
    // Area of the circle that SymbolMask searches: its radius here is 0.55 * 48 = 26.4 pixels,
    // giving 2189. A symbol must therefore fill more than 2189 / 5 = 437 pixels.
    const size_t middle = static_cast<size_t>(3.14159f * (0.55f * size / 2) * (0.55f * size / 2));
    for (int type = 0; type < BubblePalette::kCount; ++type) {
        masks.push_back(SymbolMask(*art.Bubble(type, size)));
        const size_t count = static_cast<size_t>(std::count(masks.back().begin(), masks.back().end(), true));
        EXPECT_GT(count, middle / 5) << "type " << type << " shows too little of its symbol";
    }
    // The plain grey bubble has no symbol.
    const std::vector<bool> plain = SymbolMask(*art.GameOverBubble(size));
    EXPECT_EQ(std::count(plain.begin(), plain.end(), true), 0);
    // Two symbols differ in a good share of their pixels.
    for (size_t a = 0; a < masks.size(); ++a)
        for (size_t b = a + 1; b < masks.size(); ++b) {
            size_t differ = 0, either = 0;
            for (size_t i = 0; i < masks[a].size(); ++i) {
                // Pixels set in just one of the masks, measured against those set in at least one.
                // If two symbols together cover 800 pixels, more than 200 of them must belong to
                // only one. Dividing by the union keeps the demand fair for small and large
                // symbols.
                differ += masks[a][i] != masks[b][i];
                either += masks[a][i] || masks[b][i];
            }
            EXPECT_GT(differ, either / 4) << "symbols of types " << a << " and " << b << " look alike";
        }
}

// Checks first that tintable pieces hold nothing but white at varying coverage, then that icons
// leave a clear border and differ from each other in outline.
TEST(ProceduralArtTest, TintablePiecesAreWhiteAndIconsKeepClearOfTheirEdges) {
    ProceduralArt art;
    std::vector<TexturePtr> white{art.BurstParticle(48), art.AimArrow(24)};
    for (int i = 0; i < kUiIconCount; ++i) white.push_back(art.Icon(static_cast<UiIcon>(i), 64));
    for (const TexturePtr& t : white) {
        SCOPED_TRACE(t->name);
        for (int y = 0; y < t->Height(); ++y)
            for (int x = 0; x < t->Width(); ++x) {
                Rgba p = PixelAt(*t, x, y);
                // White in premultiplied form: each channel equals alpha, so a faint edge pixel
                // such as (40, 40, 40, 40) is still white. The ASSERT stops the test at the first
                // bad pixel.
                ASSERT_TRUE(p.r == p.a && p.g == p.a && p.b == p.a) << x << "," << y;
            }
    }
    std::vector<std::vector<bool>> shapes;
    for (int i = 0; i < kUiIconCount; ++i) {
        TexturePtr t = art.Icon(static_cast<UiIcon>(i), 64);
        SCOPED_TRACE(t->name);
        int onBorder = 0;
        std::vector<bool> shape;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const int a = PixelAt(*t, x, y).a;
                // Two clear pixels on each side: in a 64-pixel icon only columns and rows 2 to 61
                // may be touched.
                if ((x < 2 || y < 2 || x > 61 || y > 61) && a > 0) ++onBorder;
                // Reduces soft edges to a plain silhouette, so that small differences in edge
                // shading do not count as a different shape.
                shape.push_back(a > 128);
            }
        EXPECT_EQ(onBorder, 0);
        // Compares with the earlier icons only, and the shape is added afterwards, so each pair is
        // compared once and no icon with itself. The limit of 60 is about 1.5% of the 4096 pixels.
        for (size_t j = 0; j < shapes.size(); ++j) {
            size_t differ = 0;
            for (size_t k = 0; k < shape.size(); ++k) differ += shape[k] != shapes[j][k];
            EXPECT_GT(differ, 60u) << "icons " << j << " and " << i << " look alike";
        }
        shapes.push_back(shape);
    }
}

// The first half compares texture pointers, asking whether a repeated request returns the same
// object. The second half compares bytes, asking whether separate drawings of one piece agree.
TEST(ProceduralArtTest, RequestsAreCachedAndDrawingIsDeterministic) {
    ProceduralArt art;
    TexturePtr first = art.Bubble(2, 64);
    EXPECT_EQ(art.Bubble(2, 64), first);
    EXPECT_NE(art.Bubble(2, 65), first);
    EXPECT_NE(art.Bubble(3, 64), first);
    EXPECT_EQ(art.Icon(UiIcon::PAUSE, 64), art.Icon(UiIcon::PAUSE, 64));
    EXPECT_NE(art.Icon(UiIcon::PAUSE, 64), art.Icon(UiIcon::PLAY, 64));
    EXPECT_EQ(art.BubbleSprite(1, 0.64f, 100), art.BubbleSprite(1, 0.64f, 100));
    art.Clear();
    EXPECT_EQ(art.CachedTextureCount(), 0u);
    // The redrawn bubble has the same pixels as before, so only a comparison of identity can tell
    // that Clear really dropped the old texture.
    EXPECT_NE(art.Bubble(2, 64), first);

    // Two separate instances draw every piece to the same bytes, and a piece whose pixels were
    // let go (a renderer holds its own copy) paints the same bytes again.
    ProceduralArt other;
    for (const Piece& piece : AllPieces()) {
        SCOPED_TRACE(piece.name);
        TexturePtr texture = piece.make(art);
        // Must be a copy, not a reference: ReleasePixels below lets go of the texture's own bytes,
        // and this is what the repainted ones are compared with.
        const std::vector<uint8_t> pixels = texture->Pixels();
        EXPECT_EQ(pixels, piece.make(other)->Pixels());
        ASSERT_TRUE(texture->ReleasePixels());
        EXPECT_TRUE(texture->Pixels() == pixels);
    }
}

// Each row of the table pairs a sprite with the world size it was asked for and the pivot
// expected. Sizes may be off by a texel, because textures have whole pixels; pivots must match
// exactly.
TEST(ProceduralArtTest, SpritesDrawAtTheirWorldSizeWithTheirPivot) {
    ProceduralArt art;
    struct Case {
        const char* name;
        SpritePtr sprite;
        Vector2 worldSize;
        Vector2 pivot;
    };
    const float ppu = 225;  // a 1440-pixel-wide window
    const Case cases[] = {
        {"bubble", art.BubbleSprite(4, 0.64f, ppu), {0.64f, 0.64f}, {0.5f, 0.5f}},
        {"odd bubble", art.BubbleSprite(0, 0.6713f, 93.7f), {0.6713f, 0.6713f}, {0.5f, 0.5f}},
        {"game over", art.GameOverBubbleSprite(0.64f, ppu), {0.64f, 0.64f}, {0.5f, 0.5f}},
        {"countdown", art.CountdownBubbleSprite(0.3f, ppu), {0.3f, 0.3f}, {0.5f, 0.5f}},
        {"cannon", art.CannonSprite(1.0f, ppu), {1.0f, 1.5f}, ProceduralArt::kCannonPivot},
        {"cannon base", art.CannonBaseSprite(1.6f, ppu), {1.6f, 0.8f}, ProceduralArt::kCannonBasePivot},
        {"aim arrow", art.AimArrowSprite(2.4f, ppu), {0.6f, 2.4f}, ProceduralArt::kAimArrowPivot},
        {"aim star", art.AimStarSprite(0.5f, ppu), {0.5f, 0.5f}, {0.5f, 0.5f}},
        {"background", art.BackgroundSprite({6.4f, 11.4f}, ppu / 4), {6.4f, 11.4f}, {0.5f, 0.5f}},
        {"wall", art.WallSprite({0.12f, 11.4f}, ppu), {0.12f, 11.4f}, {0.5f, 0.5f}},
        {"ceiling", art.CeilingSprite({6.4f, 0.12f}, ppu), {6.4f, 0.12f}, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.sprite && c.sprite->texture);
        // At 225 pixels per unit this is about 0.0044 units. It is taken from the sprite itself,
        // so coarser ones, such as the background at a quarter of the density, get a wider margin.
        const float tolerance = 1.0f / c.sprite->pixelsPerUnit;  // one texel of rounding
        EXPECT_NEAR(c.sprite->WorldSize().x, c.worldSize.x, tolerance);
        EXPECT_NEAR(c.sprite->WorldSize().y, c.worldSize.y, tolerance);
        EXPECT_EQ(c.sprite->pivot, c.pivot);
    }
    // The board spaces its cells by the bubble's drawn width, and the ceiling's inner edge by
    // its drawn height: those two are exact.
    EXPECT_FLOAT_EQ(cases[1].sprite->WorldSize().x, 0.6713f);
    // These are positions in the table above, 1 for the odd bubble and 10 for the ceiling, so
    // inserting a row before them means changing them. The odd bubble is a real trial: 0.6713 *
    // 93.7 is 62.9 pixels, and a 63-pixel texture read at 93.7 per unit would be 0.6724 wide.
    EXPECT_FLOAT_EQ(cases[10].sprite->WorldSize().y, 0.12f);
}

// Six bad requests, each answered with usable art: unknown types become the grey bubble, pixel
// sizes are clamped to the range 1 to kMaxPixels, and a negative diameter gives way to the
// default. The capture is created before them so that the final count sees all six errors.
TEST(ProceduralArtTest, BadRequestsAreLoggedAndStillGiveArt) {
    ProceduralArt art;
    Log::Capture log;
    EXPECT_EQ(art.Bubble(7, 32), art.GameOverBubble(32));
    EXPECT_EQ(art.Bubble(-1, 32), art.GameOverBubble(32));
    TexturePtr tiny = art.Icon(UiIcon::LOCK, 0);
    EXPECT_EQ(tiny->Width(), 1);
    TexturePtr huge = art.Wall(4, 1 << 20);
    EXPECT_EQ(huge->Height(), ProceduralArt::kMaxPixels);
    SpritePtr nothing = art.BubbleSprite(0, -1, 100);
    EXPECT_FLOAT_EQ(nothing->WorldSize().x, ProceduralArt::kBubbleDiameter);
    SpritePtr subPixel = art.AimStarSprite(0.5f, 0.0f);
    EXPECT_EQ(subPixel->texture->Width(), 1);
    EXPECT_EQ(log.Errors().size(), 6u);
}

// ---- A picture for people --------------------------------------------------------------------

// `t` as a person with `vision` sees it.
Texture Simulated(const Texture& t, test::Vision vision) {
    // Works on a copy of the bytes, so the cached texture handed in keeps its own colours.
    std::vector<uint8_t> px = t.Pixels();
    for (size_t i = 0; i < px.size(); i += 4) {
        const float a = px[i + 3] / 255.0f;
        // A fully clear pixel has no colour to recover, and going on would divide by zero.
        if (a <= 0) continue;
        // Simulate needs the plain colour, so alpha is divided out first and multiplied in again
        // afterwards. A byte of 64 at alpha 128 stands for 0.5; if the simulation left it alone,
        // it would return to 64.
        const Color seen =
            test::Simulate({px[i] / 255.0f / a, px[i + 1] / 255.0f / a, px[i + 2] / 255.0f / a}, vision);
        px[i] = uint8_t(std::lround(seen.r * a * 255));
        px[i + 1] = uint8_t(std::lround(seen.g * a * 255));
        px[i + 2] = uint8_t(std::lround(seen.b * a * 255));
    }
    Texture copy(t.name, t.Width(), t.Height());
    copy.SetPixels(std::move(px));
    return copy;
}

// Lays out a mock game screen (576 x 1024 at 90 pixels per world unit, the interface's
// reference size) and every piece at several sizes.
void RenderContactSheet(const std::string& path) {
    ProceduralArt art;
    test::ContactSheet sheet(1900, 1290, Color::FromBytes(44, 46, 54));

    // -- The play field, as the game lays it out.
    const float ppu = 90, ox = 30, oy = 30;
    // The field is 6.4 units wide, which at 90 pixels per unit is 576, and 1024 / 90 / 2 makes
    // halfH about 5.69. World positions have their origin at the middle of the field.
    const float halfW = 3.2f, halfH = 1024 / ppu / 2;
    auto sx = [&](float wx) { return ox + (wx + halfW) * ppu; };
    // World y grows upwards and sheet y downwards, hence the subtraction: the top of the field, wy
    // = halfH, lands on oy.
    auto sy = [&](float wy) { return oy + (halfH - wy) * ppu; };
    const float bubble = ProceduralArt::kBubbleDiameter, wall = ProceduralArt::kWallThickness;
    // Painted at a quarter of the size and stretched by Draw. Later calls paint over earlier ones,
    // so the background has to come first.
    sheet.Draw(*art.Background(144, 256), sx(0), sy(0), 576, 1024);
    const float ceilingY = halfH - 1.1f;
    // Puts the first bubble against the inner faces of the left wall and the ceiling. The wall
    // starts at the field's edge, so its full thickness counts, while ceilingY is the ceiling's
    // middle, so only half does.
    const float firstX = -halfW + wall + bubble / 2, firstY = ceilingY - wall / 2 - bubble / 2;
    // Numbers are bubble types and -1 is an empty cell.
    const int rows[8][9] = {{0, 0, 1, 1, 2, 2, 3, 3, 4},       {5, 0, 0, 1, 2, 2, 3, 4, 4},
                            {5, 5, 1, 1, 3, 3, 2, 4, 0},       {1, 5, 5, 2, 3, -1, 2, 0, 0},
                            {1, 4, 2, 2, -1, -1, 0, 5, -1},    {-1, 4, 4, 3, -1, -1, 5, 5, -1},
                            {-1, -1, 3, 3, -1, -1, -1, 1, -1}, {-1, -1, -1, -1, -1, -1, -1, 1, -1}};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 9; ++j) {
            if (rows[i][j] < 0) continue;
            // Odd rows shift by half a bubble and rows lie 0.866 (half the root of 3) of a bubble
            // apart, so neighbours in adjoining rows just touch: 0.5² + 0.866² is 1.
            const float x = firstX + j * bubble + (i % 2 ? bubble / 2 : 0), y = firstY - i * bubble * 0.866f;
            // The texture needs whole pixels but is drawn at the exact size, so a 57.6-pixel
            // bubble would use a 58-pixel texture without the spacing drifting.
            sheet.Draw(*art.Bubble(rows[i][j], int(bubble * ppu + 0.5f)), sx(x), sy(y), bubble * ppu,
                       bubble * ppu);
        }
    sheet.Draw(*art.Wall(int(wall * ppu + 0.5f), 1024), sx(-halfW + wall / 2), sy(0), wall * ppu, 1024);
    sheet.Draw(*art.Wall(int(wall * ppu + 0.5f), 1024), sx(halfW - wall / 2), sy(0), wall * ppu, 1024);
    sheet.Draw(*art.Ceiling(576, int(wall * ppu + 0.5f)), sx(0), sy(ceilingY), 576, wall * ppu);
    // The cannon aims 18 degrees to the left, with its arrow; the star sits above the finger.
    const float cannonY = -halfH + 1.45f, angle = 18;
    const float cw = ProceduralArt::kCannonWidth * ppu;
    // Arrow, base, barrel and loaded bubble are drawn in this order so that each lies over the one
    // before. They share one point on the field, and the arrow and barrel also share the angle,
    // each turning about its own pivot.
    sheet.Draw(*art.AimArrow(int(cw * 0.6f)), sx(0), sy(cannonY), cw * 0.6f, cw * 2.4f,
               ProceduralArt::kAimArrowPivot, angle, Color{1, 1, 1, 0.9f});
    sheet.Draw(*art.CannonBase(int(cw * 1.6f)), sx(0), sy(cannonY), cw * 1.6f, cw * 0.8f,
               ProceduralArt::kCannonBasePivot);
    sheet.Draw(*art.Cannon(int(cw)), sx(0), sy(cannonY), cw, cw * 1.5f, ProceduralArt::kCannonPivot, angle);
    sheet.Draw(*art.Bubble(3, int(bubble * ppu + 0.5f)), sx(0), sy(cannonY), bubble * ppu, bubble * ppu);
    const float star = ProceduralArt::kAimStarSize * ppu;
    sheet.Draw(*art.AimStar(int(star)), sx(-1.5f), sy(-0.6f), star, star);
    // The next bubble and the countdown pearls beside the cannon.
    sheet.Draw(*art.Bubble(1, int(bubble * ppu * 0.6f)), sx(-1.45f), sy(cannonY - 0.35f), bubble * ppu * 0.6f,
               bubble * ppu * 0.6f);
    const float pearl = ProceduralArt::kCountdownDiameter * ppu;
    for (int k = 0; k < 4; ++k)
        sheet.Draw(*art.CountdownBubble(int(pearl)), sx(1.0f + k * 0.38f), sy(cannonY - 0.45f), pearl, pearl);
    // A burst in progress, tinted by the bubble's gradient.
    const BubbleColor& red = BubblePalette::Get(0);
    for (int k = 0; k < 9; ++k) {
        const float a = k * 0.7f, r = 0.25f + 0.12f * (k % 3);
        const float s = (0.28f - 0.02f * k) * ppu;
        // The blend runs from 0 to 8 / 12, so even the last particle has not faded out completely.
        // Particles also shrink as k grows, from 0.28 to 0.12 units.
        sheet.Draw(*art.BurstParticle(28), sx(1.3f + std::cos(a) * r), sy(-0.9f + std::sin(a) * r), s, s,
                   {0.5f, 0.5f}, k * 20.0f, Color::Lerp(red.burstStart, red.burstEnd, k / 12.0f));
    }
    // The heads-up display: the pause button.
    sheet.Draw(*art.CircleButton(70), ox + 50, oy + 50, 70, 70, {0.5f, 0.5f}, 0, ProceduralArt::kButtonBlue);
    sheet.Draw(*art.Icon(UiIcon::PAUSE, 40), ox + 50, oy + 47, 40, 40);

    // -- Bubbles at three sizes.
    float x0 = 650, y = 40;
    for (int size : {48, 96, 160}) {
        float x = x0;
        for (int type = 0; type < BubblePalette::kCount; ++type) {
            sheet.Draw(*art.Bubble(type, size), x + size / 2.0f, y + size / 2.0f, size, size);
            x += size + 10;
        }
        if (size < 160) {
            sheet.Draw(*art.GameOverBubble(size), x + size / 2.0f, y + size / 2.0f, size, size);
            x += size + 10;
            sheet.Draw(*art.CountdownBubble(size / 2), x + size / 4.0f, y + size / 2.0f, size / 2.0f,
                       size / 2.0f);
        }
        // Moves past the row just drawn. From 40 the rows start at 40, 102 and 212, and y ends at
        // 386.
        y += size + 14;
    }
    {
        float x = x0 + 6 * 170;
        // Fills the end of the 160-pixel row, which the loop left without a grey bubble.
        // Subtracting 174 (160 + 14) undoes the loop's last advance, and 6 * 170 skips six bubbles
        // with their gaps, so it has to follow the number of types.
        sheet.Draw(*art.GameOverBubble(160), x + 80, y - 174 + 80, 160, 160);
    }

    // -- Interface: icons in tinted round buttons and plain, a panel with buttons.
    y += 10;
    const Color tints[] = {ProceduralArt::kButtonGreen, ProceduralArt::kButtonOrange,
                           ProceduralArt::kButtonBlue, ProceduralArt::kButtonPink};
    for (int i = 0; i < kUiIconCount; ++i) {
        const float cx = x0 + 40 + i * 70.0f;
        sheet.Draw(*art.CircleButton(66), cx, y + 36, 66, 66, {0.5f, 0.5f}, 0, tints[i % 4]);
        sheet.Draw(*art.Icon(static_cast<UiIcon>(i), 40), cx, y + 33, 40, 40);
        sheet.Draw(*art.Icon(static_cast<UiIcon>(i), 64), cx, y + 118, 64, 64);
    }
    y += 170;
    // Draw places a piece by its middle unless given another pivot, so this panel's top left
    // corner is at (x0, y) and the stars and buttons below are set out from there.
    sheet.Draw(*art.Panel(520, 420, 44), x0 + 260, y + 210, 520, 420, {0.5f, 0.5f}, 0,
               ProceduralArt::kPanelTint);
    sheet.Draw(*art.AimStar(70), x0 + 180, y + 90, 70, 70);
    sheet.Draw(*art.AimStar(90), x0 + 260, y + 75, 90, 90);
    sheet.Draw(*art.AimStar(70), x0 + 340, y + 90, 70, 70);
    const UiIcon onButtons[] = {UiIcon::NEXT, UiIcon::RESTART, UiIcon::HOME};
    for (int k = 0; k < 3; ++k) {
        const float by = y + 190 + k * 72.0f;
        sheet.Draw(*art.Button(300, 64), x0 + 260, by, 300, 64, {0.5f, 0.5f}, 0, tints[k]);
        sheet.Draw(*art.Icon(onButtons[k], 40), x0 + 260, by - 3, 40, 40);
    }
    // Panels tinted another way, a dark overlay panel, and bare grey pieces.
    sheet.Draw(*art.Panel(240, 180, 30), x0 + 680, y + 90, 240, 180, {0.5f, 0.5f}, 0,
               Color::FromBytes(120, 110, 230));
    sheet.Draw(*art.Panel(240, 180, 30), x0 + 680, y + 300, 240, 180);
    sheet.Draw(*art.Button(160, 60), x0 + 960, y + 40, 160, 60);
    sheet.Draw(*art.CircleButton(96), x0 + 960, y + 140, 96, 96);
    // Field pieces on their own: cannon and base, arrow, particles with each gradient.
    sheet.Draw(*art.CannonBase(190), x0 + 1150, y + 300, 190, 95, ProceduralArt::kCannonBasePivot);
    sheet.Draw(*art.Cannon(120), x0 + 1150, y + 300, 120, 180, ProceduralArt::kCannonPivot);
    sheet.Draw(*art.AimArrow(40), x0 + 1060, y + 420, 40, 160, ProceduralArt::kAimArrowPivot);
    for (int type = 0; type < BubblePalette::kCount; ++type) {
        const BubbleColor& c = BubblePalette::Get(type);
        sheet.Draw(*art.BurstParticle(48), x0 + 560 + type * 56.0f, y + 400, 48, 48, {0.5f, 0.5f}, 0,
                   c.burstStart);
    }
    // The bubbles as seen with normal vision, protanopia, deuteranopia and tritanopia.
    for (size_t v = 0; v < std::size(test::kVisions); ++v)
        for (int type = 0; type < BubblePalette::kCount; ++type) {
            // One row for each kind of vision and one column for each type, so a column shows the
            // same bubble through different eyes.
            const Texture seen = Simulated(*art.Bubble(type, 56), test::kVisions[v]);
            sheet.Draw(seen, x0 + 30 + type * 64.0f, y + 460 + v * 64.0f, 56, 56);
        }
    // ASSERT_TRUE leaves by a plain return, which is why this function must return void.
    ASSERT_TRUE(sheet.WritePng(path)) << path;
}

// Checks no pixels: it passes once the sheet has been written. An unset variable and an empty one
// both skip it, and the skip returns before any drawing starts.
TEST(ProceduralArtTest, ContactSheetWhenAsked) {
    const char* out = std::getenv("ZD_ART_OUT");
    if (!out || !*out) GTEST_SKIP() << "set ZD_ART_OUT to a PNG path to get a contact sheet";
    RenderContactSheet(out);
}

}  // namespace
}  // namespace zd

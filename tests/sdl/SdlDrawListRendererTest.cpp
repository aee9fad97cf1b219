// The software renderer's own copying of upright sprites must give the picture SDL's blitter
// gives: the same list is drawn both ways into an offscreen window and read back.
#include "platform/sdl/SdlDrawListRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/SdlTextCache.h"

namespace zd {
namespace {

// A disc with a soft rim over a transparent square, with a stripe through it so that the
// copy's placement shows.
TexturePtr Bubble(int size, uint8_t r, uint8_t g, uint8_t b) {
    auto t = std::make_shared<Texture>("Bubble", size, size);
    std::vector<uint8_t> px(static_cast<size_t>(size * size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
            float a = std::clamp((size / 2.0f - std::sqrt(dx * dx + dy * dy)) / 3.0f, 0.0f, 1.0f);
            uint8_t* p = &px[static_cast<size_t>(y * size + x) * 4];
            const bool stripe = y % 7 == 0;
            p[0] = stripe ? 255 : r, p[1] = g, p[2] = stripe ? 0 : b, p[3] = static_cast<uint8_t>(a * 255);
        }
    t->SetPixels(std::move(px));
    return t;
}

TexturePtr Gradient(int w, int h) {
    auto t = std::make_shared<Texture>("Back", w, h);
    std::vector<uint8_t> px(static_cast<size_t>(w * h) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        const size_t n = i / 4;
        px[i] = static_cast<uint8_t>(n % static_cast<size_t>(w)),
        px[i + 1] = static_cast<uint8_t>(n / static_cast<size_t>(w));
        px[i + 2] = 90, px[i + 3] = 255;
    }
    t->SetPixels(std::move(px));
    return t;
}

DrawQuad Quad(const TexturePtr& t, float x, float y, float w, float h, Rect source = {}) {
    DrawQuad q;
    q.texture = t;
    q.source = source.width > 0 ? source
                                : Rect{0, 0, static_cast<float>(t->Width()), static_cast<float>(t->Height())};
    q.corners = {Vector2{x, y}, Vector2{x + w, y}, Vector2{x + w, y + h}, Vector2{x, y + h}};
    return q;
}

class SdlDrawListRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        window = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        text = std::make_unique<SdlTextCache>(renderer, SdlTextCache::FindFont(""));
        drawer = std::make_unique<SdlDrawListRenderer>(renderer, *text, window);
    }
    void TearDown() override {
        drawer.reset();
        text.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    std::vector<uint8_t> Draw(const DrawList& list, bool direct) {
        drawer->AllowDirect(direct);
        drawer->Render(list);
        EXPECT_EQ(drawer->DrawsDirectly(), direct);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h) * 4);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4), 0);
        return rgba;
    }
    // Every channel value of the two pictures within 4 levels (SDL's blender rounds down a
    // little more than ours on a soft rim); the first few that are not are named.
    static ::testing::AssertionResult WithinFourLevels(const std::vector<uint8_t>& sdl,
                                                       const std::vector<uint8_t>& own, int width) {
        return WithinLevels(sdl, own, width, 4);
    }
    static ::testing::AssertionResult WithinLevels(const std::vector<uint8_t>& sdl,
                                                   const std::vector<uint8_t>& own, int width, int levels) {
        if (sdl.size() != own.size()) return ::testing::AssertionFailure() << "the pictures differ in size";
        int far = 0;
        auto result = ::testing::AssertionFailure();
        for (size_t i = 0; i < sdl.size(); ++i)
            if (std::abs(int{sdl[i]} - int{own[i]}) > levels && ++far <= 8)
                result << "pixel " << i / 4 % static_cast<size_t>(width) << ","
                       << i / 4 / static_cast<size_t>(width) << " channel " << i % 4 << ": SDL "
                       << int{sdl[i]} << ", own " << int{own[i]} << "\n";
        return far == 0 ? ::testing::AssertionSuccess()
                        : result << far << " channel values more than " << levels << " apart";
    }

    static constexpr int kW = 160, kH = 120;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlTextCache> text;
    std::unique_ptr<SdlDrawListRenderer> drawer;
};

TEST_F(SdlDrawListRendererTest, OwnCopiesMatchSdlsBlitter) {
    TexturePtr back = Gradient(kW, kH), red = Bubble(32, 230, 60, 70), blue = Bubble(24, 60, 110, 240);
    DrawList list;
    list.clearColor = Color{0.1f, 0.2f, 0.3f, 1};
    list.AddQuad(Quad(back, 0, 0, kW, kH));
    list.AddQuad(Quad(red, 10.3f, 8.6f, 32, 32));                 // snapped to whole pixels
    list.AddQuad(Quad(blue, 30, 20, 24, 24));                     // overlapping the first
    list.AddQuad(Quad(red, -12, -9, 32, 32));                     // partly off the top-left corner
    list.AddQuad(Quad(red, kW - 20.0f, kH - 10.0f, 32, 32));      // and the bottom-right one
    list.AddQuad(Quad(red, 60, 60, 16, 20, Rect{8, 4, 16, 20}));  // part of a texture
    DrawQuad tinted = Quad(blue, 90, 10, 24, 24);
    tinted.color = Color{1, 0.5f, 0.5f, 0.7f};  // SDL's: tinted and faded
    list.AddQuad(tinted);
    list.AddQuad(Quad(red, 120, 10, 40, 40));  // scaled: SDL's
    list.PushClip(Rect{70, 70, 30, 25});
    list.AddQuad(Quad(blue, 64, 64, 24, 24));  // cut by the clip
    list.AddQuad(Quad(red, 90, 80, 32, 32));
    list.PopClip();
    DrawText label;
    label.text = "Zz";
    label.pixelSize = 20;
    label.box = {100, 60, 50, 30};
    list.AddText(label);
    list.AddQuad(Quad(blue, 110, 70, 24, 24));  // over the text

    const std::vector<uint8_t> sdl = Draw(list, false), own = Draw(list, true);
    EXPECT_TRUE(WithinFourLevels(sdl, own, kW));

    // Drawing it again (textures now cached, SDL copies made on demand) changes nothing.
    EXPECT_EQ(Draw(list, true), own);

    // A resized window has a new surface: the copies go to it, clipped to its new size.
    SDL_SetWindowSize(window, 100, 150);
    SDL_PumpEvents();
    const std::vector<uint8_t> sdlResized = Draw(list, false), ownResized = Draw(list, true);
    EXPECT_EQ(sdlResized.size(), size_t{100 * 150 * 4});
    EXPECT_TRUE(WithinFourLevels(sdlResized, ownResized, 100));
}

// A texture that can paint its pixels again lets them go once the renderer holds its own copy
// (only one copy of the art is kept), and paints them again, the same, when they are needed:
// read, or uploaded again after the renderer let go of its textures.
TEST_F(SdlDrawListRendererTest, PaintableTexturesLetTheirPixelsGoOnceCopied) {
    TexturePtr kept = Bubble(32, 230, 60, 70), painted = Bubble(24, 60, 110, 240);
    int paintings = 0;
    painted->SetPainter([&paintings](int w, int) {
        ++paintings;
        return Bubble(w, 60, 110, 240)->Pixels();
    });
    const std::vector<uint8_t> original = painted->Pixels();
    const uint64_t version = painted->Version();
    DrawList list;
    list.clearColor = Color{0.1f, 0.2f, 0.3f, 1};
    list.AddQuad(Quad(kept, 10, 10, 32, 32));
    list.AddQuad(Quad(painted, 50, 20, 24, 24));
    list.AddQuad(Quad(painted, 90, 60, 48, 48));  // scaled: drawn by SDL from the renderer's copy

    const std::vector<uint8_t> first = Draw(list, true);
    EXPECT_FALSE(kept->PixelsReleased()) << "no painter: its pixels are the only ones";
    EXPECT_TRUE(painted->PixelsReleased());
    EXPECT_EQ(Draw(list, true), first);
    EXPECT_EQ(paintings, 0);

    drawer->Clear();
    EXPECT_EQ(Draw(list, true), first);
    EXPECT_EQ(paintings, 1);
    EXPECT_EQ(painted->Pixels(), original);
    EXPECT_EQ(painted->Version(), version) << "the same pixels: nothing to draw again";

    // Painted again at twice the size (a resized window), it is drawn from the new pixels where
    // it was: the list's sources are in the size it was made at.
    ASSERT_TRUE(painted->Repaint(48, 48));
    EXPECT_EQ(painted->Width(), 48);
    EXPECT_EQ(painted->LayoutWidth(), 24);
    EXPECT_NE(painted->Version(), version);
    DrawList twice;
    twice.clearColor = list.clearColor;
    twice.AddQuad(Quad(painted, 90, 60, 48, 48, Rect{0, 0, 24, 24}));
    EXPECT_EQ(twice[0].quad.source.width, 48);
    const std::vector<uint8_t> sharp = Draw(twice, true);
    EXPECT_TRUE(painted->PixelsReleased()) << "drawn 1:1 from the renderer's copy";
    DrawList big;
    big.clearColor = list.clearColor;
    big.AddQuad(Quad(Bubble(48, 60, 110, 240), 90, 60, 48, 48));
    EXPECT_EQ(sharp, Draw(big, true)) << "the same as a texture made at that size";

    // New pixels replace the painter: they are kept.
    painted->SetPixels(Bubble(48, 200, 200, 40)->Pixels());
    Draw(list, true);
    EXPECT_FALSE(painted->PixelsReleased());
}

// A frame drawn only where it changed since the last one looks exactly like the same frame
// drawn whole: a sequence of frames goes to two windows, one drawing only the damage, and every
// pixel of every frame is compared. The frames move, add and remove sprites (upright, turned,
// stretched, tinted), change a label, and move a clip with sprites inside.
TEST_F(SdlDrawListRendererTest, FramesDrawnWhereTheyChangedMatchWholeFrames) {
    constexpr int W = 320, H = 240;  // room for changes that cover less than half of it
    SDL_SetWindowSize(window, W, H);
    SDL_PumpEvents();
    SDL_Window* wholeWindow = SDL_CreateWindow("whole", 0, 0, W, H, SDL_WINDOW_HIDDEN);
    ASSERT_NE(wholeWindow, nullptr) << SDL_GetError();
    SDL_Renderer* wholeRenderer = SDL_CreateRenderer(wholeWindow, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(wholeRenderer, nullptr) << SDL_GetError();
    {
        SdlTextCache wholeText(wholeRenderer, SdlTextCache::FindFont(""));
        SdlDrawListRenderer whole(wholeRenderer, wholeText, wholeWindow);
        auto read = [](SDL_Renderer* r) {
            std::vector<uint8_t> rgba(static_cast<size_t>(W * H) * 4);
            EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), W * 4), 0);
            return rgba;
        };

        TexturePtr back = Gradient(W, H), red = Bubble(20, 230, 60, 70), blue = Bubble(16, 60, 110, 240);
        auto frameAt = [&](int f, DrawList& list) {
            list.Clear();
            list.clearColor = Color{0.1f, 0.2f, 0.3f, 1};
            if (f % 7 != 3) list.AddQuad(Quad(back, 0, 0, W, H));  // now and then the clear shows
            for (int i = 0; i < 12; ++i) {
                if ((i + f / 3) % 5 == 0 && f > 2) continue;  // some vanish and come back
                const float x = static_cast<float>(i % 4) * 38 + (i == 2 ? static_cast<float>(f) * 3.3f : 0);
                list.AddQuad(Quad(i % 2 ? red : blue, x, static_cast<float>(i / 4) * 30 + 4, 20, 20));
            }
            DrawQuad turned = Quad(red, 0, 0, 20, 20);
            const float a = 0.3f * static_cast<float>(f), cx = 80, cy = 60;
            for (int k = 0; k < 4; ++k) {
                const float px = (k == 1 || k == 2) ? 12.0f : -12.0f, py = k >= 2 ? 12.0f : -12.0f;
                turned.corners[static_cast<size_t>(k)] = {cx + px * std::cos(a) - py * std::sin(a),
                                                          cy + px * std::sin(a) + py * std::cos(a)};
            }
            list.AddQuad(turned);
            // A small sprite crossing the turned one, so that regions cut through it.
            list.AddQuad(
                Quad(red, 56 + static_cast<float>(f) * 2.5f, 40 + static_cast<float>(f % 6) * 4, 20, 20));
            DrawQuad turnedSolid = turned;
            turnedSolid.texture = nullptr;
            turnedSolid.color = Color{0.2f, 0.9f, 0.4f, 0.6f};
            for (auto& v : turnedSolid.corners) v = v + Vector2{90, 100};
            list.AddQuad(turnedSolid);
            list.AddQuad(Quad(blue, 160 + static_cast<float>(f) * 1.5f, 150, 16, 16));
            DrawQuad faded = Quad(blue, 100, 90, 24 + static_cast<float>(f % 3) * 5, 24);  // stretched
            faded.color = Color{1, 0.6f, 0.6f, 0.2f + 0.1f * static_cast<float>(f % 5)};
            list.AddQuad(faded);
            DrawQuad solid;
            solid.corners = {Vector2{5, 100}, {25, 100}, {25, 110}, {5, 110}};
            solid.color = f % 2 ? Color{1, 1, 0, 0.5f} : Color{0, 1, 1, 1};
            list.AddQuad(solid);
            list.PushClip(Rect{20 + static_cast<float>(f % 4) * 6, 70, 40, 30});
            list.AddQuad(Quad(red, 30, 75, 20, 20));
            list.AddQuad(Quad(blue, 40 + static_cast<float>(f), 85, 16, 16));
            list.PopClip();
            DrawText label;
            label.text = std::to_string(100 + f * 7);
            label.pixelSize = 16;
            label.box = {110, 20, 40, 20};
            label.outline = Color::Black();
            label.outlineWidth = f % 4 == 0 ? 0 : 1;
            list.AddText(label);
        };

        DrawList before, now;
        int partial = 0;
        std::vector<SdlDrawListRenderer::Region> damage;
        for (int f = 0; f < 24; ++f) {
            frameAt(f, now);
            const bool found = f > 0 && drawer->FindDamage(before, now, damage);
            if (found) {
                ++partial;
                for (const auto& r : damage) EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0);
                drawer->Render(now, damage);
            } else {
                drawer->Render(now);
            }
            whole.Render(now);
            EXPECT_TRUE(WithinLevels(read(wholeRenderer), read(renderer), W, 0)) << "frame " << f;
            std::swap(before, now);
        }
        EXPECT_GT(partial, 12);

        // A frame the same as the last has nothing to draw; a new clear colour is drawn whole.
        frameAt(30, now);
        frameAt(30, before);
        ASSERT_TRUE(drawer->FindDamage(before, now, damage));
        EXPECT_TRUE(damage.empty());
        now.clearColor = Color::Black();
        EXPECT_FALSE(drawer->FindDamage(before, now, damage));
    }
    SDL_DestroyRenderer(wholeRenderer);
    SDL_DestroyWindow(wholeWindow);
}

}  // namespace
}  // namespace zd

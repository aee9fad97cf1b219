// Pictures of the survival scene in play, drawn by the offscreen SDL backend: the start, a
// burst with its rising gain, the pause overlay and the game-over overlay. They are written to
// $ZD_SCREENSHOT_DIR (default: "screenshots" in the working folder) to be looked at, and chosen
// pixels are checked here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "board/SBubbleShooterBase.h"
#include "content/art/ProceduralArt.h"
#include "platform/Image.h"
#include "platform/LaunchOptions.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlBackend.h"
#include "support/SurvivalSceneHarness.h"

namespace zd {
namespace {
namespace fs = std::filesystem;
using test::SurvivalSceneHarness;

constexpr int R = 0, Y = 1, G = 2;

fs::path OutputFolder() {
    const char* env = std::getenv("ZD_SCREENSHOT_DIR");
    fs::path folder = env && *env ? fs::path(env) : fs::path("screenshots");
    fs::create_directories(folder);
    return folder;
}

int Distance(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

struct Shooter {
    Shooter() {
        LaunchOptions o;
        o.headless = true;
        opened = app.Open(o);
        if (opened) scene.emplace(5, &app.Backend());
    }

    Image Take(const std::string& name) {
        app.Backend().RequestRedraw();
        app.Backend().RequestCapture();
        scene->StepFrames(1);
        std::optional<Image> picture = app.Backend().TakeCapture();
        EXPECT_TRUE(picture) << name;
        if (!picture) return Image(1, 1);
        std::vector<uint8_t> png = picture->EncodePng();
        std::ofstream(OutputFolder() / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return *picture;
    }

    // Pixels within `radius` world units of `world` close to `colour`.
    int CountNear(const Image& image, Vector2 world, float radius, Color32 colour, int tolerance) const {
        const Vector2 c = scene->layout.ToScreen(world);
        const float r = radius * scene->layout.pixelsPerUnit;
        int n = 0;
        for (int y = static_cast<int>(c.y - r); y <= static_cast<int>(c.y + r); ++y)
            for (int x = static_cast<int>(c.x - r); x <= static_cast<int>(c.x + r); ++x)
                if (x >= 0 && y >= 0 && x < image.Width() && y < image.Height() &&
                    Distance(image.GetPixel(x, y), colour) <= tolerance)
                    ++n;
        return n;
    }

    SdlApp app;
    bool opened = false;
    std::optional<SurvivalSceneHarness> scene;
};

TEST(SurvivalScreenshotsTest, StartGainPauseAndGameOver) {
    Shooter s;
    ASSERT_TRUE(s.opened);
    SurvivalSceneHarness& p = *s.scene;
    p.Load("Survival");
    ASSERT_TRUE(p.WaitUntilReady());
    p.StepFrames(20);
    s.Take("survival-start");

    p.Play(p.Grid({"Y...RR..G", ".....BB.G"}));
    p.LoadShot(R);
    ASSERT_TRUE(p.FireAlong(0));
    ASSERT_TRUE(p.rt.StepUntil([&] { return p.board->tempAddScoreText != nullptr; }, 120));
    p.StepFrames(20);
    const Image gain = s.Take("survival-gain");
    // The gold "+80" above the cell the shot landed in.
    const Vector2 landed = p.board->GetBubblePosition(1, 4);
    EXPECT_GT(s.CountNear(gain, {landed.x, landed.y + 0.2f}, 0.4f, Color32{255, 226, 92, 255}, 60), 30);

    p.TapButton("GameUI/TopBar/PauseBtn");
    p.StepFrames(40);
    const Image pause = s.Take("survival-pause");
    EXPECT_GT(s.CountNear(pause, {0, 0}, 0.3f, Color32{255, 248, 236, 255}, 40), 100);
    p.TapButton("GameUI/PauseUI/UI/Window/ResumeBtn");
    ASSERT_TRUE(p.WaitUntilReady());

    // The board cleared, with nothing left to hang on.
    p.Play(p.Grid({"....RR..."}));
    p.LoadShot(R);
    ASSERT_TRUE(p.FireAlong(0));
    p.StepFrames(90);
    const Image win = s.Take("survival-win");
    EXPECT_GT(s.CountNear(win, {0, 0}, 0.3f, Color32{255, 248, 236, 255}, 40), 100);
    p.Load("Survival");
    ASSERT_TRUE(p.WaitUntilReady());

    for (int shot = 0; shot < 40 && !p.board->IsGameOver(); ++shot) {
        ASSERT_TRUE(p.WaitUntilReady());
        p.LoadShot(shot % 2 ? G : Y);
        ASSERT_TRUE(p.FireAlong(-20));
    }
    ASSERT_TRUE(p.board->IsGameOver());
    p.StepFrames(60);
    const Image over = s.Take("survival-game-over");
    EXPECT_GT(s.CountNear(over, {0, 0}, 0.3f, Color32{255, 248, 236, 255}, 40), 100);
}

}  // namespace
}  // namespace zd

// Pictures of the main menu and its panels, drawn by the offscreen SDL backend while scripted
// fingers open them, at the reference size and a full HD phone. The pictures are written to
// $ZD_SCREENSHOT_DIR (default: "screenshots" in the working folder) to be looked at, and chosen
// pixels are checked here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "content/GameContent.h"
#include "content/art/ProceduralArt.h"
#include "persistence/SaveFileCodec.h"
#include "platform/AtomicFile.h"
#include "platform/Image.h"
#include "platform/LaunchOptions.h"
#include "platform/StandardServices.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "platform/headless/RecordingSystemShell.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/RectTransform.h"
#include "support/OffscreenWindow.h"
#include "support/ScratchFolder.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
// The game's main menu on one offscreen window, with a saved survival game so that the
// continue prompt can be opened.
struct MenuShooter : IBackend {
    MenuShooter(int width, int height) : window(width, height), opened(window.opened) {
        if (!opened) return;
        AtomicFile::Write(folder / "cookie.dat",
                          SaveFileCodec::EncodeRecordStream(
                              R"({"best_score":900,"current_score":350,"flag":"N","opened_level":1,)"
                              R"("bubble_type":""})"));
        rt.screenWidth = width;
        rt.screenHeight = height;
        StandardServices::Options options;
        options.dataDir = folder.Path();
        options.memoryStore = true;
        StandardServices::Install(rt, options);
        rt.SetService<IAudioDevice>(std::make_shared<RecordingAudioDevice>());
        rt.SetService<ISystemShell>(std::make_shared<RecordingSystemShell>());
        rt.SetBackend(this);
        content::RegisterScenes(rt);
        rt.LoadScene("MainMenu");
        rt.StepFrames(2);
    }
    ~MenuShooter() override { rt.SetBackend(nullptr); }

    void PollInput(InputState& state) override { input.PollInput(state); }
    void Draw(Runtime& runtime) override { window.Drawer()->Draw(runtime); }

    void Tap(const char* path) {
        GameObject* o = rt.Find(path);
        ASSERT_NE(o, nullptr) << path;
        const Rect r = RectTransform::Of(o)->WindowRect();
        input.Tap({r.x + r.width / 2, static_cast<float>(rt.screenHeight) - (r.y + r.height / 2)});
        rt.StepFrames(50);
    }

    // The next frame's picture, written as `name`-WxH.png.
    Image Take(const std::string& name) {
        return window.Take(
            rt, name + "-" + std::to_string(rt.screenWidth) + "x" + std::to_string(rt.screenHeight));
    }

    // The picture's colour at a point of the 576 x 1024 reference layout (from the top-left).
    Color32 At(const Image& image, float x, float y) const {
        const float scale = static_cast<float>(rt.screenWidth) / 576.0f;
        const float top = (static_cast<float>(rt.screenHeight) - 1024.0f * scale) / 2;
        return image.GetPixel(static_cast<int>(x * scale),
                              image.Height() - 1 - static_cast<int>(top + y * scale));
    }

    test::ScratchFolder folder;
    test::OffscreenWindow window;
    bool opened = false;
    test::TestRuntime rt;
    HeadlessBackend input;
};

bool Greenish(Color32 c) {
    return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40;
}

// The window of a panel: its light face.
bool PanelFace(Color32 c) {
    return c.r > 200 && c.g > 200 && c.b > 190;
}

TEST(MenuScreenshotsTest, TheMenuAndEachPanelAtPhoneSizes) {
    for (auto [width, height] : {std::pair{576, 1024}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        MenuShooter s(width, height);
        ASSERT_TRUE(s.opened);
        const Image menu = s.Take("menu");
        // The PLAY button's green face beside its caption; the backdrop where a panel would be.
        EXPECT_TRUE(Greenish(s.At(menu, 205, 545)));
        EXPECT_FALSE(PanelFace(s.At(menu, 100, 470)));

        s.Tap("MainMenu/PlayBtn");
        const Image mode = s.Take("menu-mode");
        EXPECT_TRUE(PanelFace(s.At(mode, 100, 470)));
        EXPECT_FALSE(Greenish(s.At(mode, 205, 545))) << "the menu under the panel is dimmed";

        s.Tap("MainMenu/ModeSelectionUI/UI/Window/SurvivalBtn");
        const Image prompt = s.Take("menu-continue");
        EXPECT_TRUE(Greenish(s.At(prompt, 200, 545))) << "CONTINUE";
        // One panel at a time: the mode panel's green header and its close button have gone.
        // Behind it only the dimmed menu, blue, with neither green nor pink.
        for (float x = 110; x < 470; x += 8) EXPECT_LT(s.At(prompt, x, 250).g, s.At(prompt, x, 250).b) << x;
        EXPECT_LT(s.At(prompt, 500, 280).r, s.At(prompt, 500, 280).b) << "no second close button";
        s.Tap("MainMenu/ContinuePromptUI/UI/Window/CloseBtn");
        s.Tap("MainMenu/ModeSelectionUI/UI/Window/CloseBtn");
        const Image again = s.Take("menu-closed");
        EXPECT_LT(test::ColourDistance(s.At(again, 205, 545), s.At(menu, 205, 545)), 10)
            << "the menu is back as it was";

        // A share from the menu: the notice at the bottom gives the whole text with the link
        // and leaves the buttons' captions in sight.
        s.Tap("MainMenu/ShareBtn");
        const Image shared = s.Take("menu-share");
        int captionsChanged = 0;
        for (float y = 750; y < 785; y += 2)
            for (float x = 100; x < 480; x += 3)
                captionsChanged += test::ColourDistance(s.At(shared, x, y), s.At(menu, x, y)) > 60;
        EXPECT_EQ(captionsChanged, 0);
        EXPECT_LT(s.At(shared, 288, 1000).r, 60) << "the notice's plate";
        s.rt.StepFrames(240);  // it goes by itself

        s.Tap("MainMenu/SettingsBtn");
        const Image settings = s.Take("menu-settings");
        EXPECT_TRUE(PanelFace(s.At(settings, 100, 470)));
        s.Tap("MainMenu/SettingsUI/UI/Window/SoundBtn");
        s.Tap("MainMenu/SettingsUI/UI/Window/MusicBtn");
        const Image off = s.Take("menu-settings-off");
        // The switches' pictures changed, and nothing else in the window.
        int changed = 0, elsewhere = 0;
        for (float y = 300; y < 740; y += 4)
            for (float x = 80; x < 500; x += 4) {
                const bool differs = test::ColourDistance(s.At(settings, x, y), s.At(off, x, y)) > 90;
                const bool onSwitch = y > 370 && y < 480;
                (onSwitch ? changed : elsewhere) += differs;
            }
        EXPECT_GT(changed, 20);
        EXPECT_EQ(elsewhere, 0);
    }
}

}  // namespace
}  // namespace zd

// Pictures of what the shell puts over play, drawn by the offscreen SDL backend in the real
// puzzle scene: the test ad network's banner and interstitial, the rating prompt and a share
// notice. Written to $ZD_SCREENSHOT_DIR (default: "screenshots") to be looked at; chosen
// pixels are checked here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "platform/Image.h"
#include "platform/KeyValueStore.h"
#include "platform/TestAdNetwork.h"
#include "shell/AdsManager.h"
#include "shell/AppStoreManager.h"
#include "shell/Notice.h"
#include "shell/PopupHandler.h"
#include "shell/PopupManager.h"
#include "shell/ShareManager.h"
#include "support/GameProcess.h"
#include "support/OffscreenWindow.h"
#include "support/PuzzleSceneHarness.h"

namespace zd {
namespace {
namespace fs = std::filesystem;

// Opens the puzzle scene in an offscreen window of 576 x 1024, the size the pixel positions below
// are chosen for. The factory moves `services` into the harness, so it can pass them on for one
// call only.
struct Shots : test::OffscreenScene<test::PuzzleSceneHarness> {
    explicit Shots(std::function<void(Runtime&)> services)
        : OffscreenScene(576, 1024, [&](IBackend* drawer) {
              return std::make_unique<test::PuzzleSceneHarness>(576, 1024, 3, drawer, std::move(services));
          }) {}
};

// Compares red, green and blue by the sum of their differences and ignores alpha. A pixel off by 9
// in each channel (27) still matches; off by 10 in each (30) does not.
bool Near(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 30;
}

// Samples the same spots before, during and after the interstitial. Pixel rows count from the
// bottom, so (300, 10) lies in the banner.
TEST(AdScreenshotsTest, TheTestBannerLiesAcrossTheBottomAndTheInterstitialCoversEverything) {
    auto network = std::make_shared<TestAdNetwork>();
    Shots s([&](Runtime& r) { r.SetService<IAds>(network); });
    ASSERT_TRUE(s.opened);
    auto& rt = s.scene->rt;
    ASSERT_TRUE(s.scene->WaitUntilReady());
    // Both ads must be there first: the banner for the first picture, the loaded interstitial for
    // ShowAdMob.
    ASSERT_TRUE(
        rt.StepUntil([&] { return network->BannerVisible() && network->IsInterstitialLoaded(); }, 200));

    const Image banner = s.Take("ads_banner");
    const Color32 face{255, 236, 153, 255};
    EXPECT_TRUE(Near(banner.GetPixel(300, 10), face)) << "the banner's face at the bottom";
    EXPECT_TRUE(Near(banner.GetPixel(34, 28), {230, 70, 60, 255})) << "its TEST AD tag";
    EXPECT_FALSE(Near(banner.GetPixel(300, 200), face)) << "the play field above it";

    AdsManager::Instance()->ShowAdMob();
    const Image full = s.Take("ads_interstitial");
    EXPECT_TRUE(Near(full.GetPixel(20, 500), {24, 30, 44, 255})) << "the ad's own screen";
    EXPECT_TRUE(Near(full.GetPixel(288, 350), {248, 248, 252, 255})) << "its card";
    // This pixel showed the banner's face in the first picture, so finding the ad's screen here
    // proves the drawing order.
    EXPECT_TRUE(Near(full.GetPixel(300, 10), {24, 30, 44, 255})) << "over the banner too";

    network->CloseInterstitial();
    const Image after = s.Take("ads_closed");
    // After closing, the two pixels swap back: the banner is visible again and the ad's screen is
    // gone.
    EXPECT_TRUE(Near(after.GetPixel(300, 10), face));
    EXPECT_FALSE(Near(after.GetPixel(20, 500), {24, 30, 44, 255}));
}

TEST(AdScreenshotsTest, TheRatingPromptAndAShareNoticeOverPlay) {
    Shots s([](Runtime&) {});
    ASSERT_TRUE(s.opened);
    auto& rt = s.scene->rt;
    ASSERT_TRUE(s.scene->WaitUntilReady());
    AppStoreManager::Instance()->ShowRatingPopup();
    rt.StepFrames(30);  // until it has slid in
    const Image prompt = s.Take("rating_prompt");
    EXPECT_TRUE(Near(prompt.GetPixel(288, 470), {245, 238, 226, 255})) << "the prompt's window";

    PopupManager::Instance()->HidePopup();
    // Gives the hide clip time to finish, so that the prompt is out of the notice's picture.
    rt.StepFrames(40);
    // The notice appears only on the clipboard path or when sharing is unavailable, so this check
    // relies on the scene having no share sheet.
    ShareManager::Instance()->Share("Hey, I'm playing this awesome Zorizu Duvazuv game:", true);
    rt.StepFrames(2);
    const Image notice = s.Take("share_notice");
    EXPECT_TRUE(Near(notice.GetPixel(288, 40), {30, 34, 48, 255})) << "the notice's plate";
}

// Runs the real game three times with different ad options and looks at one banner pixel in each
// screenshot. The process id in the folder's name keeps test processes running at the same time
// apart.
TEST(AdScreenshotsTest, TheGameShowsTestAdsOnlyWhenAskedTo) {
    const fs::path folder = fs::temp_directory_path() / ("zd-ads-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const Color32 face{255, 236, 153, 255};
    for (const char* ads : {"", "--ads test", "--ads fail"}) {
        // Each run overwrites the same picture, which is why the exit status is checked before the
        // file is read.
        const fs::path png = folder / "shot.png";
        test::GameRun run =
            test::RunGame("--headless --scene LevelBased --frames 80 " + std::string(ads) + " --data-dir '" +
                          folder.string() + "' --screenshot '" + png.string() + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        std::ifstream in(png, std::ios::binary);
        std::optional<Image> shot =
            Image::DecodePng(std::vector<uint8_t>{std::istreambuf_iterator<char>(in), {}});
        ASSERT_TRUE(shot) << ads;
        // Compares two truths: the banner's face must be there with "--ads test" and must be
        // absent both without the option and with "--ads fail".
        EXPECT_EQ(Near(shot->GetPixel(300, 10), face), std::string(ads) == "--ads test") << "'" << ads << "'";
        if (std::string(ads) == "--ads fail") {
            // A missing banner alone would look like the run without ads; the logged event shows
            // that a request was made and failed.
            EXPECT_NE(run.output.find("HandleFailedToReceiveAd event received with message:"),
                      std::string::npos);
        }
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace zd

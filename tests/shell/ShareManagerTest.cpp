// Sharing from the game's puzzle scene: the desktop's clipboard, a phone's share sheet, and
// screenshots.
#include "shell/ShareManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/PuzzleBoard.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/headless/RecordingShareSheet.h"
#include "platform/headless/RecordingSystemShell.h"
#include "platform/headless/StillScreenCapture.h"
#include "platform/ui/RectTransform.h"
#include "screens/GameOverUI.h"
#include "screens/GameOverUILevel.h"
#include "screens/GameUI.h"
#include "shell/AppStoreManager.h"
#include "shell/Notice.h"
#include "support/PuzzleSceneHarness.h"

namespace zd {
namespace {
using test::PuzzleSceneHarness;

const std::string kText = "Hey, I'm playing this awesome Zorizu Duvazuv game:";

// Reads the link from the live manager, so call it only while a harness with an AppStoreManager
// exists.
std::string StoreLink() {
    return AppStoreManager::Instance()->StoreListingLink();
}

// The game-over share tells of the ended game's score (none for a score of 0); the notice shows
// the whole text that was copied, link included.
TEST(ShareManagerTest, TheGameOverShareButtonCopiesTheScoreTextAndStoreLinkWithANotice) {
    // A score of 0 leaves out the score sentence, 1 takes the singular "point" and 340 the plural.
    struct Case {
        int shownScore;
        std::string text;
    } cases[] = {
        {0, kText}, {340, "I just scored 340 points! " + kText}, {1, "I just scored 1 point! " + kText}};
    for (const Case& c : cases) {
        PuzzleSceneHarness s;
        ASSERT_TRUE(s.WaitUntilReady());
        // The score goes in through the game UI before the overlay opens, as the shared text is
        // built from it when the button is tapped.
        s.board->gameUI->ShowScore(c.shownScore);
        auto* over = s.rt.FindObjectOfType<GameOverUILevel>(true);
        over->ShowGameOverUI();
        s.StepFrames(60);
        GameObject* button = over->ui->Find("Window/ShareBtn");
        ASSERT_NE(button, nullptr);
        const Rect r = RectTransform::Of(button)->CanvasRect();
        s.input.Tap({r.x + r.width / 2, r.y + r.height / 2});
        s.StepFrames(2);

        EXPECT_EQ(s.shell->clipboard, c.text + "\n" + StoreLink());
        EXPECT_EQ(StoreLink().rfind("https://", 0), 0u);
        Notice* notice = Notice::Current(s.rt);
        ASSERT_NE(notice, nullptr);
        EXPECT_NE(notice->text.find("clipboard"), std::string::npos);
        EXPECT_NE(notice->text.find(c.text + "\n" + StoreLink()), std::string::npos) << notice->text;
        // The notice's lifetime in frames at 60 a second, with two to spare for rounding and
        // removal.
        s.StepFrames(static_cast<int>(Notice::kSeconds * 60) + 2);
        EXPECT_EQ(Notice::Current(s.rt), nullptr) << "the notice goes by itself";
    }
}

TEST(ShareManagerTest, AShareSheetGetsThePlainTextAndTheClipboardIsLeftAlone) {
    auto sheet = std::make_shared<RecordingShareSheet>();
    // The share sheet is registered while the harness is being set up. With one present, sharing
    // goes to it and neither the clipboard nor a notice is used.
    PuzzleSceneHarness s(576, 1024, 1, nullptr, [&](Runtime& r) { r.SetService<IShareSheet>(sheet); });
    ShareManager::Instance()->Share(kText, true, "", "", "Share via...");
    // The second call leaves the link out, so its text must arrive unchanged, without a trailing
    // line break.
    ShareManager::Instance()->Share("no link", false);
    ASSERT_EQ(sheet->shared.size(), 2u);
    EXPECT_EQ(sheet->shared[0].text, kText + "\n" + StoreLink());
    EXPECT_EQ(sheet->shared[0].mimeType, "text/plain");
    EXPECT_EQ(sheet->shared[0].chooserTitle, "Share via...");
    EXPECT_EQ(sheet->shared[1].text, "no link");
    EXPECT_EQ(s.shell->clipboard, "");
    EXPECT_EQ(Notice::Current(s.rt), nullptr);
}

TEST(ShareManagerTest, AScreenshotShareWritesThePictureIntoTheDataFolderAndNamesItInTheNotice) {
    Image picture(4, 3);
    // One coloured pixel away from the origin lets the test see that the picture survives encoding
    // and decoding without being flipped or shifted.
    picture.SetPixel(1, 2, {200, 10, 20, 255});
    auto capture = std::make_shared<StillScreenCapture>(picture);
    PuzzleSceneHarness s(576, 1024, 1, nullptr, [&](Runtime& r) { r.SetService<IScreenCapture>(capture); });
    ShareManager* share = ShareManager::Instance();
    const std::string path = share->ScreenshotPath();
    EXPECT_EQ(path, s.rt.GetService<FileSystem>()->PersistentDataPath() + "/Screenshot.png");

    // The capture and the writing of the file finish in later frames, so the test waits for the
    // notice before it looks for the file.
    share->TakeAndShareScreenshot(kText, true);
    ASSERT_TRUE(s.rt.StepUntil([&] { return Notice::Current(s.rt) != nullptr; }, 30));
    EXPECT_EQ(capture->requests, 1);
    ASSERT_TRUE(ShareManager::IsFileAvailable(path));
    auto bytes = s.rt.GetService<FileSystem>()->ReadAllBytes(path);
    ASSERT_TRUE(bytes);
    // Decoding the bytes proves that the file is a real PNG of the captured picture and not merely
    // present.
    std::optional<Image> saved = Image::DecodePng(*bytes);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Width(), 4);
    EXPECT_EQ(saved->GetPixel(1, 2).r, 200);
    EXPECT_NE(Notice::Current(s.rt)->text.find(path), std::string::npos);
    EXPECT_EQ(s.shell->clipboard, kText + "\n" + StoreLink());

    // The sprite is made from the saved screenshot: it has the picture's width of 4 and a central
    // pivot, and is null once the file has been cleared.
    SpritePtr image = share->GetShareBtnImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->rect.width, 4);
    EXPECT_EQ(image->pivot, Vector2(0.5f, 0.5f));
    share->ClearScreenshot();
    EXPECT_FALSE(ShareManager::IsFileAvailable(path));
    EXPECT_FALSE(share->GetShareBtnImage());
}

TEST(ShareManagerTest, WithoutAScreenReaderTheTextIsSharedAloneAndNoMissingPictureIsNamed) {
    PuzzleSceneHarness s;
    Log::Capture log;
    // This harness is given no screen capture service. The share still goes through with the text
    // alone, the failure is logged, and the notice must not mention the screenshot file, which was
    // never written.
    ShareManager::Instance()->TakeAndShareScreenshot(kText, false);
    ASSERT_TRUE(s.rt.StepUntil([&] { return Notice::Current(s.rt) != nullptr; }, 30));
    EXPECT_EQ(s.shell->clipboard, kText);
    EXPECT_EQ(Notice::Current(s.rt)->text.find("Screenshot"), std::string::npos);
    EXPECT_FALSE(log.Errors().empty());
}

}  // namespace
}  // namespace zd

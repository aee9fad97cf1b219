// The back key (Escape on desktop, the phone's back key) as the back button of each screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/PuzzleBoard.h"
#include "content/GameContent.h"
#include "levels/LevelLoader.h"
#include "platform/Log.h"
#include "platform/StandardServices.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "platform/ui/Button.h"
#include "screens/GameWinUI.h"
#include "screens/ModeSelectionUI.h"
#include "screens/PauseUI.h"
#include "screens/SettingsUI.h"
#include "shell/PopupManager.h"
#include "support/PuzzleSceneHarness.h"
#include "support/ScratchFolder.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
using test::TestRuntime;

// Runs the main menu headlessly, with a scratch data folder and an in-memory store. The services
// go in before the scene loads, so its objects find them from their first frame.
struct MenuRun {
    MenuRun() {
        StandardServices::Options options;
        options.dataDir = folder.Path();
        options.memoryStore = true;
        StandardServices::Install(rt, options);
        // Set after Install so that the recording device is the one in force.
        rt.SetService<IAudioDevice>(std::make_shared<RecordingAudioDevice>());
        rt.SetBackend(&input);
        content::RegisterScenes(rt);
        rt.LoadScene("MainMenu");
        rt.StepFrames(1);
    }
    // Members are destroyed in reverse order, so input goes before rt; detaching it here keeps the
    // runtime from holding a dangling backend while it shuts down.
    ~MenuRun() { rt.SetBackend(nullptr); }
    void Back() {
        // One press, then 40 frames, so that a closing panel has become inactive before Shown
        // looks at it.
        input.PressBack();
        rt.StepFrames(40);  // and the clips
    }
    bool Shown(const char* panel) const {
        return rt.Find(std::string("MainMenu/") + panel + "/UI")->ActiveSelf();
    }
    GameObject* Object(const char* path) const { return rt.Find(std::string("MainMenu/") + path); }

    test::ScratchFolder folder;
    TestRuntime rt;
    HeadlessBackend input;
};

TEST(BackKeyTest, InTheMainMenuItClosesThePanelOnTopAndThenEndsTheGame) {
    MenuRun run;
    run.Object("PlayBtn")->GetComponent<Button>()->Click();
    run.rt.StepFrames(40);
    // Opened directly on top of the panel that Play has shown, which gives two open panels; each
    // press must close just one, the later one first.
    run.Object("ContinuePromptUI")->GetComponent<ModeSelectionUI>()->ShowModeSelection();
    run.rt.StepFrames(40);
    ASSERT_TRUE(run.Shown("ModeSelectionUI"));
    ASSERT_TRUE(run.Shown("ContinuePromptUI"));

    run.Back();
    EXPECT_FALSE(run.Shown("ContinuePromptUI"));
    EXPECT_TRUE(run.Shown("ModeSelectionUI"));
    run.Back();
    EXPECT_FALSE(run.Shown("ModeSelectionUI"));
    EXPECT_FALSE(run.rt.QuitRequested());

    run.Object("SettingsBtn")->GetComponent<Button>()->Click();
    run.rt.StepFrames(40);
    run.Back();
    EXPECT_FALSE(run.rt.FindObjectOfType<SettingsUI>()->IsShown());
    EXPECT_FALSE(run.rt.QuitRequested());

    // Nothing left to close: the game ends, without a question.
    run.Back();
    EXPECT_TRUE(run.rt.QuitRequested());
    // A null popup shows that no confirmation was raised on the way out.
    EXPECT_EQ(PopupManager::Instance()->popup, nullptr);
}

TEST(BackKeyTest, APopupTakesTheKeyAsItsCloseButton) {
    MenuRun run;
    int closed = 0;
    PopupManager* popups = PopupManager::Instance();
    // The callback hides the popup itself, and the counter shows that one press calls it exactly
    // once.
    popups->ShowPopup(
        "Heading", "Message", "Yes", "No", [] {}, [] {},
        [&] {
            ++closed;
            PopupManager::Instance()->HidePopup();
        });
    run.rt.StepFrames(40);
    run.Back();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popups->IsShowing());
    // No panel is open here, so a key that also reached the menu would have ended the game.
    EXPECT_FALSE(run.rt.QuitRequested()) << "the menu under the popup kept still";

    // Without a close button the negative one answers.
    int refused = 0;
    // The last argument, the close callback, is null this time, so the press has to reach the
    // negative callback before it.
    popups->ShowPopup(
        "Heading", "Message", "Yes", "No", [] {},
        [&] {
            ++refused;
            PopupManager::Instance()->HidePopup();
        },
        nullptr);
    run.rt.StepFrames(40);
    run.Back();
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(popups->IsShowing());
    EXPECT_FALSE(run.rt.QuitRequested());
}

TEST(BackKeyTest, InALevelItPausesResumesAndLeavesAnEndedGame) {
    test::PuzzleSceneHarness s;
    ASSERT_TRUE(s.WaitUntilReady());
    auto* pause = s.rt.FindObjectOfType<PauseUI>(true);
    ASSERT_NE(pause, nullptr);

    s.input.PressBack();
    s.StepFrames(2);
    EXPECT_TRUE(s.board->IsGamePaused());
    EXPECT_TRUE(pause->ui->ActiveSelf());
    // Lets the overlay finish sliding in before the next press.
    s.StepFrames(40);

    s.input.PressBack();
    s.StepFrames(2);
    EXPECT_TRUE(s.board->IsGamePaused()) << "paused until the overlay is gone";
    // If this press counted as a new pause, the board would still be paused after the 40 frames
    // below.
    s.input.PressBack();  // while it slides out: nothing more
    s.StepFrames(40);
    EXPECT_FALSE(s.board->IsGamePaused());
    EXPECT_FALSE(pause->ui->ActiveSelf());

    // A won level: the key leaves for the level list, as the overlay's Levels button.
    s.Play(s.Grid({"...RR...."}));
    s.LoadShot(0);
    // The row holds reds in columns 3 and 4; a red shot at column 2 makes a group of three, and
    // its burst empties the board and wins the level.
    ASSERT_TRUE(s.FireAt(s.board->GetBubblePosition(0, 2)));
    auto* win = s.rt.FindObjectOfType<GameWinUI>(true);
    // Waits for at most 300 frames, and presses the key as soon as the overlay is active.
    ASSERT_TRUE(s.rt.StepUntil([&] { return win->ui->ActiveSelf(); }, 300));
    Log::Capture log;
    s.input.PressBack();
    s.StepFrames(2);
    EXPECT_EQ(s.rt.ActiveSceneName(), LevelLoader::Instance()->levelSelectionSceneName);
    EXPECT_EQ(s.rt.time.timeScale, 1) << "an ended game is not paused";
}

}  // namespace
}  // namespace zd

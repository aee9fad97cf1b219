/*
 * Drives the pause overlay inside whole running scenes: buttons are tapped by path, and the
 * outcome is read from the clock, the board, the music, the log and the active scene. A test
 * builds a harness, waits until it is ready, pauses, and then leaves by one of the overlay's
 * buttons or calls its handler directly. Pausing sets the time scale to 0, so progress is made by
 * stepping frames in real time. The last test uses the survival scene and follows a saved game
 * through the file on disk.
 */
#include "screens/PauseUI.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "board/PuzzleBoard.h"
#include "board/SurvivalBoard.h"
#include "content/scenes/HudWidgets.h"
#include "levels/LevelLoader.h"
#include "persistence/SaveFileCodec.h"
#include "platform/Animation.h"
#include "platform/AtomicFile.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Label.h"
#include "screens/GameUI.h"
#include "shell/AudioManager.h"
#include "support/ExpectWiringError.h"
#include "support/PuzzleSceneHarness.h"
#include "support/SurvivalSceneHarness.h"

namespace zd {
namespace {
using test::PuzzleSceneHarness;
using test::TestRuntime;
using ::testing::ElementsAre;

// Paths for Tap leave out the "GameUI/" with which TapButton's paths begin in the survival test.
constexpr const char* kPauseBtn = "TopBar/PauseBtn";
constexpr const char* kResumeBtn = "PauseUI/UI/Window/ResumeBtn";

// Clock and board must both be stopped. The negation already holds when just one of them runs
// again, so a test that needs both resumed has to check them separately.
bool IsPaused(PuzzleSceneHarness& s) {
    return s.rt.time.timeScale == 0 && s.board->IsGamePaused();
}

TEST(PauseUITest, TheGameStaysPausedThroughTheHideClipAndResumesWithItsMusicAtItsEnd) {
    PuzzleSceneHarness s;
    ASSERT_TRUE(s.WaitUntilReady());
    s.WaitForMusic();
    // The result is dropped on purpose: taking the sounds empties the list, so the exact matches
    // below see only what each tap played.
    s.TakePlayed();
    s.pauses.clear();  // the intro's
    s.Tap(kPauseBtn);
    EXPECT_TRUE(IsPaused(s));
    EXPECT_TRUE(s.MusicPaused());
    EXPECT_TRUE(s.hud.pauseUI->ui->ActiveSelf());
    EXPECT_THAT(s.TakePlayed(), ElementsAre("Button", "Swoosh"));
    s.StepSeconds(1);
    EXPECT_TRUE(IsPaused(s)) << "a shown overlay keeps the game paused";

    s.Tap(kResumeBtn);
    EXPECT_THAT(s.TakePlayed(), ElementsAre("Button", "Swoosh"));
    // The tap has already stepped one frame, so the hide began one frame before the present time.
    const double hideStarted = s.rt.time.realTime - TestRuntime::kFrame;  // the click's frame
    int frames = 0;
    // Each visible frame is checked before it is stepped. The limit of 100 frames makes an overlay
    // that stays open fail at the assertion below instead of looping for ever.
    while (s.hud.pauseUI->ui->ActiveSelf() && frames++ < 100) {
        EXPECT_TRUE(IsPaused(s)) << "still hiding";
        EXPECT_TRUE(s.MusicPaused());
        s.rt.Step(TestRuntime::kFrame);
    }
    ASSERT_FALSE(s.hud.pauseUI->ui->ActiveSelf());
    // Closing a little late is allowed, closing early is not; 1e-4 absorbs the rounding of summed
    // frame times.
    EXPECT_GE(s.rt.time.realTime - hideStarted, HudWidgets::kHideSeconds - 1e-4);
    EXPECT_EQ(s.rt.time.timeScale, 1);
    EXPECT_FALSE(s.board->IsGamePaused());
    EXPECT_FALSE(s.MusicPaused()) << "in the same frame as the game";
    // The exact list also rules out a repeated notice, such as a second resume.
    EXPECT_THAT(s.pauses, ElementsAre("GamePaused(true)", "GamePaused(false)"));
}

TEST(PauseUITest, EveryOtherWayOutResumesTimeBeforeTheNextSceneStarts) {
    struct Case {
        const char* button;
        const char* scene;
        bool built;  // false: a scene the game lacks, whose load fails and leaves the scene as it was
    };
    const Case cases[] = {
        {"PauseUI/UI/Window/RestartBtn", "LevelBased", true},
        {"PauseUI/UI/Window/BackBtn", "LevelSelection", true},
        {"PauseUI/UI/Window/HomeBtn", "MainMenu", true},
    };
    for (const Case& c : cases) {
        // The tap leaves the scene, so each way out gets a fresh one.
        PuzzleSceneHarness s;
        ASSERT_TRUE(s.WaitUntilReady());
        s.WaitForMusic();
        s.Tap(kPauseBtn);
        s.StepSeconds(1);
        ASSERT_TRUE(IsPaused(s));
        s.TakePlayed();
        const std::string before = s.rt.ActiveSceneName();
        Log::Capture log;
        s.Tap(c.button);
        EXPECT_EQ(s.TakePlayed().front(), "Button") << c.button;
        // A way out that cannot be taken leaves the game paused under its overlay.
        EXPECT_EQ(s.rt.time.timeScale, c.built ? 1 : 0) << c.button;
        // The board belongs to the scene being left, so it is read before SceneAfterAFrame lets
        // the next one in. That order also shows that the button itself resumed the game, not the
        // new scene.
        EXPECT_EQ(s.board->IsGamePaused(), !c.built) << c.button;
        EXPECT_EQ(s.MusicPaused(), !c.built) << c.button;
        EXPECT_EQ(s.SceneAfterAFrame(), c.built ? c.scene : before) << c.button;
        EXPECT_EQ(log.Contains("Scene '" + std::string(c.scene) + "' couldn't be loaded"), !c.built)
            << c.button;
        // The puzzle scene holds game time for its own intro, then lets it run.
        if (s.rt.ActiveSceneName() == "LevelBased") s.StepSeconds(LevelLoader::READY_ANIM_SECONDS + 0.1f);
        EXPECT_EQ(s.rt.time.timeScale, c.built ? 1 : 0) << c.button;
    }
}

TEST(PauseUITest, AWayOutToASceneTheGameLacksLeavesTheGamePaused) {
    for (const char* button : {"PauseUI/UI/Window/BackBtn", "PauseUI/UI/Window/HomeBtn"}) {
        PuzzleSceneHarness s;
        ASSERT_TRUE(s.WaitUntilReady());
        LevelLoader* levels = LevelLoader::Instance();
        ASSERT_NE(levels, nullptr);
        // Both names are redirected, so one setup serves the button to the level selection and the
        // one to the main menu. It must happen before the tap that starts the load.
        levels->mainMenuSceneName = levels->levelSelectionSceneName = "Nowhere";
        s.Tap(kPauseBtn);
        s.StepSeconds(1);
        const std::string scene = s.rt.ActiveSceneName();
        // Declared before the tap and alive until the end of the pass, so the failed load falls
        // within its scope.
        test::ExpectWiringError wiring;
        Log::Capture log;
        s.Tap(button);
        EXPECT_TRUE(log.Contains("Scene 'Nowhere' couldn't be loaded")) << button;
        EXPECT_TRUE(IsPaused(s)) << button;
        EXPECT_TRUE(s.hud.pauseUI->ui->ActiveSelf()) << button;
        EXPECT_EQ(s.SceneAfterAFrame(), scene) << button;
    }
}

// The overlay normally closes on an event at the end of its hide clip. This clip has a length but
// no events, so waiting for one would leave the game paused for ever.
TEST(PauseUITest, AHideClipThatCannotEndTheOverlayResumesAtOnce) {
    PuzzleSceneHarness s;
    ASSERT_TRUE(s.WaitUntilReady());
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "NoEnd";
    clip->length = 0.3f;
    s.hud.pauseUI->hideClip = clip;
    s.Tap(kPauseBtn);
    ASSERT_TRUE(IsPaused(s));
    test::ExpectWiringError wiring;
    Log::Capture log;
    // Called directly, with no frame stepped afterwards, so the checks see only what this one call
    // did.
    s.hud.pauseUI->ResumeBtn_OnClick();
    EXPECT_FALSE(s.hud.pauseUI->ui->ActiveSelf());
    EXPECT_FALSE(IsPaused(s));
    EXPECT_TRUE(log.Contains("has no HideAnim_OnEnded event"));
}

// With the time scale at 0, a player on game time would never advance: the hide clip would not
// reach its end and the game could not resume.
TEST(PauseUITest, ThePausePlayerRunsInRealTime) {
    PuzzleSceneHarness s;
    ASSERT_TRUE(s.WaitUntilReady());
    Animation* player = s.hud.pauseUI->anim;
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->useRealTime);
    EXPECT_EQ(player->GetGameObject(), s.hud.pauseUI->GetGameObject()) << "found on the overlay's own object";
}

// The survival home button keeps the game the board holds: its score and grid come from the
// board, not from the score label or the holder of the grid's objects found by name.
TEST(PauseUITest, TheSurvivalHomeButtonKeepsTheBoardsOwnScoreAndGrid) {
    test::SurvivalSceneHarness s;
    s.Load("Survival");
    // Each cell is written as its type and a comma, the last one included. The final comparison is
    // on this exact text.
    std::string gridText;
    for (const auto& row : s.Grid({"RRYYGGBBR", "Y"}))
        for (int type : row) gridText += std::to_string(type) + ",";
    // The save has to be on disk before the second load, which restores the board from it.
    AtomicFile::Write(s.SavePath(), SaveFileCodec::Encode(SurvivalSave{300, 120, "Y", 1, gridText}));
    s.Load("Survival");
    ASSERT_TRUE(s.WaitUntilReady());
    ASSERT_EQ(s.board->Score(), 120);
    // Now only the board knows the game: the save on disk holds none, the label and the holder
    // tell nothing.
    AtomicFile::Write(s.SavePath(), SaveFileCodec::Encode(SurvivalSave{300, 0, "N", 1, ""}));
    s.rt.Find("Score/Value")->GetComponent<Label>()->text = "-";
    s.rt.Find("BubblesHolder")->name = "Cells";

    s.TapButton("GameUI/TopBar/PauseBtn");
    s.StepFrames(40);
    s.TapButton("GameUI/PauseUI/UI/Window/HomeBtn");
    s.StepFrames(1);
    ASSERT_EQ(s.rt.ActiveSceneName(), "MainMenu");
    const std::optional<SurvivalSave> saved = SaveFileCodec::Decode(*AtomicFile::Read(s.SavePath()));
    ASSERT_TRUE(saved.has_value());
    // The file last held 0 and the label "-", so 120 can only have come from the board.
    EXPECT_EQ(saved->currentScore, 120);
    EXPECT_EQ(saved->bubbleType, gridText);
}

}  // namespace
}  // namespace zd

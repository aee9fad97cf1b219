#include "screens/PauseUI.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/scenes/HudWidgets.h"
#include "levels/LevelLoader.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "screens/GameUI.h"
#include "shell/AudioManager.h"
#include "support/ExpectWiringError.h"
#include "support/PuzzleSceneFixture.h"

namespace zd {
namespace {
using test::PuzzleSceneFixture;
using test::TestRuntime;
using ::testing::ElementsAre;

constexpr const char* kPauseBtn = "TopBar/PauseBtn";
constexpr const char* kResumeBtn = "PauseUI/UI/Window/ResumeBtn";

bool IsPaused(PuzzleSceneFixture& s) {
    return s.f.rt.time.timeScale == 0 && s.f.board->IsGamePaused();
}

TEST(PauseUITest, TheGameStaysPausedThroughTheHideClipAndResumesWithItsMusicAtItsEnd) {
    PuzzleSceneFixture s;
    s.Tap(kPauseBtn);
    EXPECT_TRUE(IsPaused(s));
    EXPECT_TRUE(s.MusicPaused());
    EXPECT_TRUE(s.hud.pauseUI->ui->ActiveSelf());
    EXPECT_THAT(s.TakePlayed(), ElementsAre("button", "swoosh"));
    s.StepSeconds(1);
    EXPECT_TRUE(IsPaused(s)) << "a shown overlay keeps the game paused";

    s.Tap(kResumeBtn);
    EXPECT_THAT(s.TakePlayed(), ElementsAre("button", "swoosh"));
    const double hideStarted = s.f.rt.time.realTime - TestRuntime::kFrame;  // the click's frame
    int frames = 0;
    while (s.hud.pauseUI->ui->ActiveSelf() && frames++ < 100) {
        EXPECT_TRUE(IsPaused(s)) << "still hiding";
        EXPECT_TRUE(s.MusicPaused());
        s.f.rt.Step(TestRuntime::kFrame);
    }
    ASSERT_FALSE(s.hud.pauseUI->ui->ActiveSelf());
    EXPECT_GE(s.f.rt.time.realTime - hideStarted, HudWidgets::kHideSeconds - 1e-4);
    EXPECT_EQ(s.f.rt.time.timeScale, 1);
    EXPECT_FALSE(s.f.board->IsGamePaused());
    EXPECT_FALSE(s.MusicPaused()) << "in the same frame as the game";
    EXPECT_THAT(s.f.journal, ElementsAre("GamePaused(true)", "GamePaused(false)"));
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
        PuzzleSceneFixture s;
        s.Tap(kPauseBtn);
        s.StepSeconds(1);
        ASSERT_TRUE(IsPaused(s));
        s.TakePlayed();
        const std::string before = s.f.rt.ActiveSceneName();
        Log::Capture log;
        s.Tap(c.button);
        EXPECT_EQ(s.TakePlayed().front(), "button") << c.button;
        // A way out that cannot be taken leaves the game paused under its overlay.
        EXPECT_EQ(s.f.rt.time.timeScale, c.built ? 1 : 0) << c.button;
        EXPECT_EQ(s.f.board->IsGamePaused(), !c.built) << c.button;
        EXPECT_EQ(s.MusicPaused(), !c.built) << c.button;
        EXPECT_EQ(s.SceneAfterAFrame(), c.built ? c.scene : before) << c.button;
        EXPECT_EQ(log.Contains("Scene '" + std::string(c.scene) + "' couldn't be loaded"), !c.built)
            << c.button;
        // The puzzle scene holds game time for its own intro, then lets it run.
        if (s.f.rt.ActiveSceneName() == "LevelBased") s.StepSeconds(LevelLoader::READY_ANIM_SECONDS + 0.1f);
        EXPECT_EQ(s.f.rt.time.timeScale, c.built ? 1 : 0) << c.button;
    }
}

TEST(PauseUITest, AWayOutToASceneTheGameLacksLeavesTheGamePaused) {
    for (const char* button : {"PauseUI/UI/Window/BackBtn", "PauseUI/UI/Window/HomeBtn"}) {
        PuzzleSceneFixture s;
        LevelLoader* levels = LevelLoader::Instance();
        ASSERT_NE(levels, nullptr);
        levels->mainMenuSceneName = levels->levelSelectionSceneName = "Nowhere";
        s.Tap(kPauseBtn);
        s.StepSeconds(1);
        const std::string scene = s.f.rt.ActiveSceneName();
        test::ExpectWiringError wiring;
        Log::Capture log;
        s.Tap(button);
        EXPECT_TRUE(log.Contains("Scene 'Nowhere' couldn't be loaded")) << button;
        EXPECT_TRUE(IsPaused(s)) << button;
        EXPECT_TRUE(s.hud.pauseUI->ui->ActiveSelf()) << button;
        EXPECT_EQ(s.SceneAfterAFrame(), scene) << button;
    }
}

TEST(PauseUITest, AHideClipThatCannotEndTheOverlayResumesAtOnce) {
    PuzzleSceneFixture s;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "NoEnd";
    clip->length = 0.3f;
    s.hud.pauseUI->hideClip = clip;
    s.Tap(kPauseBtn);
    ASSERT_TRUE(IsPaused(s));
    test::ExpectWiringError wiring;
    Log::Capture log;
    s.hud.pauseUI->ResumeBtn_OnClick();
    EXPECT_FALSE(s.hud.pauseUI->ui->ActiveSelf());
    EXPECT_FALSE(IsPaused(s));
    EXPECT_TRUE(log.Contains("has no HideAnim_OnEnded event"));
}

TEST(PauseUITest, ThePausePlayerRunsInRealTime) {
    PuzzleSceneFixture s;
    Animation* player = s.hud.pauseUI->anim;
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->useRealTime);
    EXPECT_EQ(player->GetGameObject(), s.hud.pauseUI->GetGameObject()) << "found on the overlay's own object";
}

}  // namespace
}  // namespace zd

// The intro the level catalogue gives a game scene once it has loaded: the puzzle board stands
// paused for 1.5 s of real time while the music plays on.
#include <gtest/gtest.h>

#include <memory>

#include "content/GameModeTable.h"
#include "levels/LevelLoader.h"
#include "platform/AudioSource.h"
#include "platform/Time.h"
#include "shell/AudioManager.h"
#include "support/BoardFixture.h"

namespace zd {
namespace {

class LevelLoaderIntroTest : public ::testing::Test {
  protected:
    LevelLoaderIntroTest() {
        // The fixture's own scene plays the part of the puzzle scene, among the game's modes.
        content::RegisterGameModes(f.rt);
        levels->levelBasedSceneName = "Board";
        auto clip = std::make_shared<AudioClip>();
        clip->name = "game";
        clip->samples.assign(static_cast<size_t>(clip->sampleRate) * 30, 0.0f);
        audio->bgMusicGame = clip;
        f.rt.RegisterScene("Elsewhere", [](Runtime&) {});
    }

    // Loads the puzzle scene again; the frame that loads it lasts `dt` of real time.
    void LoadPuzzleScene(float dt) {
        f.rt.LoadScene("Board");
        f.rt.Step(dt);
    }

    test::BoardFixture f;
    // The managers of the first scene stay; the copies each reload brings destroy themselves.
    LevelLoader* levels = LevelLoader::Instance();
    AudioManager* audio = AudioManager::Instance();
};

TEST_F(LevelLoaderIntroTest, PuzzleBoardStandsPausedForOneAndAHalfSecondsOfRealTime) {
    ASSERT_FALSE(f.board->IsGamePaused()) << "the fixture's scene is not a game scene to the catalogue";
    const double loaded = Time::RealTime(), gameTime = Time::GameTime();
    LoadPuzzleScene(0.25f);
    ASSERT_EQ(LevelLoader::Instance(), levels);
    EXPECT_TRUE(f.board->IsGamePaused());
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_EQ(audio->musicSource->clip->name, "game");
    EXPECT_TRUE(audio->musicSource->IsPlaying());

    int resumes = 0;
    f.board->GamePaused.Subscribe([&](bool paused) { resumes += !paused; });
    f.rt.StepUntil([&] { return !f.board->IsGamePaused(); }, 600, 0.05f);
    EXPECT_NEAR(Time::RealTime() - loaded, 1.5, 0.05 + 1e-6);
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_TRUE(audio->musicSource->IsPlaying()) << "the intro leaves the music alone";
    EXPECT_EQ(Time::GameTime(), gameTime) << "game time stood still";

    f.rt.StepFrames(120, 0.05f);
    EXPECT_EQ(resumes, 1);
    EXPECT_FALSE(f.board->IsGamePaused());
}

TEST_F(LevelLoaderIntroTest, PlayerPauseDuringTheIntroIsKept) {
    LoadPuzzleScene(0.25f);
    f.board->PauseGame(true);  // the pause button, half-way through the intro
    f.rt.StepFrames(60, 0.05f);
    EXPECT_TRUE(f.board->IsGamePaused());
    EXPECT_EQ(Time::TimeScale(), 0);
    f.board->ResumeGame(true);
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(LevelLoaderIntroTest, LeavingDuringTheIntroEndsItAndGameTimeRuns) {
    LoadPuzzleScene(0.1f);
    ASSERT_EQ(Time::TimeScale(), 0);
    f.rt.StepFrames(10, 0.05f);
    f.rt.LoadScene("Elsewhere");
    f.rt.Step(0.05f);
    EXPECT_EQ(Time::TimeScale(), 1);
    f.rt.StepFrames(60, 0.05f);  // past the intro's end: nothing is left to resume
    EXPECT_EQ(Time::TimeScale(), 1);

    // Restarting the level during its intro starts a fresh intro on the new board.
    LoadPuzzleScene(0.1f);
    f.rt.StepFrames(20, 0.05f);
    LoadPuzzleScene(0.05f);
    EXPECT_TRUE(f.board->IsGamePaused());
    f.rt.StepFrames(25, 0.05f);  // 1.3 s into the second intro, 2.3 s after the first began
    EXPECT_TRUE(f.board->IsGamePaused());
    f.rt.StepFrames(5, 0.05f);
    EXPECT_FALSE(f.board->IsGamePaused());
}

}  // namespace
}  // namespace zd

// The game modes as the content registers them, each through the registry the catalogue, the
// bot and the command line read: a game scene, started by the scene navigator, and played by
// the bot across a lost game and its restart.
#include <gtest/gtest.h>

#include <string>

#include "board/BubbleShooterBoard.h"
#include "bot/AutoPlayer.h"
#include "content/GameContent.h"
#include "levels/GameModes.h"
#include "levels/LevelLoader.h"
#include "levels/SceneNavigator.h"
#include "platform/Log.h"
#include "support/BoardText.h"
#include "support/SurvivalSceneHarness.h"

namespace zd {
namespace {
using test::SurvivalSceneHarness;
using test::TestRuntime;

// Full down to the last row: the first shot fills it and loses the game.
LevelGrid FullBoard() {
    return test::LevelFromRows({"RYRYRYRYR", "GBGBGBGBG", "RYRYRYRYR", "GBGBGBGBG", "RYRYRYRYR", "GBGBGBGBG",
                                "RYRYRYRYR", "GBGBGBGBG", "RYRYRYRYR", "GBGBGBGBG", "RYRYRYRYR"});
}

TEST(GameModesTest, EveryRegisteredModeIsAGameSceneTheNavigatorStartsAndTheBotPlaysAgain) {
    // Only the harness's runtime is used: the game's services and its registered scenes.
    SurvivalSceneHarness s(5);
    const GameModes* modes = GameModes::Find(s.rt);
    ASSERT_NE(modes, nullptr);
    ASSERT_GE(modes->All().size(), 2u);
    ASSERT_TRUE(SceneNavigator::Go(s.rt, content::DefaultScene(s.rt)));
    s.rt.Step(TestRuntime::kFrame);
    LevelLoader* levels = LevelLoader::Instance();
    ASSERT_NE(levels, nullptr);

    for (const GameMode& mode : modes->All()) {
        // A copy: the name is the catalogue's, and the scene changes below must not move it.
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
        const std::string scene = mode.SceneName(*levels);
        SCOPED_TRACE(scene);
        EXPECT_TRUE(s.rt.HasScene(scene));
        EXPECT_TRUE(levels->IsGameScene(scene, modes));
        ASSERT_TRUE(SceneNavigator::StartGame(s.rt, scene));
        s.rt.Step(TestRuntime::kFrame);
        EXPECT_EQ(s.rt.ActiveSceneName(), scene);
        auto* board = s.rt.FindObjectOfType<BubbleShooterBoard>();
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(s.rt.StepUntil([&] { return board->CanShootBubble() && !board->IsGamePaused(); }, 600));
        board->CreateLevel(FullBoard());

        constexpr int kShots = 5;
        AutoPlayer bot(s.rt, kShots);
        int lost = 0;
        bot.onGameEnded = [&](const BubbleShooterBoard&, bool won, int) { lost += !won; };
        s.rt.SetInputSource(&bot);
        const bool done = s.rt.StepUntil([&] { return bot.Done(); }, 200 * kShots);
        s.rt.SetInputSource(nullptr);
        ASSERT_TRUE(done);
        EXPECT_FALSE(bot.Stalled());
        EXPECT_EQ(bot.Shots(), kShots);
        EXPECT_GE(lost, 1);
        EXPECT_GE(bot.Games(), 2) << "the bot started the mode again";
        EXPECT_EQ(s.rt.ActiveSceneName(), scene) << "and in the mode's own scene";
    }

    // The other scenes are no game: no intro, and nothing for the navigator to start there.
    for (const std::string& other :
         {levels->mainMenuSceneName, levels->levelSelectionSceneName, levels->levelEditorSceneName}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(levels->IsGameScene(other, modes));
        Log::Capture log;
        EXPECT_FALSE(SceneNavigator::StartGame(s.rt, other));
        EXPECT_EQ(log.Errors().size(), 1u);
    }
}

}  // namespace
}  // namespace zd

// The bot on the game's own puzzle and survival scenes, headless, its finger the runtime's
// input source.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "board/Bubble.h"
#include "board/PuzzleBoard.h"
#include "board/SurvivalBoard.h"
#include "bot/AutoPlayer.h"
#include "content/data/ManagerTemplates.h"
#include "grid/CellType.h"
#include "support/PuzzleSceneHarness.h"
#include "support/SurvivalSceneHarness.h"

namespace zd {
namespace {
using test::PuzzleSceneHarness;
using test::SurvivalSceneHarness;
using test::TestRuntime;

// FNV-1a over the cells in play, the score and the move counts.
uint64_t Hash(const BubbleShooterBoard& board) {
    uint64_t h = 1469598103934665603ull;
    // Each value goes in as eight bytes, lowest first, whatever its size: 258 gives 2, 1 and six
    // zeros, and an empty cell's -1 gives eight 0xff bytes. The fixed width keeps neighbouring
    // values from running into each other.
    const auto mix = [&h](int64_t v) {
        for (int k = 0; k < 8; ++k) {
            h ^= static_cast<uint64_t>(v >> (8 * k)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    // The order is part of the hash: the same colours in other cells give another result. The
    // score and counters follow, so two games with equal cells but different histories still
    // differ.
    for (const std::vector<int>& row : board.GetBubbleTypes())
        for (int type : row) mix(type);
    mix(board.numberOfRows);
    mix(board.Score());
    mix(board.TotalMovesCount());
    mix(board.UnsuccessfulMovesCount());
    return h;
}

struct Game {
    std::vector<uint64_t> moves;  // the board's hash after every settled shot
    int shots = 0, games = 0, best = 0;
};

// Plays `shots` shots with the bot on the harness's runtime and records every move.
Game Play(TestRuntime& rt, int shots, const std::function<void(AutoPlayer&)>& eachFrame = nullptr) {
    Game game;
    AutoPlayer bot(rt, shots);
    bot.onMoveSettled = [&](const BubbleShooterBoard& board) { game.moves.push_back(Hash(board)); };
    rt.SetInputSource(&bot);
    // The frame limit, 200 for each shot (12000 for 60 shots), turns a bot that never finishes
    // into a failed expectation below instead of an endless loop.
    for (int frame = 0; frame < 200 * shots && !bot.Done(); ++frame) {
        rt.Step(TestRuntime::kFrame);
        // Calling an empty std::function throws, and the default argument makes an empty one.
        if (eachFrame) eachFrame(bot);
    }
    // The runtime holds a pointer to the local bot, so it must let go before this function
    // returns.
    rt.SetInputSource(nullptr);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // Game can't do.
    EXPECT_TRUE(bot.Done());
    EXPECT_FALSE(bot.Stalled());
    game.shots = bot.Shots();
    game.games = bot.Games();
    game.best = bot.BestScore();
    return game;
}

Game PlaySurvival(uint32_t seed, int shots) {
    SurvivalSceneHarness s(seed);
    s.Load("Survival");
    return Play(s.rt, shots);
}

Game PlayPuzzle(uint32_t seed, int level, int shots) {
    // The start level is static state. It must be set before the harness is constructed and goes
    // back to 0 straight after, so that later tests don't inherit it.
    ManagerTemplates::SetStartLevel(level);
    PuzzleSceneHarness s(576, 1024, seed);
    ManagerTemplates::SetStartLevel(0);
    return Play(s.rt, shots);
}

TEST(AutoPlayerTest, TheSameSeedPlaysTheSameGameMoveForMove) {
    struct Case {
        const char* what;
        std::function<Game(uint32_t)> play;
    };
    const Case cases[] = {
        {"survival", [](uint32_t seed) { return PlaySurvival(seed, 60); }},
        {"puzzle level 4", [](uint32_t seed) { return PlayPuzzle(seed, 4, 40); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each call builds its own harness, so the seed is the only input that differs between the
        // runs.
        const Game a = c.play(11), b = c.play(11), other = c.play(12);
        ASSERT_EQ(a.shots, a.moves.size());
        // Equal lengths are required first, since the loop below indexes both lists. Comparing
        // move by move names the first shot where the games part.
        ASSERT_EQ(a.moves.size(), b.moves.size());
        for (size_t k = 0; k < a.moves.size(); ++k) ASSERT_EQ(a.moves[k], b.moves[k]) << "move " << k + 1;
        EXPECT_EQ(a.games, b.games);
        EXPECT_EQ(a.best, b.best);
        EXPECT_NE(a.moves, other.moves) << "another seed deals other colours";
    }
}

TEST(AutoPlayerTest, ALostSurvivalGameIsStartedAgainAndEveryShotIsCounted) {
    SurvivalSceneHarness s(3);
    s.Load("Survival");
    ASSERT_TRUE(s.WaitUntilReady());
    // Full down to the last row: the first shot fills it and ends the game.
    s.Play(s.Grid({"RYRYRYRYR", "GBGBGBGBG", "RYRYRYRYR", "GBGBGBGBG", "RYRYRYRYR", "GBGBGBGBG", "RYRYRYRYR",
                   "GBGBGBGBG", "RYRYRYRYR", "GBGBGBGBG", "RYRYRYRYR"}));
    const Game game = Play(s.rt, 40);
    EXPECT_EQ(game.shots, 40);
    // The first shot loses the prepared game, so finishing the other shots takes at least a second
    // one.
    EXPECT_GE(game.games, 2);
    EXPECT_GT(game.best, 0);
    // The restart happened behind the harness's back, so its board pointer has to be looked up
    // again before it is used.
    s.Refind();
    ASSERT_NE(s.board, nullptr);
    EXPECT_FALSE(s.board->IsGameOver());
}

TEST(AutoPlayerTest, EveryShotLandsInTheCellItWasAimedAt) {
    ManagerTemplates::SetStartLevel(2);
    PuzzleSceneHarness s(576, 1024, 5);
    ManagerTemplates::SetStartLevel(0);
    // Counts the shots really compared, since the callback skips some; without it the test could
    // pass having checked nothing.
    int checked = 0;
    AutoPlayer bot(s.rt, 30);
    bot.onMoveSettled = [&](const BubbleShooterBoard& board) {
        const ShotPlanner::Shot& plan = bot.LastPlan();
        // A burst empties the cell, else the shot stays there; a lowered board keeps the
        // cells' indices.
        if (!plan.lands || board.IsGameOver()) return;
        const Bubble* cell = board.GetBubbleAt(plan.cell.i, plan.cell.j);
        // A fatal failure here leaves only the callback, not the test, but it does prevent the
        // null access below.
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->BubbleType(), plan.burst > 0 ? kEmptyCell : plan.type)
            << "cell " << plan.cell.i << "," << plan.cell.j << ", burst " << plan.burst;
        ++checked;
    };
    s.rt.SetInputSource(&bot);
    ASSERT_TRUE(s.rt.StepUntil([&] { return bot.Done(); }, 200 * 30));
    s.rt.SetInputSource(nullptr);
    EXPECT_FALSE(bot.Stalled());
    EXPECT_GT(checked, 20);
}

TEST(AutoPlayerTest, TheBotHoldsItsFingerWhileTheBoardRefusesAShot) {
    PuzzleSceneHarness s;
    ASSERT_TRUE(s.WaitUntilReady());
    AutoPlayer bot(s.rt, 2);
    s.rt.SetInputSource(&bot);
    // The finger goes down in the first frame; the board is paused before it is lifted.
    s.rt.Step(TestRuntime::kFrame);
    ASSERT_EQ(s.rt.input.touches.size(), 1u);
    s.board->PauseGame(false);
    s.StepFrames(120);
    EXPECT_EQ(bot.Shots(), 0);
    EXPECT_FALSE(s.board->PlayerBubble()->IsMoving);
    // Pausing doesn't change this answer, so the bot can't rely on it alone to know that it must
    // wait.
    EXPECT_TRUE(s.board->CanShootBubble());
    s.board->ResumeGame(false);
    ASSERT_TRUE(s.rt.StepUntil([&] { return bot.Done(); }, 600));
    s.rt.SetInputSource(nullptr);
    EXPECT_EQ(bot.Shots(), 2);
    EXPECT_EQ(bot.Summary(), "autoplay: 2 shots, 1 games, best score " + std::to_string(s.board->Score()));
}

}  // namespace
}  // namespace zd

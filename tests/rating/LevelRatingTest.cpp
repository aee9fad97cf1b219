// The level rating: the bot on the game's own puzzle scene, and the figures made of its games.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/data/GameColorMappings.h"
#include "levels/CatalogueLevels.h"
#include "levels/CatalogueText.h"
#include "platform/Resources.h"
#include "rating/LevelRating.h"

namespace zd {
namespace {
using Game = LevelRating::Game;

// Levels count from 1 but the catalogue from 0, hence n - 1. If the text cannot be loaded, the
// failure is recorded and decoding goes on with an empty string.
LevelGrid ShippedLevel(int n) {
    const std::optional<std::string> text = Resources(Resources::FindRoot("")).LoadText("Data/Levels/levels");
    EXPECT_TRUE(text.has_value());
    return CatalogueLevels::Decode(CatalogueText::Read(text.value_or("")).at(static_cast<size_t>(n - 1)), n,
                                   12, 9, GameColorMappings()->mappings);
}

TEST(LevelRatingTest, ASeedPlaysTheSameGameAndTheEasiestLevelIsWon) {
    const LevelGrid level = ShippedLevel(1);
    const Game first = LevelRating::Play(level, 3, "");
    const Game again = LevelRating::Play(level, 3, "");
    EXPECT_TRUE(first.won);
    EXPECT_GT(first.shots, 0);
    EXPECT_EQ(again.won, first.won);
    EXPECT_EQ(again.shots, first.shots);
}

// Workers in processes give what playing in turn gives, game for game.
TEST(LevelRatingTest, GamesSpreadOverProcessesComeBackInTheirPlaces) {
    // Four games for three workers cannot be shared out evenly, so results may be finished out of
    // order and still have to land under their own level and game.
    const std::vector<LevelGrid> levels = {ShippedLevel(1), ShippedLevel(2)};
    const auto inTurn = LevelRating::PlayAll(levels, 2, "", 1);
    const auto spread = LevelRating::PlayAll(levels, 2, "", 3);
    ASSERT_EQ(spread.size(), 2u);
    for (size_t n = 0; n < 2; ++n) {
        ASSERT_EQ(spread[n].size(), 2u);
        for (size_t g = 0; g < 2; ++g) {
            EXPECT_EQ(spread[n][g].won, inTurn[n][g].won) << n << " " << g;
            EXPECT_EQ(spread[n][g].shots, inTurn[n][g].shots) << n << " " << g;
        }
    }
    // The first game of a level is the one played with seed 1.
    EXPECT_EQ(spread[0][0].shots, LevelRating::Play(levels[0], 1, "").shots);
}

TEST(LevelRatingTest, FiguresCountOnlyWonGamesForTheShots) {
    struct Case {
        std::vector<Game> games;
        int wins;
        double median, p90, difficulty;
    };
    const double inf = INFINITY;
    // Difficulty is the mean of median and p90, divided by the win rate. For the third case the
    // won games took 8 and 12 shots: median 10, p90 12, mean 11, and half the games won gives 22.
    // The p90 is the shot count at rank ceil(0.9 * wins), so 9 of ten and the second of two.
    // Without a win the shots are 0 and the difficulty is infinite.
    const Case cases[] = {
        {{{true, 10}}, 1, 10, 10, 10},
        {{{true, 10}, {true, 20}}, 2, 15, 20, 17.5},
        // Losses raise the difficulty through the win rate, not the shots.
        {{{true, 8}, {false, 90}, {true, 12}, {false, 3}}, 2, 10, 12, 22},
        {{{true, 1},
          {true, 2},
          {true, 3},
          {true, 4},
          {true, 5},
          {true, 6},
          {true, 7},
          {true, 8},
          {true, 9},
          {true, 10}},
         10,
         5.5,
         9,
         7.25},
        {{{false, 50}, {false, 200}}, 0, 0, 0, inf},
        {{}, 0, 0, 0, inf},
    };
    for (const Case& c : cases) {
        const LevelRating::Figures f = LevelRating::Summarise(c.games);
        EXPECT_EQ(f.games, static_cast<int>(c.games.size()));
        EXPECT_EQ(f.wins, c.wins);
        EXPECT_DOUBLE_EQ(f.medianShots, c.median);
        EXPECT_DOUBLE_EQ(f.p90Shots, c.p90);
        EXPECT_DOUBLE_EQ(f.difficulty, c.difficulty);
    }
}

TEST(LevelRatingTest, ALevelIsOutOfOrderWhenClearlyEasierThanTheHardestBeforeIt) {
    // Makes one level per difficulty; an infinite one stands for a level never won. The result
    // holds, for each level, the index of the harder level before it, or -1 when it is in order.
    const auto figures = [](const std::vector<double>& difficulties) {
        std::vector<LevelRating::Figures> levels;
        for (double d : difficulties) {
            LevelRating::Figures f;
            f.games = 1;
            f.wins = std::isinf(d) ? 0 : 1;
            f.difficulty = d;
            levels.push_back(f);
        }
        return LevelRating::OutOfOrder(levels);
    };
    EXPECT_EQ(figures({10, 12, 11, 15}), (std::vector<int>{-1, -1, -1, -1}));  // small dips are noise
    // The margin is relative to the hardest level so far: against 30, 20 still passes and 17 does
    // not.
    EXPECT_EQ(figures({10, 30, 20, 17, 40}), (std::vector<int>{-1, -1, -1, 1, -1}));
    // The last level is measured against the 30 at index 1, not against its direct neighbour.
    EXPECT_EQ(figures({10, 30, 15, 12}), (std::vector<int>{-1, -1, 1, 1}));
    // A level never won is listed apart and sets no bar.
    EXPECT_EQ(figures({10, INFINITY, 9, 5}), (std::vector<int>{-1, -1, -1, 0}));
}

}  // namespace
}  // namespace zd

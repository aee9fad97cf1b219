// The survival rules on the game's own survival scene: the random and the saved starting board,
// the row pushed in after the set number of moves, the best score and the overlay buttons.
#include <gtest/gtest.h>

#include <optional>

#include "board/Bubble.h"
#include "board/SurvivalBoard.h"
#include "modes/SurvivalLevelManager.h"
#include "persistence/Prefs.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "screens/GameWinUISurvival.h"
#include "support/SurvivalSceneHarness.h"

namespace zd {
namespace {
using test::SurvivalSceneHarness;

// The board's shape and colour count as the rules read them, for the length of a scope.
class BoardShape {
  public:
    // The old values are copied in the initialiser list, before the body changes the board. The
    // colour count is the size of bubbleSprites, so resizing the list is enough to change it;
    // added entries are null sprites.
    BoardShape(SurvivalBoard& board, int rows, int columns, int colours)
        : board(board),
          rows(board.numberOfRows),
          columns(board.numberOfColumns),
          sprites(board.bubbleSprites) {
        board.numberOfRows = rows;
        board.numberOfColumns = columns;
        board.bubbleSprites.resize(static_cast<size_t>(colours));
    }
    // Runs also when a failed ASSERT leaves the test early. The harness must be declared before
    // the shape, so that the board still exists when its values are put back.
    ~BoardShape() {
        board.numberOfRows = rows;
        board.numberOfColumns = columns;
        board.bubbleSprites = sprites;
    }

  private:
    // Not owned: the board belongs to the scene and must outlive this object.
    SurvivalBoard& board;
    int rows, columns;
    std::vector<SpritePtr> sprites;
};

TEST(SurvivalLevelManagerTest, ARandomBoardFillsTheUpperHalfWithPairsOfOneColourAlongEachRow) {
    struct Case {
        int rows, columns, colours, filledRows;
    };
    // The filled part is half the rows, rounded down: 11 rows give 5 and 3 rows give 1. Nine
    // columns leave the last cell of a row without a partner, and one colour leaves no choice for
    // the next pair.
    for (const Case c :
         {Case{10, 9, 5, 5}, Case{11, 9, 5, 5}, Case{12, 8, 6, 6}, Case{10, 9, 1, 5}, Case{3, 9, 2, 1}}) {
        SurvivalSceneHarness s;
        s.Load("Survival");
        // The board is random, so one round could meet the rules by chance.
        for (int round = 0; round < 20; ++round) {
            BoardShape shape(*s.board, c.rows, c.columns, c.colours);
            const LevelGrid grid = s.rules->GetLevel();
            // An assertion and not an expectation, because the loops below index the grid by these
            // sizes.
            ASSERT_EQ(grid.size(), static_cast<size_t>(c.rows));
            for (int i = 0; i < c.rows; ++i) {
                ASSERT_EQ(grid[i].size(), static_cast<size_t>(c.columns));
                for (int j = 0; j < c.columns; ++j) {
                    const int t = grid[i][j];
                    if (i >= c.filledRows) {
                        EXPECT_EQ(t, -1) << i << "," << j;
                        continue;
                    }
                    EXPECT_TRUE(t >= 0 && t < c.colours) << i << "," << j;
                    // Pairs start at even columns, so an odd column repeats its left neighbour.
                    if (j % 2 == 1) {
                        EXPECT_EQ(t, grid[i][j - 1]) << "a pair, " << i << "," << j;
                    }
                    // Neighbouring pairs must differ, which keeps a run of one colour in a row at
                    // two. With nine columns, column 8 is a lone cell that still has to differ
                    // from column 7. A single colour cannot meet this, so the check is left out
                    // for it.
                    if (j % 2 == 0 && j > 0 && c.colours > 1) {
                        EXPECT_NE(t, grid[i][j - 1]) << "a new pair, " << i << "," << j;
                    }
                }
            }
        }
    }
}

TEST(SurvivalLevelManagerTest, TheSavedBoardTextBecomesTheGridOrNothingWhenItCannotBe) {
    struct Case {
        const char* text;
        std::optional<LevelGrid> grid;
        bool logged;
    };
    // The text lists the cells row by row, so its six values become two rows of three, with -1 for
    // an empty cell.
    const LevelGrid restored{{1, 1, -1}, {0, 0, -1}};
    // A text is accepted when it holds exactly 2 x 3 = 6 whole numbers from -1 to 4, and the comma
    // after the last one may be missing. An empty field, a space, a fraction or a number too large
    // for an int rejects the whole text; no partial grid is returned.
    const Case cases[] = {
        {"1,1,-1,0,0,-1,", restored, false},
        {"1,1,-1,0,0,-1,4,4,", std::nullopt, true},  // more values than cells: another board
        {"1,1,-1,0,0,-1,,", std::nullopt, true},
        {"1,1,-1,0,0,-1", restored, false},  // a torn last comma
        {"1,1,-1,0,0,", std::nullopt, true},
        {"", std::nullopt, true},
        {"1,1,-1,0,a,-1,", std::nullopt, true},
        {"1,1,-1,0, 0,-1,", std::nullopt, true},
        {"1,1,-1,0,0.5,-1,", std::nullopt, true},
        {"1,1,-1,0,,-1,", std::nullopt, true},
        {"1,1,-1,0,5,-1,", std::nullopt, true},  // five colours: 0 to 4
        {"1,1,-2,0,0,-1,", std::nullopt, true},
        {"1,1,-1,0,99999999999,-1,", std::nullopt, true},
    };
    SurvivalSceneHarness s;
    s.Load("Survival");
    BoardShape shape(*s.board, 2, 3, 5);
    for (const Case& c : cases) {
        Log::Capture log;
        EXPECT_EQ(s.rules->GetCookieLevel(c.text), c.grid) << c.text;
        // A rejected text gives one error, not one for each bad value.
        EXPECT_EQ(log.Errors().size(), c.logged ? 1u : 0u) << c.text;
    }
}

TEST(SurvivalLevelManagerTest, ARowIsPushedInAtTheFirstMissOnceTheMovesHaveReachedTheSetting) {
    using M = SurvivalLevelManager::MoveType;
    constexpr M S = M::SUCCESSFUL, U = M::UNSUCCESSFUL;
    struct Case {
        int after;
        std::vector<M> moves;
        int rowsPushed;
        int counter;
    };
    // With a setting of 1 and U, U, S, U, both opening misses push a row in. The successful move
    // raises the count to 1 without pushing, and the last miss makes it 2, pushes the third row
    // and resets it to 0.
    const Case cases[] = {
        {3, {U, U, U}, 1, 0},       {3, {S, S, S, U}, 1, 0}, {3, {S, S, S, S}, 0, 4},
        {3, {U, U, U, U, U}, 1, 2}, {1, {U, U, S, U}, 3, 0}, {0, {U}, 1, 0},
    };
    for (const Case& c : cases) {
        SurvivalSceneHarness s;
        s.Load("Survival");
        // One known row on the board, which is subtracted from the count at the end.
        s.Play(s.Grid({"R"}));
        s.rules->addBubblesAfterMoves = c.after;
        // Cleared after the scene has loaded and the grid is set, so the count starts with the
        // moves of the case.
        s.rules->movesCounter = 0;
        for (M m : c.moves) s.rules->OnMoveMade(m);
        int rows = 0;
        // A pushed row is recognised by its bubbles: rows with at least one value of 0 or more are
        // counted, and empty rows are not.
        for (const auto& row : s.board->GetBubbleTypes())
            rows += std::any_of(row.begin(), row.end(), [](int t) { return t >= 0; });
        EXPECT_EQ(rows - 1, c.rowsPushed) << "after " << c.after << ", " << c.moves.size() << " moves";
        EXPECT_EQ(s.rules->movesCounter, c.counter);
    }
}

TEST(SurvivalLevelManagerTest, AClearedBoardRaisesTheBestScoreOnlyWhenBeatenAndShowsBoth) {
    struct Case {
        int stored, score, best;
    };
    // Below, above and equal to the stored best: 120 leaves 300 standing, 250 replaces 100, and a
    // tie keeps 120.
    for (const Case c : {Case{300, 120, 300}, Case{100, 250, 250}, Case{120, 120, 120}}) {
        SurvivalSceneHarness s;
        s.Load("Survival");
        Prefs::Instance()->SetBestScore(c.stored);
        s.board->SetScore(c.score);
        // The handler reads both the stored best and the board's score, so they have to be set
        // before this call.
        s.rules->OnBubblesFinished();
        EXPECT_EQ(Prefs::Instance()->BestScore(), c.best);
        auto* win = s.rt.FindObjectOfType<GameWinUISurvival>(true);
        EXPECT_EQ(win->scoreTxt->text, "Score: " + std::to_string(c.score));
        EXPECT_EQ(win->bestScoreTxt->text, "Best: " + std::to_string(c.best));
    }
}

}  // namespace
}  // namespace zd

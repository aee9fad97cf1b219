// The grid model, geometry and set-up of the puzzle board.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/Bubble.h"
#include "board/ObjectPooler.h"
#include "board/PuzzleBoard.h"
#include "platform/SpriteRenderer.h"
#include "support/BoardFixture.h"

namespace zd {
namespace {
using test::BoardFixture;
using test::BoardOptions;
using ::testing::ElementsAre;

// Reduces bubbles to (row, column) pairs in the order given, so ElementsAre checks both which
// cells come back and in what order. The pointers are followed without a test, so the list must
// hold no null.
std::vector<std::pair<int, int>> Cells(const std::vector<Bubble*>& bubbles) {
    std::vector<std::pair<int, int>> out;
    for (const Bubble* b : bubbles) out.emplace_back(b->IndexI, b->IndexJ);
    return out;
}

TEST(BubbleShooterBaseGridTest, SetUpMeasuresBuildsTheGridInRowMajorOrderAndPlacesTheQueue) {
    BoardFixture f;
    PuzzleBoard& board = *f.board;
    EXPECT_FLOAT_EQ(board.bubbleWidth, 1.0f);
    EXPECT_FLOAT_EQ(board.bubbleHeight, 1.0f);
    EXPECT_FALSE(board.CanShootBubble());

    GameObject* holder = f.rt.Find("BubblesHolder");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->ChildCount(), 12u * 9u);
    // The default grid is 12 rows of 9, and a cell's place among the holder's children gives its
    // index: child 13 is row 13 / 9 = 1, column 13 % 9 = 4.
    for (size_t k = 0; k < holder->ChildCount(); ++k) {
        const Bubble* b = holder->GetChild(k)->GetComponent<Bubble>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->IndexI, static_cast<int>(k / 9));
        EXPECT_EQ(b->IndexJ, static_cast<int>(k % 9));
        EXPECT_EQ(board.Bubbles()[b->IndexI][b->IndexJ], b);
        EXPECT_FALSE(b->GetGameObject()->ActiveSelf()) << "the template's type -1 hides every cell";
        const Vector3 at = b->GetTransform().Position();
        EXPECT_EQ(Vector2(at.x, at.y), board.GetBubblePosition(b->IndexI, b->IndexJ));
        EXPECT_EQ(at.z, 0);
    }

    const Bubble* queue[] = {board.PlayerBubble(),     board.NextBubble(),       board.CountdownBubble(0),
                             board.CountdownBubble(1), board.CountdownBubble(2), board.CountdownBubble(3)};
    // Countdown bubble k stands at x = -1.5 + 0.5 k, to the right of the next bubble at -2, so the
    // last of the four ends at 0.
    const Vector3 expected[] = {{0, -7},     {-2, -7.5f},    {-1.5f, -7.5f},
                                {-1, -7.5f}, {-0.5f, -7.5f}, {0, -7.5f}};
    for (int k = 0; k < 6; ++k) {
        ASSERT_NE(queue[k], nullptr);
        EXPECT_EQ(queue[k]->GetTransform().Position(), expected[k]) << "queue bubble " << k;
        EXPECT_EQ(queue[k]->GetGameObject()->Parent(), nullptr);
    }
    EXPECT_EQ(board.CountdownBubble(4), nullptr);
    EXPECT_EQ(f.burstPool->pooledObjects.size(), 20u);
}

// Cell (i, j) lies at x = -4 + j, plus 0.5 in a shifted row, and y = 5 - 0.875 i. At first the odd
// rows are shifted: (2, 8) gives x = -4 + 8 = 4 and y = 5 - 1.75 = 3.25.
TEST(BubbleShooterBaseGridTest, CellCentresShiftEveryOtherRowByTheRowOffset) {
    BoardFixture f;
    PuzzleBoard& board = *f.board;
    EXPECT_EQ(board.GetBubblePosition(0, 0), Vector2(-4, 5));
    EXPECT_EQ(board.GetBubblePosition(1, 0), Vector2(-3.5f, 4.125f));
    EXPECT_EQ(board.GetBubblePosition(2, 8), Vector2(4, 3.25f));

    ASSERT_TRUE(f.Load({"R"}));
    board.AddBubblesAtTop();  // flips the row offset
    EXPECT_EQ(board.GetBubblePosition(0, 0), Vector2(-3.5f, 5));
    EXPECT_EQ(board.GetBubblePosition(1, 0), Vector2(-4, 4.125f));
}

TEST(BubbleShooterBaseGridTest, EveryCellCentreMapsBackToItsCellForBothRowOffsets) {
    BoardFixture f;
    ASSERT_TRUE(f.Load({"R"}));
    // The first pass has the odd rows shifted; the new top row at its end swaps the offset, so the
    // second pass has the even rows shifted.
    for (int flip = 0; flip < 2; ++flip) {
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 9; ++j) {
                const Index2D index = f.board->GetBubbleIndex(f.Centre(i, j));
                EXPECT_EQ(index, (Index2D{i, j})) << "cell " << i << "," << j << " flip " << flip;
            }
        f.board->AddBubblesAtTop();
    }
}

// The row is the distance from y = 5 divided by 0.875 with its sign dropped, so points above the
// grid get a row too. The column is x + 4, less 0.5 in a shifted row. Both round ties to the even
// number: 2.5 gives 2, 3.5 gives 4, -1.5 gives -2.
TEST(BubbleShooterBaseGridTest, IndexOfAPointRoundsHalvesToEvenAndMeasuresRowsWithoutSign) {
    BoardFixture f;
    struct Case {
        Vector2 point;
        Index2D expected;
        const char* what;
    };
    // 0.875 and the products below have exact binary values, so these points fall exactly on the
    // ties and not next to them.
    const float row = 0.875f;
    const Case cases[] = {
        {{-4, 5 - 2.5f * row}, {2, 0}, "half way between rows 2 and 3"},
        {{-4, 5 - 3.5f * row}, {4, 0}, "half way between rows 3 and 4"},
        {{-4, 5 + 0.5f * row}, {0, 0}, "half a row above row 0"},
        {{-3.5f, 5 + 1.5f * row}, {2, 0}, "one and a half rows above row 0 (row 2 is unshifted)"},
        {{-4, 5 + 1.0f * row}, {1, 0}, "one row above: row 1, shifted, so the column is -0.5, a tie to 0"},
        {{-5, 5 - row}, {1, -2}, "column -1.5 in a shifted row: a tie to -2"},
        {{-3.5f, 5}, {0, 0}, "half way between columns 0 and 1"},
        {{-2.5f, 5}, {0, 2}, "half way between columns 1 and 2"},
        {{-7, 5}, {0, -3}, "left of the grid: not clamped"},
        {{9, 5 - 20 * row}, {20, 13}, "far below and right: not clamped"},
    };
    for (const Case& c : cases) EXPECT_EQ(f.board->GetBubbleIndex(c.point), c.expected) << c.what;
}

// The order is right, lower right, lower left, left, upper left, upper right, with cells out of
// play skipped. The diagonal columns depend on the shift: unshifted (2, 3) touches columns 2 and 3
// of the rows next to it, shifted (3, 3) touches 3 and 4.
TEST(BubbleShooterBaseGridTest, NeighboursComeClockwiseFromTheRightAndStayInPlay) {
    BoardFixture f;
    PuzzleBoard& board = *f.board;
    using Cell = std::pair<int, int>;
    EXPECT_THAT(Cells(board.GetNeighbors(board.GetBubbleAt(0, 0))), ElementsAre(Cell{0, 1}, Cell{1, 0}));
    EXPECT_THAT(Cells(board.GetNeighbors(board.GetBubbleAt(2, 3))),
                ElementsAre(Cell{2, 4}, Cell{3, 3}, Cell{3, 2}, Cell{2, 2}, Cell{1, 2}, Cell{1, 3}));
    EXPECT_THAT(Cells(board.GetNeighbors(board.GetBubbleAt(3, 3))),
                ElementsAre(Cell{3, 4}, Cell{4, 4}, Cell{4, 3}, Cell{3, 2}, Cell{2, 3}, Cell{2, 4}));
    // In the last column of a shifted row, the right, lower right and upper right cells would all
    // be in column 9, so three of the six remain.
    EXPECT_THAT(Cells(board.GetNeighbors(board.GetBubbleAt(1, 8))),
                ElementsAre(Cell{2, 8}, Cell{1, 7}, Cell{0, 8}));

    ASSERT_TRUE(f.Load({"R"}));
    board.AddBubblesAtTop();  // row 0 is now the shifted one
    EXPECT_THAT(Cells(board.GetNeighbors(board.GetBubbleAt(0, 0))),
                ElementsAre(Cell{0, 1}, Cell{1, 1}, Cell{1, 0}));

    // Loading again puts back the first row offset, so what follows differs from the start only in
    // the row taken out of play.
    ASSERT_TRUE(f.Load({"R"}));
    board.ShiftBubblesDown();  // row 11 leaves play
    EXPECT_THAT(Cells(board.GetNeighbors(board.GetBubbleAt(10, 4))),
                ElementsAre(Cell{10, 5}, Cell{10, 3}, Cell{9, 3}, Cell{9, 4}));
}

TEST(BubbleShooterBaseGridTest, CellAccessOutsideTheRowsAndColumnsInPlayGivesNone) {
    BoardFixture f;
    PuzzleBoard& board = *f.board;
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {12, 0}, {0, 9}, {-1, -1}, {12, 9}};
    for (auto [i, j] : outside) EXPECT_EQ(board.GetBubbleAt(i, j), nullptr) << i << "," << j;
    EXPECT_NE(board.GetBubbleAt(11, 8), nullptr);
    // The limit follows the rows in play, not the rows built: row 11 could be reached while 12
    // rows were in play, and gives null after one shift.
    ASSERT_TRUE(f.Load({"R"}));
    board.ShiftBubblesDown();
    EXPECT_EQ(board.GetBubbleAt(11, 0), nullptr) << "a row out of play";
}

TEST(BubbleShooterBaseGridTest, CountsAndCopiesCoverTheCellsInPlay) {
    BoardFixture f({.rows = 10, .columns = 8});
    PuzzleBoard& board = *f.board;
    EXPECT_EQ(board.TotalBubbles(), 80);
    ASSERT_TRUE(f.Load({"RRY", ".G", "", "BBBBBBBB"}));
    EXPECT_EQ(board.TotalBubbles(), 80);
    EXPECT_EQ(board.GetNumberOfBubblesOfType(0), 2);
    EXPECT_EQ(board.GetNumberOfBubblesOfType(3), 8);
    // The four rows hold 3 + 1 + 0 + 8 = 12 bubbles; the empty cells count as type -1.
    EXPECT_EQ(board.GetNumberOfBubblesOfType(-1), 80 - 12);
    LevelGrid types = board.GetBubbleTypes();
    ASSERT_EQ(types.size(), 10u);
    EXPECT_THAT(types[1], ElementsAre(-1, 2, -1, -1, -1, -1, -1, -1));
    types[0][0] = 3;  // the copy is the caller's
    EXPECT_EQ(f.Type(0, 0), 0);
    // Row 9 leaves play, so 9 rows of 8 cells remain: 72.
    board.ShiftBubblesDown();
    EXPECT_EQ(board.TotalBubbles(), 72);
    EXPECT_EQ(board.GetBubbleTypes().size(), 9u);
}

TEST(BubbleShooterBaseGridTest, SettingATypeHidesShowsAndDrawsItsSprite) {
    BoardFixture f;
    PuzzleBoard& board = *f.board;
    Bubble* b = board.GetBubbleAt(4, 4);
    const SpriteRenderer* r = b->GetBubbleRenderer();
    board.SetBubbleType(b, 2);
    EXPECT_TRUE(b->GetGameObject()->ActiveSelf());
    EXPECT_EQ(r->sprite, f.sprites[2]);
    board.SetBubbleType(b, -1);
    EXPECT_FALSE(b->GetGameObject()->ActiveSelf());
    EXPECT_EQ(b->BubbleType(), -1);
    board.SetBubbleType(b, 1);
    EXPECT_TRUE(b->GetGameObject()->ActiveSelf());
    EXPECT_EQ(r->sprite, f.sprites[1]);
    board.SetBubbleType(b, 7);  // no sprite of its own: shown as it was
    EXPECT_TRUE(b->GetGameObject()->ActiveSelf());
    EXPECT_EQ(r->sprite, f.sprites[1]);
    // Other negative types hide too: -3 acts here just as -1 does.
    board.SetBubbleType(b, -3);
    EXPECT_FALSE(b->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace zd

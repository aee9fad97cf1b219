// Matching, floating detection and landing with both row offsets. A new top row flips the
// offset, so the walks must take each row's shift from the offset, not from the row alone; they
// are checked here against the geometry itself: two cells are neighbours when their centres are
// one bubble apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <queue>
#include <random>
#include <set>

#include "board/Bubble.h"
#include "board/PuzzleBoard.h"
#include "support/BoardFixture.h"

namespace zd {
namespace {
using test::BoardFixture;
using Cell = std::pair<int, int>;

std::set<Cell> Cells(const std::vector<Bubble*>& bubbles) {
    std::set<Cell> out;
    for (const Bubble* b : bubbles) out.emplace(b->IndexI, b->IndexJ);
    return out;
}

// The board with the given row offset (a new top row flips it) and every cell empty.
void EmptyBoardWithOffset(BoardFixture& f, int offset) {
    ASSERT_TRUE(f.Load({"R"}));
    if (offset == 1) f.board->AddBubblesAtTop();
    for (int i = 0; i < f.board->numberOfRows; ++i)
        for (int j = 0; j < f.board->numberOfColumns; ++j)
            f.board->SetBubbleType(f.board->GetBubbleAt(i, j), -1);
}

bool Touching(const BoardFixture& f, Cell a, Cell b) {
    if (a == b) return false;
    const float d = Vector2::Distance(f.Centre(a.first, a.second), f.Centre(b.first, b.second));
    return d < f.board->bubbleWidth * 1.05f;
}

// Cells reached from `start` through touching bubbles (of its type when `sameType`).
std::set<Cell> Reach(const BoardFixture& f, std::vector<Cell> start, bool sameType) {
    std::set<Cell> seen(start.begin(), start.end());
    std::queue<Cell> open;
    for (Cell c : start) open.push(c);
    const int type = f.Type(start.front().first, start.front().second);
    while (!open.empty()) {
        const Cell c = open.front();
        open.pop();
        for (int i = 0; i < f.board->numberOfRows; ++i)
            for (int j = 0; j < f.board->numberOfColumns; ++j) {
                const Cell n{i, j};
                const int t = f.Type(i, j);
                if (t < 0 || (sameType && t != type) || seen.count(n) || !Touching(f, c, n)) continue;
                seen.insert(n);
                open.push(n);
            }
    }
    return seen;
}

TEST(BubbleShooterBaseRowOffsetTest, NeighboursAreTheTouchingCellsWithEitherOffset) {
    for (int offset : {0, 1}) {
        BoardFixture f;
        EmptyBoardWithOffset(f, offset);
        for (int i = 0; i < f.board->numberOfRows; ++i)
            for (int j = 0; j < f.board->numberOfColumns; ++j) {
                std::set<Cell> touching;
                for (int k = 0; k < f.board->numberOfRows; ++k)
                    for (int l = 0; l < f.board->numberOfColumns; ++l)
                        if (Touching(f, {i, j}, {k, l})) touching.emplace(k, l);
                EXPECT_EQ(Cells(f.board->GetNeighbors(f.board->GetBubbleAt(i, j))), touching)
                    << "offset " << offset << ", cell " << i << "," << j;
            }
    }
}

TEST(BubbleShooterBaseRowOffsetTest, GroupsAndFloatingBubblesFollowTheGeometryWithEitherOffset) {
    for (int offset : {0, 1}) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            BoardFixture f;
            EmptyBoardWithOffset(f, offset);
            std::mt19937 rng(seed);
            // Sparse enough to leave loose groups, in two colours so groups are long and winding.
            for (int i = 0; i < 8; ++i)
                for (int j = 0; j < f.board->numberOfColumns; ++j)
                    if (rng() % 100 < 58) f.board->SetBubbleType(f.board->GetBubbleAt(i, j), int(rng() % 2));

            std::set<Cell> hanging;
            std::vector<Cell> top;
            for (int j = 0; j < f.board->numberOfColumns; ++j)
                if (f.Type(0, j) >= 0) top.emplace_back(0, j);
            if (!top.empty()) hanging = Reach(f, top, false);
            std::set<Cell> expectedFloating;
            for (int i = 0; i < f.board->numberOfRows; ++i)
                for (int j = 0; j < f.board->numberOfColumns; ++j) {
                    if (f.Type(i, j) < 0) continue;
                    if (!hanging.count({i, j})) expectedFloating.emplace(i, j);
                    EXPECT_EQ(Cells(f.board->FindCluster(i, j, true, true, false)), Reach(f, {{i, j}}, true))
                        << "offset " << offset << ", seed " << seed << ", cell " << i << "," << j;
                }
            std::set<Cell> floating;
            for (const auto& group : f.board->FindFloatingClusters())
                for (Cell c : Cells(group)) floating.insert(c);
            EXPECT_EQ(floating, expectedFloating) << "offset " << offset << ", seed " << seed;
        }
    }
}

TEST(BubbleShooterBaseRowOffsetTest, AShotLandsInTheCellItStopsInAndBurstsAcrossTheShiftedRows) {
    for (int offset : {0, 1}) {
        BoardFixture f;
        EmptyBoardWithOffset(f, offset);
        // A chain hanging from row 0 that goes down to the right, then the shot's cell below it
        // to the left: each link is a diagonal, the kind a wrong shift breaks.
        const Cell top{0, 4};
        Cell middle{-1, -1}, below{-1, -1};
        for (int j = 0; j < f.board->numberOfColumns; ++j) {
            if (Touching(f, top, {1, j}) && f.Centre(1, j).x > f.Centre(0, 4).x) middle = {1, j};
        }
        ASSERT_GE(middle.second, 0);
        for (int j = 0; j < f.board->numberOfColumns; ++j)
            if (Touching(f, middle, {2, j}) && f.Centre(2, j).x < f.Centre(1, middle.second).x)
                below = {2, j};
        ASSERT_GE(below.second, 0);
        f.board->SetBubbleType(f.board->GetBubbleAt(top.first, top.second), 2);
        f.board->SetBubbleType(f.board->GetBubbleAt(middle.first, middle.second), 2);
        f.board->SetBubbleType(f.board->GetBubbleAt(0, 0), 1);  // something stays

        for (int i = 0; i < f.board->numberOfRows; ++i)
            for (int j = 0; j < f.board->numberOfColumns; ++j) {
                Index2D cell;
                if (f.Type(i, j) != -1) continue;
                ASSERT_TRUE(f.board->FindLandingCell(f.Centre(i, j), cell));
                EXPECT_EQ(std::make_pair(cell.i, cell.j), std::make_pair(i, j)) << "offset " << offset;
            }

        f.journal.clear();
        f.ShootFrom(f.Centre(below.first, below.second), 2);
        // The honeycomb's rows are a little more than packed apart: it touches in the next frame.
        ASSERT_TRUE(f.rt.StepUntil([&] { return !f.Shot()->IsMoving; }, 3));
        EXPECT_EQ(f.Type(below.first, below.second), 2) << "offset " << offset;
        EXPECT_EQ(f.journal, std::vector<std::string>{"MoveMade(SUCCESSFUL)"}) << "offset " << offset;
        f.StepSeconds(1);
        for (Cell c : {top, middle, below}) EXPECT_EQ(f.Type(c.first, c.second), -1) << "offset " << offset;
        EXPECT_EQ(f.Type(0, 0), 1);
    }
}

}  // namespace
}  // namespace zd

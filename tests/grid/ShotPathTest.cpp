// The shot's flight frame by frame: walls, ceiling, contact and the landing cell.
#include "grid/ShotPath.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/BoardText.h"

namespace zd {
namespace {
using test::GridFromRows;

// Cells one unit apart, rows 0.875 apart, cell (0, 0) at (-4, 5); walls with inner edges at
// x = -4.5 and x = 5, the ceiling's at y = 5.5; the shot a unit wide, fired from (0, -7) a
// quarter unit per frame.
constexpr GridGeometry kGeometry{{-4, 5}, 1, 0.875f};
constexpr ShotArena kArena{-4.5f, 5, true, 5.5f, 0.5f, 0.5f};
constexpr GridPoint kCannon{0, -7};
// A quarter is exact in binary, so a straight flight gathers no rounding error and its stop can be
// compared for equality.
constexpr float kStep = 0.25f;

// Angle 0 is up and positive angles lean left. A shot that would pass a wall is put back against
// it, with no reflected remainder: from x = -3.9 a step left reaches -4.15 and is held at -4, not
// at -3.85. The ceiling also holds the shot, but ends the flight and leaves the angle alone.
TEST(ShotPathTest, OneFrameMovesThenRebounds) {
    struct Case {
        const char* what;
        ShotState shot;
        ShotState after;
        ShotFrame frame;
    };
    const Case cases[] = {
        {"straight up", {{0, 0}, 0}, {{0, 0.25f}, 0}, {false, ShotStop::FLYING}},
        {"to the left wall: mirrored and against its edge",
         {{-3.9f, 0}, 90},
         {{-4, 0}, -90},
         {true, ShotStop::FLYING}},
        {"to the right wall", {{4.4f, 0}, -90}, {{4.5f, 0}, 90}, {true, ShotStop::FLYING}},
        {"exactly touching the left wall counts",
         {{-3.75f, 0}, 90},
         {{-4, 0}, -90},
         {true, ShotStop::FLYING}},
        {"to the ceiling: held under it", {{0, 4.9f}, 0}, {{0, 5}, 0}, {false, ShotStop::CEILING}},
        {"no move", {{1, 1}, 30}, {{1, 1}, 30}, {false, ShotStop::FLYING}},
    };
    for (const Case& c : cases) {
        ShotState shot = c.shot;
        // Equal positions before and after mark the case with no move; the others fly one full
        // step.
        const float distance = c.shot.position == c.after.position ? 0.0f : kStep;
        // MoveShot changes the shot in place, hence the copy taken from the case.
        const ShotFrame frame = MoveShot(shot, distance, kArena);
        EXPECT_NEAR(shot.position.x, c.after.position.x, 1e-6f) << c.what;
        EXPECT_NEAR(shot.position.y, c.after.position.y, 1e-6f) << c.what;
        EXPECT_EQ(shot.angle, c.after.angle) << c.what;
        EXPECT_EQ(frame.rebounded, c.frame.rebounded) << c.what;
        EXPECT_EQ(frame.stop, c.frame.stop) << c.what;
    }
}

TEST(ShotPathTest, APathEndsUnderTheCeilingOrAtTheFirstBubbleItTouches) {
    struct Case {
        const char* what;
        int rowOffset;
        std::initializer_list<std::string_view> grid;
        float angle;
        ShotStop stoppedBy;
        int rebounds;
        // False when the flight ends where the grid has no cell to take the shot; the expected
        // cell then means nothing and is not compared.
        bool lands;
        Index2D cell;
    };
    // A tie goes to the higher column. Under the bubble at (0, 5) the shot stops at (0, 4),
    // nearest row 1, where columns 3 and 4 lie at x = -0.5 and 0.5, and column 4 wins. Under the
    // full column it first touches the row 11 bubble at y = -5.25, which is nearest row 12, past
    // the last row, so it does not land.
    const Case cases[] = {
        {"straight up into an empty column", 0, {}, 0, ShotStop::CEILING, 0, true, {0, 4}},
        {"the same with row 0 shifted: a tie between columns 3 and 4",
         1,
         {},
         0,
         ShotStop::CEILING,
         0,
         true,
         {0, 4}},
        {"one width under a bubble", 0, {"....G"}, 0, ShotStop::BUBBLE, 0, true, {1, 4}},
        {"under a shifted bubble it stops sooner", 1, {"....G"}, 0, ShotStop::BUBBLE, 0, true, {1, 4}},
        {"off the left wall into a full row",
         0,
         {"YYYYYYYYY", "YYYYYYYYY"},
         30,
         ShotStop::BUBBLE,
         1,
         true,
         {2, 2}},
        {"a full column below the stop",
         0,
         {"....Y", "....Y", "....Y", "....Y", "....Y", "....Y", "....Y", "....Y", "....Y", "....Y", "....Y",
          "....Y"},
         0,
         ShotStop::BUBBLE,
         0,
         false,
         {}},
    };
    for (const Case& c : cases) {
        const HoneycombGrid grid = GridFromRows(12, 9, c.rowOffset, c.grid);
        const ShotPath path =
            TraceShot({kCannon, c.angle}, kStep, 1000, kArena, kGeometry, grid.Shape(), grid);
        EXPECT_EQ(path.stoppedBy, c.stoppedBy) << c.what;
        EXPECT_EQ(path.reboundCount, c.rebounds) << c.what;
        EXPECT_EQ(path.lands, c.lands) << c.what;
        if (c.lands) {
            EXPECT_EQ(path.cell, c.cell) << c.what;
        }
        EXPECT_EQ(path.start, kCannon) << c.what;
    }
}

TEST(ShotPathTest, StraightUpStopsWithItsTopOnTheCeilingOrOneWidthUnderABubble) {
    const HoneycombGrid empty(12, 9);
    // The shot's half width below the ceiling's edge at 5.5 puts the centre at exactly 5.
    EXPECT_EQ(TraceShot({kCannon, 0}, kStep, 1000, kArena, kGeometry, empty.Shape(), empty).stop,
              (GridPoint{0, 5}));
    const HoneycombGrid one = GridFromRows(12, 9, 0, {"....G"});  // (0, 4) at (0, 5)
    const ShotPath path = TraceShot({kCannon, 0}, kStep, 1000, kArena, kGeometry, one.Shape(), one);
    // At y = 4 the centres are exactly one unit apart, the sum of the two radii, so bare contact
    // already counts as a touch.
    EXPECT_EQ(path.stop, (GridPoint{0, 4}));
    EXPECT_EQ(path.steps, 44) << "11 units at a quarter unit a frame";
}

// The contact test looks only at the rows near the shot; it must find every touch a test of
// every cell finds, for both row offsets and for rows going either way.
TEST(ShotPathTest, ContactIsFoundWhereverTheShotTouchesABubble) {
    // A negative height makes the rows run upwards. At 0.3 the rows are so close that a bubble
    // three rows away, 0.9 units, can still be touched, so looking only at the adjacent rows would
    // miss contacts.
    for (const float rowHeight : {0.875f, -0.875f, 0.3f}) {
        const GridGeometry geometry{{-4, 5}, 1, rowHeight};
        for (int offset = 0; offset < 2; ++offset) {
            const HoneycombGrid grid =
                GridFromRows(12, 9, offset, {".R", "", "", "....Y", "", "", "", "", "", "", "", "........G"});
            int touches = 0;
            // Steps of 1/16 and 1/8 are exact in binary, so the loops reach their end values
            // without drift. The sweep also runs past the walls, where the answer must still
            // agree.
            for (float y = -8; y <= 8; y += 0.0625f)
                for (float x = -6; x <= 6; x += 0.125f) {
                    // The reference answer tests each cell in turn, with no shortcut by row.
                    bool expected = false;
                    for (int i = 0; i < 12; ++i)
                        for (int j = 0; j < 9; ++j)
                            expected =
                                expected ||
                                (grid.Type({i, j}) >= 0 &&
                                 CirclesMeet({x, y}, 0.5f, geometry.CellCentre(grid.Shape(), {i, j}), 0.5f));
                    ASSERT_EQ(TouchesBubble({x, y}, 0.5f, geometry, grid.Shape(), grid), expected)
                        << x << "," << y << " offset " << offset << " row height " << rowHeight;
                    touches += expected;
                }
            // Two tests that both answered false everywhere would agree as well; this makes sure
            // that the sweep really met bubbles.
            EXPECT_GT(touches, 100);
        }
    }
}

TEST(ShotPathTest, RecordsWhereItReboundsAndGivesUpAfterTheLastStep) {
    const HoneycombGrid empty(12, 9);
    const ShotPath bank = TraceShot({kCannon, 60}, kStep, 1000, kArena, kGeometry, empty.Shape(), empty);
    // At 60 degrees a step goes about 0.217 across and 0.125 up. The left wall takes 19 steps and
    // the right wall 40 more, which brings the shot to y = 0.375. The ceiling is then 37 steps
    // away and the left wall 40, so there is no third rebound.
    ASSERT_EQ(bank.reboundCount, 2);
    // The recorded point is the shot's centre as held against the wall, not the wall's edge at
    // -4.5.
    EXPECT_EQ(bank.rebounds[0].x, -4.0f);
    EXPECT_EQ(bank.rebounds[1].x, 4.5f);
    EXPECT_LT(bank.rebounds[0].y, bank.rebounds[1].y);
    EXPECT_EQ(bank.stoppedBy, ShotStop::CEILING);

    // Sideways it never rises: wall to wall until the steps run out.
    const ShotPath sideways = TraceShot({kCannon, 90}, kStep, 500, kArena, kGeometry, empty.Shape(), empty);
    // FLYING as the final reason means that the step limit ended the trace, not a contact.
    EXPECT_EQ(sideways.stoppedBy, ShotStop::FLYING);
    EXPECT_FALSE(sideways.lands);
    EXPECT_EQ(sideways.steps, 500);
    // The count can exceed the number of points stored, so it must not be used alone as the bound
    // for reading rebounds. Here 500 steps make 125 units, about 15 rebounds.
    EXPECT_GT(sideways.reboundCount, ShotPath::kMaxKeptRebounds) << "counted beyond those kept";
}

// The flight's clock: a frame flies the whole steps its time holds and carries the rest, so a
// steady frame rate flies evenly and any frame times add up to the same flight.
TEST(ShotPathTest, TheFlightClockFliesWholeStepsAndCarriesTheRest) {
    struct Case {
        const char* what;
        float frame;
        int frames;
        std::vector<int> firstSteps;
        int totalSteps;
    };
    // The clock runs at 240 steps a second, so ten seconds give 2400 at any frame rate. At 64 Hz a
    // frame is worth 3.75 steps: the first flies 3 and carries 0.75, the second has 4.5 and flies
    // 4, and the next two fly 4 each. The half second hitch flies all its 120 steps in one frame.
    const Case cases[] = {
        {"60 Hz: four every frame", 1.0f / 60, 600, {4, 4, 4, 4}, 2400},
        {"64 Hz", 1.0f / 64, 640, {3, 4, 4, 4}, 2400},
        {"144 Hz", 1.0f / 144, 1440, {1, 2, 2, 1, 2}, 2400},
        {"1000 Hz: a step every fourth frame or so", 0.001f, 10000, {0, 0, 0, 0, 1}, 2400},
        {"paused", 0, 100, {0, 0}, 0},
        {"a hitch of half a second", 0.5f, 1, {120}, 120},
    };
    for (const Case& c : cases) {
        // Each case needs its own clock, or the part of a step left over from the last would shift
        // its first frames.
        ShotClock clock;
        int total = 0;
        for (int k = 0; k < c.frames; ++k) {
            const int steps = clock.Advance(c.frame);
            if (static_cast<size_t>(k) < c.firstSteps.size()) {
                EXPECT_EQ(steps, c.firstSteps[static_cast<size_t>(k)]) << c.what << " frame " << k;
            }
            total += steps;
        }
        // Rounding can leave the last step just short of complete and still carried, so the total
        // may be one off.
        EXPECT_NEAR(total, c.totalSteps, 1) << c.what;
    }
}

}  // namespace
}  // namespace zd

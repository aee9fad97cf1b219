// The catalogue that ships with the game: every level must be playable on the puzzle board.
// With ZD_LEVELS_OUT set to a folder, also draws every level into levels.png there, to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "content/data/GameColorMappings.h"
#include "content/data/ManagerTemplates.h"
#include "levels/LevelChecker.h"
#include "levels/LevelLoader.h"
#include "platform/AtomicFile.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/StandardServices.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {

// A contact sheet: each level drawn as its honeycomb, numbered, eight levels to a row.
Image ContactSheet(const std::vector<LevelGrid>& levels, const std::vector<ColorToBubbleType>& table) {
    constexpr int D = 20;  // bubble diameter in pixels
    // Rows are 0.866 of a diameter apart, half the square root of 3, the spacing at which
    // neighbouring circles in a honeycomb touch.
    constexpr float ROW = D * 0.866f;
    // Nine bubbles and the half-cell shift need 190 of the 200 pixels of width. The height holds
    // twelve rows plus room for the number and margins.
    constexpr int TILE_W = D * 10, TILE_H = static_cast<int>(ROW * 12) + D * 2 + 14, PER_ROW = 8;
    // Rounds up, so a part-filled last row gets its space: 41 levels give (41 + 7) / 8 = 6 rows.
    const int sheetRows = (static_cast<int>(levels.size()) + PER_ROW - 1) / PER_ROW;
    const int w = TILE_W * PER_ROW, h = TILE_H * sheetRows;
    Image sheet(w, h);
    // y down from the top of the sheet, as one reads it.
    auto put = [&](int x, int y, Color32 c) { sheet.SetPixel(x, h - 1 - y, c); };
    // The right and bottom limits are not painted, so a box is exactly x1 - x0 wide and boxes that
    // share a limit do not overlap.
    auto box = [&](int x0, int y0, int x1, int y1, Color32 c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) put(x, y, c);
    };
    // Indexed by digit: fifteen flags each, three to a row from the top, which the loop below
    // unpacks with k % 3 and k / 3.
    static const char* DIGITS[10] = {
        "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
        "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"};
    for (size_t n = 0; n < levels.size(); ++n) {
        // Tiles fill from left to right, then down: index 9 goes to column 1 of row 1.
        const int ox = static_cast<int>(n % PER_ROW) * TILE_W, oy = static_cast<int>(n / PER_ROW) * TILE_H;
        box(ox + 2, oy + 2, ox + TILE_W - 2, oy + TILE_H - 2, {28, 30, 40, 255});
        // Numbers start at 1, as LoadLevel counts. Each flag becomes a 2 x 2 block, and digits are
        // 8 pixels apart, which leaves a gap of 2.
        const std::string number = std::to_string(n + 1);
        for (size_t d = 0; d < number.size(); ++d)
            for (int k = 0; k < 15; ++k)
                if (DIGITS[number[d] - '0'][k] == '1')
                    box(ox + 6 + static_cast<int>(d) * 8 + (k % 3) * 2, oy + 5 + (k / 3) * 2,
                        ox + 8 + static_cast<int>(d) * 8 + (k % 3) * 2, oy + 7 + (k / 3) * 2,
                        {230, 230, 230, 255});
        // The centre of cell (0, 0), placed below the number; every other cell is measured from
        // here.
        const int gx = ox + D / 2 + 2, gy = oy + 18 + D / 2;
        // The bottom row, where a bubble loses the game.
        box(gx - D / 2, gy + static_cast<int>(ROW * 11) - D / 2, gx + D * 9,
            gy + static_cast<int>(ROW * 11) + D / 2, {70, 30, 35, 255});
        const LevelGrid& grid = levels[n];
        for (size_t r = 0; r < grid.size(); ++r)
            for (size_t c = 0; c < grid[r].size(); ++c) {
                // Odd rows move right by half a bubble, so row 1 starts 10 pixels further along
                // than row 0.
                const float cx = gx + c * D + (r % 2 ? D / 2.0f : 0), cy = gy + r * ROW;
                const int type = grid[r][c];
                // The default is a small grey dot for an empty cell. A type outside the colour
                // table keeps it too, so the table is never read out of range.
                Color32 colour{55, 58, 70, 255};
                float radius = 2;
                if (type >= 0 && type < static_cast<int>(table.size())) {
                    const Color k = table[type].color;
                    colour = {static_cast<uint8_t>(k.r * 255), static_cast<uint8_t>(k.g * 255),
                              static_cast<uint8_t>(k.b * 255), 255};
                    // One pixel less than half the diameter leaves a thin gap between neighbours.
                    radius = D / 2.0f - 1;
                }
                // Walks the square around the circle and paints only the pixels whose distance
                // from the centre is within the radius.
                for (int y = static_cast<int>(cy - radius); y <= cy + radius; ++y)
                    for (int x = static_cast<int>(cx - radius); x <= cx + radius; ++x)
                        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) put(x, y, colour);
            }
    }
    return sheet;
}

TEST(LevelCatalogueTest, EveryShippedLevelIsPlayable) {
    std::ostringstream report;
    // The checker's report is printed only on failure, so the message names what it found.
    EXPECT_EQ(LevelChecker::RunCommand("", report, GameColorMappings()), 0) << report.str();

    // Loaded the way the game loads them: the catalogue's own template and the packaged resources.
    test::TestRuntime rt;
    StandardServices::Options options;
    options.memoryStore = true;
    StandardServices::Install(rt, options);
    // Starts before the loader is created, so errors logged during its start-up count as well.
    Log::Capture log;
    auto* levels = rt.Instantiate(ManagerTemplates::Get().levelLoader)->GetComponent<LevelLoader>();
    ASSERT_NE(levels, nullptr);
    const int total = levels->TotalLevels();
    // A lower bound, so levels can be added without changing the test.
    EXPECT_GE(total, 40);
    std::vector<LevelGrid> grids;
    std::set<int> colours;
    for (int n = 1; n <= total; ++n) {
        // The assertions on this result come before it is dereferenced; a level that fails to load
        // ends the test with its number.
        std::optional<LevelGrid> grid = levels->LoadLevel(n, false);
        ASSERT_TRUE(grid) << n;
        ASSERT_EQ(grid->size(), 12u) << n;
        for (const auto& row : *grid) {
            // The contact sheet's tiles are sized for 12 rows of 9, and a larger grid would be
            // drawn over its neighbours.
            ASSERT_EQ(row.size(), 9u) << n;
            for (int type : row)
                if (type >= 0) colours.insert(type);
        }
        grids.push_back(*grid);
    }
    // The message is evaluated only when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // Comparing sizes is enough as long as each type is an index into the mappings, which is how
    // the contact sheet uses it.
    EXPECT_EQ(colours.size(), levels->ColorMappings().size()) << "every colour is used";

    // An ordinary run leaves the variable unset and writes no file.
    if (const char* out = std::getenv("ZD_LEVELS_OUT")) {
        const std::string file = std::string(out) + "/levels.png";
        EXPECT_TRUE(AtomicFile::Write(file, ContactSheet(grids, levels->ColorMappings()).EncodePng()))
            << file;
    }
}

}  // namespace
}  // namespace zd

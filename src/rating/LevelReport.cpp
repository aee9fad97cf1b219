/*
 * Rates levels by playing them and prints the result as a table, with an optional picture of the
 * difficulty curve. RunCommand reads the levels, reports and drops those with problems, decodes
 * the rest to grids, has LevelRating play and summarise them, and passes the figures to the
 * printing code and to DrawPicture. From the decoding on, the lists run in parallel: index k means
 * the same level in the grids, the games, the figures, the out-of-order list and the drawn bars.
 * The picture is built from filled rectangles alone, its digits included, with y counted upwards
 * from the bottom edge.
 */
#include "rating/LevelReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>

#include "levels/CatalogueLevels.h"
#include "levels/LevelChecker.h"
#include "levels/LevelFiles.h"
#include "platform/AtomicFile.h"
#include "platform/Image.h"

namespace zd {
namespace {

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Pads on the left, so columns align at their right edge. Text already as wide as the column comes
// back uncut and pushes the rest of its row to the right.
std::string Pad(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// x1 and y1 are exclusive. The loops are clipped to the image, so callers may pass a rectangle
// that reaches over an edge; one wholly outside draws nothing.
void FillRect(Image& image, int x0, int y0, int x1, int y1, Color32 colour) {
    for (int y = std::max(0, y0); y < std::min(image.Height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.Width(), x1); ++x) image.SetPixel(x, y, colour);
}

// Digits of 3 x 5 cells, a row a number, the top row first and the high bit on the left.
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// `number` in cells of `scale` pixels, its left bottom corner at (x, y).
void DrawNumber(Image& image, int number, int x, int y, int scale, Color32 colour) {
    // The number must not be negative: a minus sign would index outside the digit table.
    const std::string text = std::to_string(number);
    for (size_t k = 0; k < text.size(); ++k)
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (kDigits[text[k] - '0'][row] & (4 >> col)) {
                    // Each digit advances four cells, three for the digit and one blank. At scale
                    // 2 the second digit starts 8 pixels after the first.
                    const int px = x + (static_cast<int>(k) * 4 + col) * scale;
                    // Row 0 is the digit's top row and y grows upwards, so it is drawn four cells
                    // above the bottom corner.
                    const int py = y + (4 - row) * scale;
                    FillRect(image, px, py, px + scale, py + scale, colour);
                }
}

}  // namespace

bool LevelReport::DrawPicture(const std::vector<LevelRating::Figures>& levels,
                              const std::vector<int>& outOfOrder, const std::string& file) {
    constexpr int kBar = 10, kGap = 2, kMargin = 20, kLeft = 40, kHeight = 360;
    constexpr Color32 kInk{90, 90, 96, 255};
    const int n = static_cast<int>(levels.size());
    // Every level takes a slot of 12 pixels, bar and gap. An empty list still gets one slot, so
    // the plot has a width.
    Image image(kLeft + kMargin + std::max(1, n) * (kBar + kGap), kHeight + 2 * kMargin);
    FillRect(image, 0, 0, image.Width(), image.Height(), {250, 248, 240, 255});
    // The difficulty that fills the full height. Starting at 1 keeps the divisions below valid
    // when no level was won, and levels never won are passed over because their infinite
    // difficulty would flatten every other bar.
    double top = 1;
    for (const LevelRating::Figures& f : levels)
        if (f.Won()) top = std::max(top, f.difficulty);
    // Guides every ten shots a win costs (labelled every twenty), and every ten levels (their
    // numbers below the axis).
    for (int d = 10; d < top; d += 10) {
        // With a top of 40, the guide for 10 shots lies 90 pixels above the axis, at y = 110.
        const int y = kMargin + static_cast<int>(d / top * kHeight);
        FillRect(image, kLeft, y, image.Width() - kMargin, y + 1, {220, 220, 214, 255});
        if (d % 20 == 0) DrawNumber(image, d, 6, y - 4, 2, kInk);
    }
    for (int k = 10; k <= n; k += 10) {
        // The line falls in the gap after bar k: for k = 10 that bar covers x 148 to 157 and the
        // line stands at 159, just before the next bar at 160. After the last bar only the number
        // is drawn.
        const int x = kLeft + k * (kBar + kGap) - 1;
        if (k < n) FillRect(image, x, kMargin, x + 1, kMargin + kHeight, {190, 190, 184, 255});
        const int digits = static_cast<int>(std::to_string(k).size());
        // Centres the number under bar k. For k = 10 it starts at 146 and is 14 pixels wide, so
        // its middle is 153, the middle of the bar.
        DrawNumber(image, k, x - (kBar + kGap) / 2 - digits * 4 + 1, 4, 2, kInk);
    }
    for (int k = 0; k < n; ++k) {
        const LevelRating::Figures& f = levels[static_cast<size_t>(k)];
        const int x = kLeft + k * (kBar + kGap);
        // A won level gets at least 2 pixels, so that a very easy one beside a very hard one still
        // shows.
        const int h =
            f.Won() ? std::max(2, static_cast<int>(std::lround(f.difficulty / top * kHeight))) : kHeight;
        // The test for a win comes first, so a level never won is red whatever its out-of-order
        // entry says; for the won levels that list must reach as far as the levels do.
        const Color32 colour = !f.Won()                                  ? Color32{214, 48, 49, 255}
                               : outOfOrder[static_cast<size_t>(k)] >= 0 ? Color32{240, 150, 30, 255}
                                                                         : Color32{46, 160, 90, 255};
        FillRect(image, x, kMargin, x + kBar, kMargin + h, colour);
        // The median shots of a win as a dark tick on the bar.
        if (f.Won()) {
            // Uses the bar's own scale and is drawn after it, so the tick lies on top. The further
            // the bar rises above its tick, the more lost games and long wins add to the
            // difficulty.
            const int y = kMargin + static_cast<int>(std::lround(f.medianShots / top * kHeight));
            FillRect(image, x, y, x + kBar, y + 2, {40, 40, 60, 255});
        }
    }
    FillRect(image, kLeft, kMargin - 2, image.Width() - kMargin, kMargin, {60, 60, 60, 255});
    const std::vector<uint8_t> png = image.EncodePng();
    // An empty encoding counts as a failure and leaves the target file unwritten.
    return !png.empty() && AtomicFile::Write(file, png);
}

int LevelReport::RunCommand(const Options& options, std::ostream& out, const ColorMappingsPtr& table,
                            const std::string& exeDir) {
    const LevelChecker checker(table);
    // Must not grow or be reordered after reading: `played` keeps pointers to its elements.
    std::vector<LevelFiles::Level> levels;
    bool ok = LevelFiles::Read(options.files, checker, table, exeDir, levels, out);
    static const ColorMappings kNoTable;
    // Without a table the levels are decoded against an empty list of mappings.
    const std::vector<ColorToBubbleType>& entries = table ? table->mappings : kNoTable.mappings;
    // A level with a problem is reported and not played: the game would refuse or bend it.
    std::vector<LevelGrid> grids;
    // Filled together with `grids`, so that a result's index leads back to its level's number and
    // source.
    std::vector<const LevelFiles::Level*> played;
    for (const LevelFiles::Level& level : levels) {
        for (const LevelChecker::Problem& problem : level.problems)
            out << LevelChecker::Describe(problem) << '\n';
        if (!level.problems.empty()) {
            // Only the exit status remembers the problem; the remaining levels are still played
            // and reported.
            ok = false;
            continue;
        }
        grids.push_back(CatalogueLevels::Decode(level.codes, level.number, 12, 9, entries));
        played.push_back(&level);
    }
    // A count of zero or less is raised to one game per level.
    const std::vector<std::vector<LevelRating::Game>> games =
        LevelRating::PlayAll(grids, std::max(1, options.games), exeDir, options.workers);
    std::vector<LevelRating::Figures> figures;
    for (const std::vector<LevelRating::Game>& g : games) figures.push_back(LevelRating::Summarise(g));
    const std::vector<int> outOfOrder = LevelRating::OutOfOrder(figures);

    // Stays true for an empty list, where the loop never reaches front().
    bool oneSource = true;
    for (const LevelFiles::Level* level : played)
        oneSource = oneSource && level->source == played.front()->source;
    // The level number alone is enough while all levels share a source. Otherwise the file name
    // goes before it, as in "extra.txt:12", because two files may hold the same number.
    const auto name = [&](size_t k) {
        const LevelFiles::Level& level = *played[k];
        const std::string number = std::to_string(level.number);
        return oneSource ? number : std::filesystem::path(level.source).filename().string() + ":" + number;
    };
    size_t width = 5;
    for (size_t k = 0; k < played.size(); ++k) width = std::max(width, name(k).size());
    out << Pad("level", width) << "  games  wins  win rate  median  p90  difficulty\n";
    for (size_t k = 0; k < figures.size(); ++k) {
        const LevelRating::Figures& f = figures[k];
        // The widths match the header's captions with their two leading spaces: 7 for "  games",
        // 10 for "  win rate", 12 for "  difficulty". Change them together. A win rate of 0.85
        // prints as 85%, and a level never won shows dashes instead of shot figures it does not
        // have.
        out << Pad(name(k), width) << Pad(std::to_string(f.games), 7) << Pad(std::to_string(f.wins), 6)
            << Pad(std::to_string(static_cast<int>(std::lround(f.winRate * 100))) + "%", 10)
            << Pad(f.Won() ? Fixed(f.medianShots, 1) : "-", 8) << Pad(f.Won() ? Fixed(f.p90Shots, 0) : "-", 5)
            << Pad(f.Won() ? Fixed(f.difficulty, 1) : "-", 12) << '\n';
    }
    std::string disorder, unwon;
    for (size_t k = 0; k < figures.size(); ++k) {
        // The entry is an index into the figures, not a level number, so it goes through name()
        // before it is printed.
        if (outOfOrder[k] >= 0)
            disorder += "\n  level " + name(k) + " (" + Fixed(figures[k].difficulty, 1) +
                        ") is easier than level " + name(static_cast<size_t>(outOfOrder[k])) + " (" +
                        Fixed(figures[static_cast<size_t>(outOfOrder[k])].difficulty, 1) + ")";
        if (!figures[k].Won()) unwon += (unwon.empty() ? " " : ", ") + name(k);
    }
    out << "out of order:" << (disorder.empty() ? " none" : disorder) << '\n';
    out << "never won:" << (unwon.empty() ? " none" : unwon) << '\n';
    if (!options.picture.empty()) {
        if (DrawPicture(figures, outOfOrder, options.picture)) {
            out << "curve drawn in " << options.picture << '\n';
        } else {
            out << options.picture << ": cannot be written\n";
            ok = false;
        }
    }
    // Levels out of order or never won are findings, not failures, and leave the status at 0.
    return ok ? 0 : 1;
}

}  // namespace zd

#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "levels/CatalogueText.h"
#include "levels/ColorMappings.h"
#include "platform/Image.h"

namespace zd {

// Checks catalogue text before it ships: every level has exactly the board's R x C codes, uses
// only codes of the colour table (or the empty code), holds at least one bubble, keeps the
// bottom row empty (a bubble there loses at once), and has no floating bubble: each one must
// hang from row 0 through neighbouring bubbles of the honeycomb, in which odd rows are shifted
// half a bubble to the right.
class LevelChecker {
  public:
    struct Problem {
        int level = 0;  // from 1; 0 for the catalogue as a whole
        int row = -1;   // the cell, from 0 at the top left; -1 when the problem is the whole level
        int column = -1;
        std::string message;
    };

    // Problems are handed over as they are found, so that a check holds none of them.
    using ProblemSink = std::function<void(const Problem&)>;

    explicit LevelChecker(ColorMappingsPtr table, int rows = 12, int columns = 9);

    std::vector<Problem> Check(std::string_view catalogueText) const;
    // Returns the number of levels (lines) in the text.
    size_t Check(std::string_view catalogueText, const ProblemSink& onProblem) const;
    std::vector<Problem> CheckLevel(int levelNumber, const LevelCodes& codes) const;
    // `totalCodes`: how many codes the line has, of which `codes` may hold only the first R x C.
    void CheckLevel(int levelNumber, const LevelCodes& codes, size_t totalCodes,
                    const ProblemSink& onProblem) const;
    // The same checks on a level picture (columns across, rows down, transparent black for an
    // empty cell): a picture of another size than the board's, and a pixel of no table colour,
    // are problems too.
    std::vector<Problem> CheckPicture(int levelNumber, const Image& picture) const;
    void CheckPicture(int levelNumber, const Image& picture, const ProblemSink& onProblem) const;
    // "level 3, row 4, column 5: <message>", "level 3: <message>" or "catalogue: <message>".
    static std::string Describe(const Problem& problem);

    // Per file, at most this many problem lines are printed; then how many more there were.
    static constexpr size_t kMaxShownProblems = 300;
    // A picture wider or taller than this is judged by its size alone and never decoded.
    static constexpr int kMaxPictureSide = 256;

    struct FileReport {
        size_t levels = 0;
        size_t problems = 0;
        bool unusable = false;  // unreadable, or not the picture its name says
    };
    // One file as --check-levels checks it: a level picture when its name ends in ".png" or its
    // content is a PNG (its name "N.png" gives its level number, else 1), else catalogue text.
    // Problem lines go to `out` as they are found, then "<file>: N problems" when there are
    // any; an unusable file gets one line saying why. Memory stays bounded by the file size
    // limit of AtomicFile, whatever the file holds.
    FileReport CheckFile(const std::string& path, std::ostream& out) const;

    // The --check-levels command: checks each of `files` (see CheckFile), or the shipped
    // catalogue (found through Resources from `exeDir`) when there are none. Returns 1 if there
    // is any problem or unusable file; otherwise prints "N levels OK" and returns 0.
    static int RunCommand(const std::vector<std::string>& files, std::ostream& out, ColorMappingsPtr table,
                          const std::string& exeDir = "");
    static int RunCommand(const std::string& fileOrEmpty, std::ostream& out, ColorMappingsPtr table,
                          const std::string& exeDir = "");

  private:
    FileReport Report(const std::string& source, std::string_view text, std::ostream& out) const;
    Problem SizeProblem(int levelNumber, int width, int height) const;

    ColorMappingsPtr table;
    int rows;
    int columns;
};

}  // namespace zd

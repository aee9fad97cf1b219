#pragma once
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

    explicit LevelChecker(ColorMappingsPtr table, int rows = 12, int columns = 9);

    std::vector<Problem> Check(std::string_view catalogueText) const;
    std::vector<Problem> CheckLevel(int levelNumber, const LevelCodes& codes) const;
    // The same checks on a level picture (columns across, rows down, transparent black for an
    // empty cell): a picture of another size than the board's, and a pixel of no table colour,
    // are problems too.
    std::vector<Problem> CheckPicture(int levelNumber, const Image& picture) const;
    // "level 3, row 4, column 5: <message>", "level 3: <message>" or "catalogue: <message>".
    static std::string Describe(const Problem& problem);

    // The --check-levels command: checks each of `files` (catalogue text, or a PNG level picture
    // whose name, "N.png", gives its level number), or the shipped catalogue (found through
    // Resources from `exeDir`) when there are none. Prints one line per problem and returns 1 if
    // there is any (an unreadable file included); otherwise prints "N levels OK" and returns 0.
    static int RunCommand(const std::vector<std::string>& files, std::ostream& out, ColorMappingsPtr table,
                          const std::string& exeDir = "");
    static int RunCommand(const std::string& fileOrEmpty, std::ostream& out, ColorMappingsPtr table,
                          const std::string& exeDir = "");

  private:
    ColorMappingsPtr table;
    int rows;
    int columns;
};

}  // namespace zd

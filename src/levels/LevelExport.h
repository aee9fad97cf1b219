#pragma once
#include <iosfwd>
#include <string>

#include "levels/ColorMappings.h"

namespace zd {

// The --export-level command: one level of the shipped catalogue as a PNG level picture, made
// by the same encoder as the level editor's saved levels (columns across, rows down), so a
// designer can start from a shipped level.
class LevelExport {
  public:
    // Writes level `levelNumber` of the catalogue (found through Resources from `exeDir`) to
    // `file`, replacing it atomically. Prints what was written and returns 0; prints why and
    // returns 1 when the level does not exist or the file cannot be written.
    static int RunCommand(int levelNumber, const std::string& file, std::ostream& out,
                          const ColorMappingsPtr& table, const std::string& exeDir = "", int rows = 12,
                          int columns = 9);
};

}  // namespace zd

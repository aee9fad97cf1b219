#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "levels/ColorMappings.h"

namespace zd {

// The --import-levels command: level pictures (as the editor saves them, "N.png" being level N)
// go back into a catalogue text, each as line N, replacing that line or adding it after the
// last. Every picture passes the checker's checks first; a problem is printed as the checker
// prints it and then nothing is written. The other lines stay byte for byte, and the file is
// replaced atomically (created when missing). Returns 0 when written, else 1.
class LevelImport {
  public:
    static int RunCommand(const std::vector<std::string>& pictures, const std::string& catalogue,
                          std::ostream& out, const ColorMappingsPtr& table, int rows = 12, int columns = 9);
};

}  // namespace zd

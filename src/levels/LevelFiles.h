#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "levels/CatalogueText.h"
#include "levels/ColorMappings.h"
#include "levels/LevelChecker.h"

namespace zd {

// Levels as a designer hands them to the tools: catalogue text files (every line a level) and
// PNG level pictures (a picture named "N.png" is level N, any other name level 1), or the
// shipped catalogue when no file is named. Each level comes as its catalogue codes, with the
// checker's problems.
class LevelFiles {
  public:
    struct Level {
        std::string source;  // the file it came from
        int number = 0;      // its level number (line, or the picture's name)
        LevelCodes codes;    // as a catalogue line would hold them
        std::vector<LevelChecker::Problem> problems;
    };

    // False (after printing one line per unreadable file to `out`) when a file cannot be read
    // or is neither a readable picture nor text; the levels read are kept either way.
    static bool Read(const std::vector<std::string>& files, const LevelChecker& checker,
                     const ColorMappingsPtr& table, const std::string& exeDir, std::vector<Level>& levels,
                     std::ostream& out);

    // A picture's pixels as codes (row 0 first): the code of the first table colour that
    // matches, empty for a transparent or an unknown pixel (the checker names the latter).
    static LevelCodes CodesOfPicture(const Image& picture, const ColorMappings& table);
    // The catalogue line of `codes`: comma-separated, without white space.
    static std::string LineOf(const LevelCodes& codes);
    // The level number a picture's file name gives: "N.png" is N, anything else 1.
    static int NumberOfPicture(const std::string& path);
    static bool IsPng(const std::vector<uint8_t>& bytes);
};

}  // namespace zd

#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zd {

// The codes of one catalogue line, in the order they fill the grid (row by row).
using LevelCodes = std::vector<std::string>;

// The text form of the level catalogue: one level per line, each line a comma-separated list of
// cell codes. Only the reading of the text lives here; what a code means is the colour table's.
class CatalogueText {
  public:
    // Breaks at every LF, every CR and every CR LF (one break). A last line without a break is
    // a line; a break at the very end starts no further line; an empty line between two breaks
    // is a line. The views point into `text`.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    // The line that starts at `pos`, as SplitLines cuts them, moving `pos` past its break;
    // false at the end of the text. Walks a text of any length without holding its lines.
    static bool NextLine(std::string_view text, size_t& pos, std::string_view& line);
    // The text without the UTF-8 byte order mark that may begin it.
    static std::string_view WithoutByteOrderMark(std::string_view text);

    // White space at both ends is trimmed (the Unicode white space characters, UTF-8 encoded),
    // then every U+0020 left inside is removed. Tabs and other characters inside stay.
    static std::string CleanLine(std::string_view line);

    // Cuts at every comma. Empty codes count: ",," and a comma at either end give empty codes;
    // an empty line gives one empty code.
    static LevelCodes CutCodes(std::string_view cleanedLine);
    // Only the first `maxCodes` codes; `total` gets how many the line has.
    static LevelCodes CutCodes(std::string_view cleanedLine, size_t maxCodes, size_t& total);

    // The code lists of every line, level 1 first. A UTF-8 byte order mark at the start of the
    // text is not part of the first line.
    static std::vector<LevelCodes> Read(std::string_view text);

    // A code as it may be shown on a terminal or in the log: printable ASCII as it is, a
    // backslash doubled, every other byte (controls, NUL, DEL, anything beyond ASCII) as \xHH;
    // a code longer than `maxBytes` is cut there and ends with "... (N bytes)".
    static std::string Printable(std::string_view code, size_t maxBytes = 32);
};

}  // namespace zd

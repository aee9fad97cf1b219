#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

// The text of the preferences file: one JSON object of key to 32-bit integer. Pure functions.
//
// Decoding never fails: a file that is not entirely understood still gives every key whose
// integer can be read, found by a forgiving scan when the JSON itself is broken (torn, a
// flipped byte, a literal such as 007). A key given twice keeps its first value, and nothing
// after the first object is taken. Nesting is bounded and the scan is not recursive, so no
// input can exhaust the stack; nothing is allocated beyond the size of the input.
class KeyValueFileCodec {
  public:
    // The one bound for reading and writing: the game never writes a file it would refuse to
    // read back. A file of the game's own keys is a few kilobytes.
    static constexpr size_t MAX_BYTES = size_t{4} << 20;
    static constexpr int MAX_DEPTH = 32;
    // Problems listed one by one; the rest are only counted.
    static constexpr size_t MAX_PROBLEMS = 8;

    struct Decoded {
        std::map<std::string, int32_t> values;
        // True when the text is exactly a JSON object of integers: nothing was skipped.
        bool intact = false;
        std::vector<std::string> problems;  // at most MAX_PROBLEMS, one line each
        size_t moreProblems = 0;
    };

    static Decoded Decode(std::string_view text);
    // Indented, one key a line; on one line when the indented text would pass MAX_BYTES. The
    // result can still be longer than MAX_BYTES: the caller must not write it then.
    static std::string Encode(const std::map<std::string, int32_t>& values);
};

}  // namespace zd

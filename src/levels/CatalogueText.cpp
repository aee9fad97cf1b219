/*
 * Turns catalogue text into one list of codes per line: Read drops the byte order mark, splits the
 * text into lines, cleans each and cuts it at its commas. Lines stay views into the caller's text
 * until CleanLine copies them, so that text must outlive the views. The functions keep no state
 * between calls, and malformed codes pass through as they are.
 */
#include "levels/CatalogueText.h"

#include <algorithm>
#include <cstdint>

namespace zd {
namespace {

// The length of the white space character that starts at `s` (0 if there is none there).
// These are the characters that count as white space in Unicode, as encoded in UTF-8.
size_t WhiteSpaceAt(std::string_view s) {
    // Each test checks the size before it looks at later bytes, so a character cut off at the end
    // of the view counts as no white space.
    if (s.empty()) return 0;
    const auto b = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    const uint8_t c = b(0);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
    if (s.size() >= 2 && c == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;
    if (s.size() >= 3) {
        if (c == 0xE1 && b(1) == 0x9A && b(2) == 0x80) return 3;  // U+1680
        if (c == 0xE2 && b(1) == 0x80 && (b(2) <= 0x8A || b(2) == 0xA8 || b(2) == 0xA9 || b(2) == 0xAF))
            return 3;                                             // U+2000..U+200A, U+2028, U+2029, U+202F
        if (c == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) return 3;  // U+205F
        if (c == 0xE3 && b(1) == 0x80 && b(2) == 0x80) return 3;  // U+3000
    }
    return 0;
}

// The length of the white space character that ends at the end of `s` (0 if none).
size_t WhiteSpaceBefore(std::string_view s) {
    // Tries the last one, two and three bytes, and accepts a suffix only if one white space
    // character fills it exactly. For text ending in C2 A0, A0 alone gives 0, then both bytes give
    // 2.
    for (size_t len = 1; len <= 3 && len <= s.size(); ++len)
        if (WhiteSpaceAt(s.substr(s.size() - len)) == len) return len;
    return 0;
}

}  // namespace

bool CatalogueText::NextLine(std::string_view text, size_t& pos, std::string_view& line) {
    // A break at the very end leaves pos at the size, so the next call stops here and leaves line
    // unchanged.
    if (pos >= text.size()) return false;
    const size_t brk = text.find_first_of("\r\n", pos);
    if (brk == std::string_view::npos) {
        line = text.substr(pos);
        pos = text.size();
        return true;
    }
    line = text.substr(pos, brk - pos);
    pos = brk + 1;
    // In "a\r\nb" the break is found at 1 and pos moves to 2, then to 3 past the LF; otherwise the
    // LF would yield an extra empty line and shift the later level numbers.
    if (text[brk] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    return true;
}

std::vector<std::string_view> CatalogueText::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::string_view line;
    for (size_t pos = 0; NextLine(text, pos, line);) lines.push_back(line);
    return lines;
}

std::string_view CatalogueText::WithoutByteOrderMark(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return text;
}

// " 1, 2\t" becomes "1,2", while the tab in "1,\t2" stays and becomes part of the second code.
std::string CatalogueText::CleanLine(std::string_view line) {
    while (size_t n = WhiteSpaceAt(line)) line.remove_prefix(n);
    while (size_t n = WhiteSpaceBefore(line)) line.remove_suffix(n);
    std::string cleaned;
    cleaned.reserve(line.size());
    for (char c : line)
        if (c != ' ') cleaned.push_back(c);
    return cleaned;
}

LevelCodes CatalogueText::CutCodes(std::string_view cleanedLine) {
    size_t total = 0;
    // With npos as the limit the cut runs to the end of the line.
    return CutCodes(cleanedLine, std::string_view::npos, total);
}

LevelCodes CatalogueText::CutCodes(std::string_view cleanedLine, size_t maxCodes, size_t& total) {
    // Counted over the whole line, whatever maxCodes is: "a,,b" with a limit of 2 gives "a" and an
    // empty code, and a total of 3.
    total = static_cast<size_t>(std::count(cleanedLine.begin(), cleanedLine.end(), ',')) + 1;
    LevelCodes codes;
    // The smaller of the two bounds the reserve, so a very long line allocates no more than the
    // limit asks for.
    codes.reserve(std::min(total, maxCodes));
    size_t start = 0;
    while (codes.size() < maxCodes) {
        const size_t comma = cleanedLine.find(',', start);
        if (comma == std::string_view::npos) {
            // After a trailing comma start equals the size, where substr gives an empty view
            // rather than throwing; that is the last, empty code.
            codes.emplace_back(cleanedLine.substr(start));
            break;
        }
        codes.emplace_back(cleanedLine.substr(start, comma - start));
        start = comma + 1;
    }
    return codes;
}

std::vector<LevelCodes> CatalogueText::Read(std::string_view text) {
    const std::vector<std::string_view> lines = SplitLines(WithoutByteOrderMark(text));
    std::vector<LevelCodes> levels;
    levels.reserve(lines.size());
    // The codes are copies, so the result does not depend on text. A blank line still adds a level
    // with one empty code, which keeps the numbering of the lines after it.
    for (std::string_view line : lines) levels.push_back(CutCodes(CleanLine(line)));
    return levels;
}

std::string CatalogueText::Printable(std::string_view code, size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::string_view shown = code.substr(0, std::min(code.size(), maxBytes));
    std::string out;
    out.reserve(shown.size() + 24);
    for (const char ch : shown) {
        // Where char is signed, bytes from 0x80 up would be negative and the shift below would
        // index outside kHex.
        const auto byte = static_cast<uint8_t>(ch);
        if (byte == '\\') {
            // Doubling keeps a backslash in the code distinct from the start of an escape.
            out += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += ch;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    // The limit counts bytes of the code, not of the escaped output: 40 bytes at the default limit
    // show 32 and end with "... (40 bytes)".
    if (shown.size() < code.size()) out += "... (" + std::to_string(code.size()) + " bytes)";
    return out;
}

}  // namespace zd

/*
 * Copies the text through, whitespace unchanged, and hands each run of other characters to a
 * helper that may insert line breaks into it. Each word is measured alone, without regard to what
 * precedes it on its line.
 */
#include "platform/TextBreaks.h"

#include <vector>

namespace zd {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

void BreakWord(std::string_view word, int width, const std::function<int(std::string_view)>& measure,
               std::string& out) {
    if (word.find('/') == std::string_view::npos || measure(word) <= width) {
        out += word;
        return;
    }
    // Pieces ending just after each '/'; the last is what follows the last one.
    std::vector<std::string_view> pieces;
    // A trailing '/' leaves no empty last piece.
    size_t begin = 0;
    for (size_t k = 0; k < word.size(); ++k)
        if (word[k] == '/') {
            pieces.push_back(word.substr(begin, k + 1 - begin));
            begin = k + 1;
        }
    if (begin < word.size()) pieces.push_back(word.substr(begin));

    std::string line;
    for (std::string_view piece : pieces) {
        // Measures the joined line, not the sum of its pieces. With width 8 and one unit per
        // character, "ab/cde/fgh" becomes "ab/cde/" (7) and "fgh", since all ten would not fit. A
        // piece too wide by itself stays whole on its own line.
        if (!line.empty() && measure(line + std::string(piece)) > width) {
            out += line;
            out += '\n';
            line.clear();
        }
        line += piece;
    }
    out += line;
}

}  // namespace

std::string BreakLongWordsAtSlashes(std::string_view text, int width,
                                    const std::function<int(std::string_view)>& measure) {
    std::string out;
    out.reserve(text.size() + 8);
    size_t k = 0;
    while (k < text.size()) {
        if (IsSpace(text[k])) {
            out += text[k++];
            continue;
        }
        size_t end = k;
        while (end < text.size() && !IsSpace(text[end])) ++end;
        BreakWord(text.substr(k, end - k), width, measure, out);
        k = end;
    }
    return out;
}

}  // namespace zd

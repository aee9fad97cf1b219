#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace zd {

// Text wrapped to a width breaks at spaces; a word wider than the whole line would be cut
// wherever it runs out of room, which splits a folder name in two. This puts line breaks into
// such words after a '/' instead, as many pieces on a line as fit, so a long path wraps between
// its folders. Words that fit, and words without a '/', are left as they are. `measure` gives
// the drawn width of a piece of text, in the units of `width`.
std::string BreakLongWordsAtSlashes(std::string_view text, int width,
                                    const std::function<int(std::string_view)>& measure);

}  // namespace zd

#include "platform/TextBreaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zd {
namespace {

// Ten units a character.
int Measure(std::string_view text) {
    return static_cast<int>(text.size()) * 10;
}

TEST(TextBreaksTest, ALongPathWrapsBetweenItsFoldersAndEverythingElseIsLeftAlone) {
    struct Case {
        const char* text;
        int width;
        const char* expected;
    };
    const std::vector<Case> cases = {
        // Folders as many to a line as fit, the file name last.
        {"saved at: /home/designer/games/CreatedLevels/7.png", 200,
         "saved at: /home/designer/\ngames/CreatedLevels/\n7.png"},
        // A word that fits, or one without a '/', is the line breaker's own business.
        {"at: /a/b/7.png", 200, "at: /a/b/7.png"},
        {"unbreakablewordthatislong here", 100, "unbreakablewordthatislong here"},
        // A folder name longer than the line stays whole on a line of its own.
        {"/x/AVeryLongFolderName/y", 80, "/x/\nAVeryLongFolderName/\ny"},
        // Spaces and line breaks of the text are kept.
        {"one\ntwo  /aa/bb/cc", 40, "one\ntwo  /aa/\nbb/\ncc"},
        {"", 100, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BreakLongWordsAtSlashes(c.text, c.width, Measure), c.expected) << c.text;
}

}  // namespace
}  // namespace zd

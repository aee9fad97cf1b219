#include "levels/CatalogueText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace zd {
namespace {
using ::testing::ElementsAre;

TEST(CatalogueTextTest, LineBreaks) {
    struct Case {
        std::string_view text;
        std::vector<std::string_view> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},  // a final break starts no line
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},  // CR LF is one break
        {"a\n\rb", {"a", "", "b"}},  // LF CR is two
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},  // an empty line between breaks is a line
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\nb\nc\n", {"a", "b", "c"}},
        {"a\n\nb\nc\n", {"a", "", "b", "c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CatalogueText::SplitLines(c.text), c.lines)
            << ::testing::PrintToString(std::string(c.text));
}

TEST(CatalogueTextTest, CleaningTrimsThenDropsEverySpace) {
    struct Case {
        std::string_view line;
        std::string cleaned;
    };
    const Case cases[] = {
        {"R,B,G", "R,B,G"},
        {"  R , B ,G  ", "R,B,G"},
        {" R B ", "RB"},
        {"\t R,B \t", "R,B"},                // tabs at the ends go with the trim
        {"R,\tB", "R,\tB"},                  // a tab inside stays
        {"\xC2\xA0R,B\xE3\x80\x80", "R,B"},  // Unicode white space at the ends
        {"R,\xC2\xA0,B", "R,\xC2\xA0,B"},    // but not inside
        {"\v\fR\r", "R"},
        {"   ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CatalogueText::CleanLine(c.line), c.cleaned)
            << ::testing::PrintToString(std::string(c.line));
}

TEST(CatalogueTextTest, CommasCutCodesAndEmptyCodesCount) {
    EXPECT_THAT(CatalogueText::CutCodes("R,B"), ElementsAre("R", "B"));
    EXPECT_THAT(CatalogueText::CutCodes("R,,B"), ElementsAre("R", "", "B"));
    EXPECT_THAT(CatalogueText::CutCodes(",R,"), ElementsAre("", "R", ""));
    EXPECT_THAT(CatalogueText::CutCodes(""), ElementsAre(""));
    EXPECT_THAT(CatalogueText::CutCodes(",,"), ElementsAre("", "", ""));
}

TEST(CatalogueTextTest, ReadingAWholeText) {
    // A byte order mark is not part of the first code; an empty line is a level of one empty code.
    const auto levels = CatalogueText::Read("\xEF\xBB\xBFR, B\r\n\r\n G ,,Y\n");
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_THAT(levels[0], ElementsAre("R", "B"));
    EXPECT_THAT(levels[1], ElementsAre(""));
    EXPECT_THAT(levels[2], ElementsAre("G", "", "Y"));
}

TEST(CatalogueTextTest, PrintableCodesEscapeEveryByteATerminalWouldActOnAndAreCut) {
    using namespace std::string_literals;
    struct Case {
        std::string code;
        std::string shown;
    };
    const Case cases[] = {
        {"R", "R"},
        {"", ""},
        {"a b~", "a b~"},
        {"\x1b[2J\a", "\\x1b[2J\\x07"},  // a screen clear and the bell
        {"R\0B"s, "R\\x00B"},
        {"\x7f\t\r\n", "\\x7f\\x09\\x0d\\x0a"},
        {"\xc3\xa9\xff", "\\xc3\\xa9\\xff"},  // UTF-8 or not, beyond ASCII is escaped
        {"a\\x41", "a\\\\x41"},               // a typed escape stays distinguishable
        {std::string(32, 'x'), std::string(32, 'x')},
        {std::string(10'000'000, 'x'), std::string(32, 'x') + "... (10000000 bytes)"},
    };
    for (const Case& c : cases) EXPECT_EQ(CatalogueText::Printable(c.code), c.shown) << c.shown;
    EXPECT_EQ(CatalogueText::Printable("\x01\x02\x03", 2), "\\x01\\x02... (3 bytes)");
}

}  // namespace
}  // namespace zd

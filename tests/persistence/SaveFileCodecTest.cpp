/*
 * Pins the byte format of the survival save and what the decoder refuses. Encoding goes through
 * two layers: a save becomes a JSON document, and the document is wrapped in a record stream of
 * fixed start bytes, a length prefix, the text and a closing 0x0B. Decoding runs the layers in
 * reverse, and a refusal yields no value plus one logged error. The tests cover each layer alone
 * and both together, with hand-built streams supplying lengths and headers that the encoder would
 * not write. Log captures are kept local so that each check counts its own errors.
 */
#include "persistence/SaveFileCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace zd {
namespace {

using Bytes = std::vector<uint8_t>;

// Copies exactly the viewed characters, adding no terminating zero that would shift the closing
// record.
Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Joins the parts in the order given; an empty part adds nothing, which the zero-length document
// case relies on.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Everything before the length prefix.
const Bytes STREAM_START = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00};

// Both member order and the absence of white space matter, since encoder output is compared with
// this text byte for byte. Its 79 characters also give the 0x4F length used in the hand-made
// streams.
constexpr std::string_view FRESH_DOCUMENT =
    R"({"best_score":0,"current_score":0,"flag":"N","opened_level":1,"bubble_type":""})";

// The other members keep the defaults of SurvivalSave, which encode as scores of 0, flag "N" and
// an empty board.
SurvivalSave FreshSave() {
    SurvivalSave save;
    save.openedLevel = 1;  // what a fresh installation writes for the initial 0
    return save;
}

// A record stream with a hand-made length prefix around a document.
Bytes Stream(const Bytes& prefix, std::string_view document) {
    // The prefix is not checked against the document, so callers can claim a length that is too
    // short, too long or oddly encoded.
    return Concat({STREAM_START, prefix, ToBytes(document), {0x0B}});
}

// Requires both halves of a refusal: no value and exactly one error, carrying the common prefix
// and the given fragment. An empty fragment is found in any message, so it accepts whatever reason
// is logged.
void ExpectRejected(std::span<const uint8_t> bytes, std::string_view fragment, const std::string& label) {
    Log::Capture log;
    EXPECT_FALSE(SaveFileCodec::Decode(bytes).has_value()) << label;
    const auto errors = log.Errors();
    // A failed ASSERT leaves only this helper, which protects the access to errors[0]; the calling
    // test goes on with its next case.
    ASSERT_EQ(errors.size(), 1u) << label;
    // A result of 0 from rfind with start position 0 means that the message begins with this
    // prefix.
    EXPECT_EQ(errors[0].rfind("Survival save: ", 0), 0u) << label << ": " << errors[0];
    EXPECT_NE(errors[0].find(fragment), std::string::npos)
        << label << ": expected \"" << fragment << "\" in: " << errors[0];
}

TEST(SaveFileCodecTest, FreshInstallationFileIsExactly103KnownBytes) {
    EXPECT_EQ(FRESH_DOCUMENT.size(), 79u);
    EXPECT_EQ(SaveFileCodec::EncodeDocument(FreshSave()), FRESH_DOCUMENT);

    // The start bytes are spelled out instead of reusing STREAM_START, so this check does not
    // depend on that constant. The total is 22 start bytes, 1 length byte (0x4F = 79), 79 document
    // bytes and 1 closing byte, hence 103.
    const Bytes expected = Concat({{0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00,
                                    0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0x4F},
                                   ToBytes(FRESH_DOCUMENT),
                                   {0x0B}});
    ASSERT_EQ(expected.size(), 103u);
    EXPECT_EQ(SaveFileCodec::Encode(FreshSave()), expected);

    Log::Capture log;
    EXPECT_EQ(SaveFileCodec::Decode(expected), FreshSave());
    EXPECT_TRUE(log.Errors().empty());
}

TEST(SaveFileCodecTest, EncodeWritesValuesAsGiven) {
    // Raising an opened level of 0 to 1 is the caller's step, not the format's.
    EXPECT_EQ(SaveFileCodec::EncodeDocument(SurvivalSave{}),
              R"({"best_score":0,"current_score":0,"flag":"N","opened_level":0,"bubble_type":""})");
    // The lowest int32_t is written as a subtraction because 2147483648 alone does not fit a
    // 32-bit int. Encoding applies no sign rule, so -7 is written as it stands, although decoding
    // refuses negative scores.
    const SurvivalSave save{-7, 350, "Y", -2147483647 - 1, "2,2,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,"};
    EXPECT_EQ(SaveFileCodec::EncodeDocument(save),
              R"({"best_score":-7,"current_score":350,"flag":"Y","opened_level":-2147483648,)"
              R"("bubble_type":"2,2,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,"})");
}

TEST(SaveFileCodecTest, A128ByteDocumentGetsATwoBytePrefix) {
    SurvivalSave save = FreshSave();
    // Adds 128 - 79 = 49 digits. Digits need no escaping, so the document grows by one byte for
    // each and reaches the first length that needs a second prefix byte.
    save.bubbleType = std::string(128 - FRESH_DOCUMENT.size(), '7');
    const std::string document = SaveFileCodec::EncodeDocument(save);
    ASSERT_EQ(document.size(), 128u);

    const Bytes file = SaveFileCodec::Encode(save);
    ASSERT_EQ(file.size(), 22u + 2u + 128u + 1u);
    // 128 has seven zero low bits, so the first byte carries just the continuation bit, 0x80; the
    // remaining 128 / 128 = 1 follows as 0x01.
    EXPECT_EQ(file[22], 0x80);
    EXPECT_EQ(file[23], 0x01);
    // Skips 22 start bytes and 2 prefix bytes, and drops the closing record at the end.
    EXPECT_EQ(std::string(file.begin() + 24, file.end() - 1), document);
    EXPECT_EQ(SaveFileCodec::Decode(file), save);
}

TEST(SaveFileCodecTest, LengthPrefixUsesSevenBitGroups) {
    // Groups go lowest first, with the top bit set while more follow. For 300 = 2 * 128 + 44, the
    // first byte is 44 + 128 = 0xAC and the second is 0x02. The other lengths sit mostly on the
    // edges where the prefix gains a byte, such as 16383 and 16384.
    const struct {
        size_t length;
        Bytes prefix;
    } cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
        {2097152, {0x80, 0x80, 0x80, 0x01}},
    };
    for (const auto& c : cases) {
        // A run of 'x' is not JSON, yet must pass: the record layer carries text without parsing
        // it.
        const std::string document(c.length, 'x');
        const Bytes stream = SaveFileCodec::EncodeRecordStream(document);
        EXPECT_EQ(stream, Stream(c.prefix, document)) << c.length;
        EXPECT_EQ(SaveFileCodec::DecodeRecordStream(stream), document) << c.length;
    }
}

TEST(SaveFileCodecTest, StringsAreEscapedWithLowercaseUnicodeEscapes) {
    SurvivalSave save = FreshSave();
    save.flag = "\"\\\b\f\n\r\t\x01\x1f\x7f/ ~";
    // Escapes are UTF-16 units, so a character beyond U+FFFF needs two. For the emoji U+1F600,
    // subtracting 0x10000 leaves 0xF600; its upper ten bits give d83d and its lower ten give de00.
    save.bubbleType = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // e acute, euro sign, an emoji
    EXPECT_EQ(SaveFileCodec::EncodeDocument(save),
              R"({"best_score":0,"current_score":0,"flag":"\"\\\b\f\n\r\t\u0001\u001f\u007f/ ~",)"
              R"("opened_level":1,"bubble_type":"\u00e9\u20ac\ud83d\ude00"})");
    EXPECT_EQ(SaveFileCodec::Decode(SaveFileCodec::Encode(save)), save);
}

TEST(SaveFileCodecTest, BrokenUtf8IsSavedAsReplacementCharacter) {
    SurvivalSave save = FreshSave();
    // The byte 0xFF cannot occur in UTF-8. It comes back as the three bytes of U+FFFD, so a round
    // trip alters such a string instead of failing.
    save.flag = "Y\xFF";
    const auto decoded = SaveFileCodec::Decode(SaveFileCodec::Encode(save));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->flag, "Y\xEF\xBF\xBD");
}

TEST(SaveFileCodecTest, RoundTripsKeepEveryValue) {
    std::string hugeBoard;
    // Builds 100000 cells with values from -1 to 5. They take 214286 characters, enough for a
    // document with a three-byte length prefix.
    for (int cell = 0; cell < 200 * 500; ++cell) hugeBoard += std::to_string(cell % 7 - 1) + ",";
    const int32_t lowest = std::numeric_limits<int32_t>::min();
    const int32_t highest = std::numeric_limits<int32_t>::max();
    // The scores here are zero or more because decoding refuses negative ones, while the opened
    // level may go down to the int32_t minimum. The string "a\0b" is built with an explicit length
    // of 3; otherwise it would end at the zero byte.
    const SurvivalSave cases[] = {
        SurvivalSave{},
        SurvivalSave{0, 350, "Y", -3, "-1,"},
        SurvivalSave{0, highest, "y", lowest, ""},
        SurvivalSave{highest, 0, "", highest, "0,1,2,3,4,-1,"},
        SurvivalSave{1200, 480, "N", 4, hugeBoard},
        SurvivalSave{5, 6, std::string("a\0b", 3), 7, "tab\there"},
    };
    for (const auto& save : cases) {
        Log::Capture log;
        const Bytes file = SaveFileCodec::Encode(save);
        // Cuts the failure text to 120 characters, as the large board would otherwise flood the
        // output.
        EXPECT_EQ(SaveFileCodec::Decode(file), save) << SaveFileCodec::EncodeDocument(save).substr(0, 120);
        EXPECT_TRUE(log.Errors().empty());
    }
}

TEST(SaveFileCodecTest, DecodeAcceptsAnyValidLayoutOfTheFiveMembers) {
    // Layouts the encoder does not produce but the decoder must still read, so JSON member order,
    // spacing and equivalent escapes carry no meaning.
    const struct {
        const char* label;
        // The padded prefix CF 80 80 80 00 still means 79: the first byte gives 0x4F and the other
        // groups add zero. Five bytes is the longest prefix accepted, even when fewer would do.
        Bytes file;
        // Names are matched with their case, so "Best_score":9 counts as an unknown member and the
        // result keeps 40. Numbers given as text may have surrounding spaces or a plus sign: " 7 "
        // gives 7 and "+3" gives 3.
        SurvivalSave expected;
    } cases[] = {
        {"members reordered",
         Stream({0x4F}, R"({"bubble_type":"","opened_level":1,"flag":"N","current_score":0,"best_score":0})"),
         FreshSave()},
        {"white space and escapes",
         SaveFileCodec::EncodeRecordStream(
             " {\"best_score\" : -0 ,\n\"current_score\":12,\"flag\":\"\\u0059\",\t\"opened_level\":3,"
             "\"bubble_type\":\"1,\\/\"}\r\n"),
         SurvivalSave{0, 12, "Y", 3, "1,/"}},
        {"five-byte length prefix", Stream({0xCF, 0x80, 0x80, 0x80, 0x00}, FRESH_DOCUMENT), FreshSave()},
        // A later version may add members; the five are read wherever they stand.
        {"members a later version may add",
         SaveFileCodec::EncodeRecordStream(
             R"({"version":2,"best_score":40,"extra":{"a":[1,{"b":null}],"c":"d"},"current_score":3,)"
             R"("Best_score":9,"flag":"Y","opened_level":2,"bubble_type":"0,","tail":[true,1.5]})"),
         SurvivalSave{40, 3, "Y", 2, "0,"}},
        // Each number member is read as text and parsed as a decimal integer.
        {"numbers written as text",
         SaveFileCodec::EncodeRecordStream(
             R"({"best_score":"120","current_score":" 7 ","flag":"N","opened_level":"+3","bubble_type":""})"),
         SurvivalSave{120, 7, "N", 3, ""}},
        {"negative number as text",
         SaveFileCodec::EncodeRecordStream(
             R"({"best_score":"2147483647","current_score":0,"flag":"N","opened_level":"-2147483648","bubble_type":""})"),
         SurvivalSave{2147483647, 0, "N", -2147483647 - 1, ""}},
    };
    for (const auto& c : cases) {
        Log::Capture log;
        EXPECT_EQ(SaveFileCodec::Decode(c.file), c.expected) << c.label;
        // Unknown members must be passed over silently; reporting them as errors would fail here.
        EXPECT_TRUE(log.Errors().empty()) << c.label;
    }
}

TEST(SaveFileCodecTest, EveryTruncationOfAValidFileIsRejected) {
    SurvivalSave twoBytePrefix = FreshSave();
    // The document grows to 79 + 200 = 279 bytes and so gets a two-byte prefix, which lets one of
    // the cuts fall between the prefix bytes.
    twoBytePrefix.bubbleType = std::string(200, '1');
    for (const Bytes& file : {SaveFileCodec::Encode(FreshSave()), SaveFileCodec::Encode(twoBytePrefix)}) {
        // Starts with the empty file and stops one byte short of the full one, which would be
        // valid.
        for (size_t size = 0; size < file.size(); ++size) {
            // A copy of exactly `size` bytes, so the sanitizer sees any read past it.
            const Bytes cut(file.begin(), file.begin() + size);
            // No fragment is given because the reason depends on where the cut falls: in the
            // header, the prefix, the document or before the closing record.
            ExpectRejected(cut, "",
                           "truncated to " + std::to_string(size) + " of " + std::to_string(file.size()));
        }
    }
}

TEST(SaveFileCodecTest, BrokenRecordStreamsAreRejected) {
    const Bytes fresh = SaveFileCodec::Encode(FreshSave());
    // Changes one byte in a fresh copy of a valid file, so each such case has a single fault and
    // the cases do not affect each other.
    auto with = [&](size_t at, uint8_t value) {
        Bytes b = fresh;
        b[at] = value;
        return b;
    };
    // The length cases turn on small differences. After the prefix come 79 document bytes and the
    // closing byte, 80 in all: 0x51 claims 81 and runs past the end, 0x50 swallows the closing
    // record, and 0x4E leaves the final brace where 0x0B is due. FF FF FF FF 0F means 4294967295
    // and fails the range check, while an ending of 07 means 2147483647, which passes it and is
    // caught by the end check.
    const struct {
        const char* label;
        Bytes file;
        const char* fragment;
    } cases[] = {
        {"empty file", {}, "ends inside its header"},
        {"plain JSON file", ToBytes(FRESH_DOCUMENT), "does not begin"},
        {"wrong header record type", with(0, 0x01), "does not begin"},
        {"wrong root id", with(1, 0x02), "does not begin"},
        {"wrong header id", with(5, 0xFE), "does not begin"},
        {"wrong major version", with(9, 0x02), "does not begin"},
        {"wrong minor version", with(13, 0x01), "does not begin"},
        {"not a string record", with(17, 0x07), "does not begin"},
        {"wrong object id", with(18, 0x02), "does not begin"},
        {"six-byte length prefix", Stream({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, ""), "longer than 5 bytes"},
        {"length beyond 32 bits", Stream({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, FRESH_DOCUMENT), "out of range"},
        {"huge length past the end", Stream({0xFF, 0xFF, 0xFF, 0xFF, 0x07}, FRESH_DOCUMENT), "past the end"},
        {"length one past the end", Stream({0x51}, FRESH_DOCUMENT), "past the end"},
        {"length covers the closing record", Stream({0x50}, FRESH_DOCUMENT), "without its closing record"},
        {"length one short", Stream({0x4E}, FRESH_DOCUMENT), "not followed by the closing record"},
        {"wrong closing record", with(fresh.size() - 1, 0x0C), "not followed by the closing record"},
        {"bytes after the closing record", Concat({fresh, {0x0B}}), "1 stray bytes"},
        {"second message appended", Concat({fresh, fresh}), "stray bytes"},
    };
    for (const auto& c : cases) ExpectRejected(c.file, c.fragment, c.label);
}

TEST(SaveFileCodecTest, BrokenDocumentsAreRejected) {
    // Some cases hold two faults and so fix the order of checks. The duplicate case also lacks
    // "current_score", yet the repetition is reported; -2147483649 is reported as not fitting, not
    // as negative; and 100000 opening brackets are refused as no object, although the text is also
    // unterminated.
    const struct {
        const char* label;
        // A std::string rather than a char pointer, so the case with an embedded zero byte keeps
        // the text after it.
        std::string document;
        // The wording separates similar faults: 2147483648 is an integer that does not fit
        // int32_t, while twenty nines exceed even int64_t and are reported as not an integer.
        const char* fragment;
    } cases[] = {
        {"empty", "", "not valid JSON"},
        {"null", "null", "not a JSON object"},
        {"number", "5", "not a JSON object"},
        {"string", R"("best_score")", "not a JSON object"},
        {"array", R"([{"best_score":0}])", "not a JSON object"},
        {"empty object", "{}", "\"best_score\" is missing"},
        {"missing current_score", R"({"best_score":0,"flag":"N","opened_level":1,"bubble_type":""})",
         "\"current_score\" is missing"},
        {"missing bubble_type", R"({"best_score":0,"current_score":0,"flag":"N","opened_level":1})",
         "\"bubble_type\" is missing"},
        {"key in other case only",
         R"({"Best_score":0,"current_score":0,"flag":"N","opened_level":1,"bubble_type":""})",
         "\"best_score\" is missing"},
        {"duplicate member",
         R"({"best_score":0,"best_score":0,"flag":"N","opened_level":1,"bubble_type":""})", "appears twice"},
        {"number as text that is no integer",
         R"({"best_score":"5x","current_score":0,"flag":"N","opened_level":1,"bubble_type":""})",
         "\"best_score\" is the text \"5x\""},
        {"number as empty text",
         R"({"best_score":"","current_score":0,"flag":"N","opened_level":1,"bubble_type":""})",
         "\"best_score\" is the text"},
        {"number as text of a fraction",
         R"({"best_score":0,"current_score":"1.5","flag":"N","opened_level":1,"bubble_type":""})",
         "\"current_score\" is the text"},
        {"number as text above int32",
         R"({"best_score":0,"current_score":"2147483648","flag":"N","opened_level":1,"bubble_type":""})",
         "\"current_score\" is the text"},
        {"deeply nested new member",
         R"({"best_score":0,"current_score":0,"flag":"N","opened_level":1,"bubble_type":"","x":)" +
             std::string(100, '[') + std::string(100, ']') + "}",
         "nested deeper than 32 levels"},
        {"flag as number", R"({"best_score":0,"current_score":0,"flag":1,"opened_level":1,"bubble_type":""})",
         "\"flag\" is a number"},
        {"board as null",
         R"({"best_score":0,"current_score":0,"flag":"N","opened_level":1,"bubble_type":null})",
         "\"bubble_type\" is null"},
        {"board as array",
         R"({"best_score":0,"current_score":0,"flag":"N","opened_level":1,"bubble_type":[2]})",
         "\"bubble_type\" is an array"},
        {"nested object",
         R"({"best_score":{},"current_score":0,"flag":"N","opened_level":1,"bubble_type":""})",
         "\"best_score\" is an object"},
        {"boolean", R"({"best_score":true,"current_score":0,"flag":"N","opened_level":1,"bubble_type":""})",
         "is a boolean"},
        {"fraction", R"({"best_score":1.5,"current_score":0,"flag":"N","opened_level":1,"bubble_type":""})",
         "not an integer"},
        {"exponent", R"({"best_score":1e3,"current_score":0,"flag":"N","opened_level":1,"bubble_type":""})",
         "not an integer"},
        {"above int32",
         R"({"best_score":2147483648,"current_score":0,"flag":"N","opened_level":1,"bubble_type":""})",
         "does not fit"},
        {"negative best score",
         R"({"best_score":-1,"current_score":0,"flag":"N","opened_level":1,"bubble_type":""})",
         "\"best_score\" is negative"},
        {"negative score as text",
         R"({"best_score":0,"current_score":"-2147483648","flag":"N","opened_level":1,"bubble_type":""})",
         "\"current_score\" is negative"},
        {"below int32",
         R"({"best_score":0,"current_score":-2147483649,"flag":"N","opened_level":1,"bubble_type":""})",
         "\"current_score\" does not fit"},
        {"above int64",
         R"({"best_score":0,"current_score":0,"flag":"N","opened_level":99999999999999999999,"bubble_type":""})",
         "not an integer"},
        {"leading zero",
         R"({"best_score":01,"current_score":0,"flag":"N","opened_level":1,"bubble_type":""})",
         "not valid JSON"},
        {"raw line feed in a string",
         "{\"best_score\":0,\"current_score\":0,\"flag\":\"N\n\",\"opened_level\":1,\"bubble_type\":\"\"}",
         "not valid JSON"},
        {"broken UTF-8",
         "{\"best_score\":0,\"current_score\":0,\"flag\":\"\xC3\",\"opened_level\":1,\"bubble_type\":\"\"}",
         "not valid JSON"},
        {"lone surrogate escape",
         R"({"best_score":0,"current_score":0,"flag":"\ud83d","opened_level":1,"bubble_type":""})",
         "not valid JSON"},
        {"NUL byte", std::string(R"({"best_score":0)") + '\0' + R"(,"current_score":0})", "not valid JSON"},
        {"unterminated", R"({"best_score":0,"current_score":0,"flag":"N")", "not valid JSON"},
        {"trailing text", std::string(FRESH_DOCUMENT) + "x", "not valid JSON"},
        {"two objects", std::string(FRESH_DOCUMENT) + std::string(FRESH_DOCUMENT), "not valid JSON"},
        {"comment", std::string("/*c*/") + std::string(FRESH_DOCUMENT), "not valid JSON"},
        {"deep nesting", std::string(100000, '['), "not a JSON object"},
    };
    for (const auto& c : cases) {
        // The wrapper gets a correct length here, so the record layer passes and the refusal must
        // come from the document.
        ExpectRejected(SaveFileCodec::EncodeRecordStream(c.document), c.fragment, c.label);
        // The document layer alone says the same.
        Log::Capture log;
        EXPECT_FALSE(SaveFileCodec::DecodeDocument(c.document).has_value()) << c.label;
        // The helper's own capture has ended by now, so this count covers just the direct call and
        // shows that one fault is not logged twice.
        EXPECT_EQ(log.Errors().size(), 1u) << c.label;
    }
}

TEST(SaveFileCodecTest, LongForeignTextIsCutShortInTheLog) {
    const std::string text(5000, 'k');
    Log::Capture log;
    // The other four members are missing as well; the test leaves open which fault is named and
    // checks just that one is logged.
    EXPECT_FALSE(SaveFileCodec::DecodeDocument("{\"best_score\":\"" + text + "\"}").has_value());
    ASSERT_EQ(log.Errors().size(), 1u);
    // The limit applies to the whole message, prefix included, so the 5000-character value can
    // appear at most in part.
    EXPECT_LT(log.Errors()[0].size(), 120u);
}

}  // namespace
}  // namespace zd

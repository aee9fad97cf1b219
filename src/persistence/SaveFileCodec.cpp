/*
 * Turns a survival save into the bytes of its file and back, in two layers: a JSON object of five
 * members, and a binary frame of a fixed header, a length prefix, the JSON bytes and one closing
 * byte. Writing builds the JSON and then frames it. Reading checks the frame strictly, then feeds
 * the JSON to an event reader that fills the save as values arrive. A failure is logged and gives
 * an empty result, so a partly filled save does not reach the caller.
 */
#include "persistence/SaveFileCodec.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/Log.h"

namespace zd {
namespace {

constexpr std::string_view LOG_PREFIX = "Survival save: ";

void Fail(std::string_view reason) {
    std::string line(LOG_PREFIX);
    line += reason;
    Log::Error(line);
}

// SerializationHeaderRecord (root 1, header -1, version 1.0), then the BinaryObjectString record
// type and its object id; the string's length prefix follows.
constexpr std::array<uint8_t, 22> STREAM_START = {
    0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00,
};
constexpr uint8_t MESSAGE_END = 0x0B;
// Each prefix byte carries 7 bits of the length, so 4 bytes reach only 268435455, while 5 cover
// the whole of MAX_LENGTH.
constexpr size_t MAX_LENGTH_BYTES = 5;
constexpr uint64_t MAX_LENGTH = std::numeric_limits<int32_t>::max();

struct MemberInfo {
    std::string_view key;
    bool isNumber;
};

// Written in this order.
constexpr std::array<MemberInfo, 5> MEMBERS = {{
    {"best_score", true},
    {"current_score", true},
    {"flag", false},
    {"opened_level", true},
    {"bubble_type", false},
}};

// `member` is an index into MEMBERS, and the result is null for the text members, so callers check
// isNumber first or pass a fixed number index. Reordering MEMBERS means changing this switch,
// StringField, EncodeDocument and the check for negative scores with it.
int* NumberField(SurvivalSave& save, size_t member) {
    switch (member) {
        case 0:
            return &save.bestScore;
        case 1:
            return &save.currentScore;
        case 3:
            return &save.openedLevel;
        default:
            return nullptr;
    }
}

std::string* StringField(SurvivalSave& save, size_t member) {
    switch (member) {
        case 2:
            return &save.flag;
        case 4:
            return &save.bubbleType;
        default:
            return nullptr;
    }
}

// A key from a foreign file, quoted and cut short enough for one log line.
std::string Quoted(std::string_view text) {
    // The text is cut before it is quoted, so no escape sequence is split; a UTF-8 character cut
    // at byte 40 is replaced instead of raising an exception.
    constexpr size_t LIMIT = 40;
    std::string shown(text.substr(0, LIMIT));
    std::string quoted = nlohmann::json(shown).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    if (text.size() > LIMIT) quoted += "...";
    return quoted;
}

// Reads the document as a stream of parse events, without building a tree of whatever it holds.
// The five members are read wherever they stand; members a later version may add are stepped
// over (their nesting bounded), and a number member may also be written as text, since each is
// read as text and parsed as a decimal integer. The lower-case handler names are the JSON
// library's event interface.
class DocumentReader {
  public:
    using json = nlohmann::json;
    static constexpr int MAX_DEPTH = 32;
    static constexpr size_t NONE = MEMBERS.size();

    SurvivalSave save;
    // Stays empty while values are stepped over; a handler that sets it returns false, which stops
    // the parse.
    std::string error;

    bool null() { return Scalar("null"); }
    bool boolean(bool) { return Scalar("a boolean"); }
    // Also receives whole numbers too large for 64 bits, which the library hands over as floating
    // point. For a known member even 5.0 is refused.
    bool number_float(json::number_float_t, const json::string_t&) { return Scalar("not an integer"); }
    bool binary(json::binary_t&) { return Scalar("binary"); }

    bool number_integer(json::number_integer_t value) {
        // A false from Member has two meanings, told apart by `error`: empty means step over the
        // value and go on, set means stop.
        if (!Member("a number")) return error.empty();
        if (!MEMBERS[current].isNumber) return WrongValue("a number");
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
            return OutOfRange();
        *NumberField(save, current) = static_cast<int32_t>(value);
        return true;
    }

    // The library sends numbers without a minus sign here and those with one to number_integer.
    // The range is checked before the cast, so 2147483648 is refused instead of turning negative.
    bool number_unsigned(json::number_unsigned_t value) {
        if (!Member("a number")) return error.empty();
        if (!MEMBERS[current].isNumber) return WrongValue("a number");
        if (value > static_cast<json::number_unsigned_t>(std::numeric_limits<int32_t>::max()))
            return OutOfRange();
        *NumberField(save, current) = static_cast<int32_t>(value);
        return true;
    }

    bool string(json::string_t& value) {
        if (!Member("a string")) return error.empty();
        if (MEMBERS[current].isNumber) {
            std::optional<int32_t> number = ParseDecimal(value);
            if (!number)
                return Reject("member " + Quoted(MEMBERS[current].key) + " is the text " + Quoted(value) +
                              ", expected a 32-bit integer");
            *NumberField(save, current) = *number;
            return true;
        }
        *StringField(save, current) = std::move(value);
        return true;
    }

    bool start_object(std::size_t) {
        // A known member may not hold an object. Under an unknown key the object is opened and
        // stepped over, and `current` stays NONE until the next key at depth 1.
        if (depth == 1 && current != NONE) return WrongValue("an object");
        return Open();
    }
    bool start_array(std::size_t) {
        if (depth == 0) return Reject("the document is not a JSON object");
        if (depth == 1 && current != NONE) return WrongValue("an array");
        return Open();
    }
    bool end_array() { return Close(); }

    bool key(json::string_t& name) {
        // Keys inside a stepped-over value are ignored, so a nested "flag" neither fills the save
        // nor counts as a duplicate.
        if (depth != 1) return true;
        current = NONE;
        for (size_t i = 0; i < MEMBERS.size(); ++i) {
            if (MEMBERS[i].key != name) continue;
            if (seen[i]) return Reject("member " + Quoted(name) + " appears twice");
            seen[i] = true;
            current = i;
        }
        return true;
    }

    bool end_object() {
        // Only the end of the outermost object can show that a member is missing, and the test
        // must run before Close lowers the depth.
        if (depth == 1)
            for (size_t i = 0; i < MEMBERS.size(); ++i)
                if (!seen[i]) return Reject("member " + Quoted(MEMBERS[i].key) + " is missing");
        return Close();
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&) {
        return Reject("the document is not valid JSON (at byte " + std::to_string(position) + ")");
    }

  private:
    // True when a value at this point belongs to one of the five members; false for a value
    // to step over (error stays empty) or one that makes the document unreadable (error set).
    bool Member(std::string_view) {
        if (depth == 0) {
            Reject("the document is not a JSON object");
            return false;
        }
        return depth == 1 && current != NONE;
    }
    bool Scalar(std::string_view what) {
        if (!Member(what)) return error.empty();
        return WrongValue(what);
    }
    bool Open() {
        if (++depth > MAX_DEPTH)
            return Reject("the document is nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
        return true;
    }
    bool Close() {
        --depth;
        return true;
    }
    // " +42 " reads as 42: from_chars accepts neither leading spaces nor a plus sign, so they are
    // removed first. "4 2" and an empty text give nothing.
    static std::optional<int32_t> ParseDecimal(std::string_view text) {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        int32_t value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return value;
    }
    // The false returned here goes back through the handler to the parser and ends the parse, so
    // the first error is the one logged.
    bool Reject(std::string reason) {
        error = std::move(reason);
        return false;
    }
    // Needs a known member in `current`, since it indexes MEMBERS with it.
    bool WrongValue(std::string_view what) {
        return Reject("member " + Quoted(MEMBERS[current].key) + " is " + std::string(what) + ", expected " +
                      (MEMBERS[current].isNumber ? "a 32-bit integer" : "a string"));
    }
    bool OutOfRange() {
        return Reject("member " + Quoted(MEMBERS[current].key) + " does not fit in a 32-bit integer");
    }

    // Objects and arrays now open: 0 outside the document, 1 among the save's own members.
    int depth = 0;
    size_t current = NONE;
    std::array<bool, MEMBERS.size()> seen{};
};

}  // namespace

// ordered_json keeps the order of insertion, where the plain json type would sort the keys. The
// text is compact, with non-ASCII characters escaped.
std::string SaveFileCodec::EncodeDocument(const SurvivalSave& save) {
    nlohmann::ordered_json document;
    document[MEMBERS[0].key] = save.bestScore;
    document[MEMBERS[1].key] = save.currentScore;
    document[MEMBERS[2].key] = save.flag;
    document[MEMBERS[3].key] = save.openedLevel;
    document[MEMBERS[4].key] = save.bubbleType;
    // Broken UTF-8 in a caller's text becomes U+FFFD rather than an exception mid-save.
    return document.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<SurvivalSave> SaveFileCodec::DecodeDocument(std::string_view document) {
    DocumentReader reader;
    bool parsed = false;
    try {
        parsed = nlohmann::json::sax_parse(document.begin(), document.end(), &reader);
    } catch (const std::exception& e) {
        reader.error = std::string("the document could not be read: ") + e.what();
    }
    if (!parsed) {
        Fail(reader.error.empty() ? "the document could not be read" : reader.error);
        return std::nullopt;
    }
    // No game scores below zero: such a save was not written by one.
    for (size_t member : {size_t{0}, size_t{1}})
        if (*NumberField(reader.save, member) < 0) {
            Fail("member " + Quoted(MEMBERS[member].key) + " is negative, " +
                 std::to_string(*NumberField(reader.save, member)));
            return std::nullopt;
        }
    return std::move(reader.save);
}

// An empty result means failure and cannot be mistaken for a framed document: even an empty one
// takes 22 + 1 + 1 = 24 bytes.
std::vector<uint8_t> SaveFileCodec::EncodeRecordStream(std::string_view document) {
    if (document.size() > MAX_LENGTH) {
        Fail("the document is too long to save (" + std::to_string(document.size()) + " bytes)");
        return {};
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(STREAM_START.size() + MAX_LENGTH_BYTES + document.size() + 1);
    bytes.insert(bytes.end(), STREAM_START.begin(), STREAM_START.end());
    uint64_t length = document.size();
    // The low 7 bits go first, with the top bit set while more follow: 300 gives 44 | 0x80 = 0xAC,
    // then 300 >> 7 = 0x02.
    while (length >= 0x80) {
        bytes.push_back(static_cast<uint8_t>((length & 0x7F) | 0x80));
        length >>= 7;
    }
    bytes.push_back(static_cast<uint8_t>(length));
    bytes.insert(bytes.end(), document.begin(), document.end());
    bytes.push_back(MESSAGE_END);
    return bytes;
}

std::optional<std::string> SaveFileCodec::DecodeRecordStream(std::span<const uint8_t> bytes) {
    // Only the bytes present are compared, so a file cut short inside a correct header is reported
    // as ending early, and one with other content as not a save.
    const size_t headerSeen = std::min(bytes.size(), STREAM_START.size());
    if (!std::equal(STREAM_START.begin(), STREAM_START.begin() + headerSeen, bytes.begin())) {
        Fail("the file does not begin with the save file's records");
        return std::nullopt;
    }
    if (bytes.size() < STREAM_START.size()) {
        Fail("the file ends inside its header (" + std::to_string(bytes.size()) + " bytes)");
        return std::nullopt;
    }

    size_t pos = STREAM_START.size();
    uint64_t length = 0;
    // Undoes the loop in EncodeRecordStream: 0xAC 0x02 gives 44 | (2 << 7) = 300. The count is
    // tested before each read, so a sixth byte is refused unread.
    for (size_t i = 0;; ++i) {
        if (i == MAX_LENGTH_BYTES) {
            Fail("the document's length prefix is longer than 5 bytes");
            return std::nullopt;
        }
        if (pos == bytes.size()) {
            Fail("the file ends inside the document's length prefix");
            return std::nullopt;
        }
        const uint8_t b = bytes[pos++];
        length |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) break;
    }
    if (length > MAX_LENGTH) {
        Fail("the document's length " + std::to_string(length) + " is out of range");
        return std::nullopt;
    }

    const size_t remaining = bytes.size() - pos;
    if (length > remaining) {
        Fail("the document's length " + std::to_string(length) + " runs past the end of the file (" +
             std::to_string(remaining) + " bytes left)");
        return std::nullopt;
    }
    // Must come before the closing byte is read: with length equal to remaining, bytes[end] would
    // lie past the end.
    if (length == remaining) {
        Fail("the file ends without its closing record");
        return std::nullopt;
    }
    const size_t end = pos + static_cast<size_t>(length);
    if (bytes[end] != MESSAGE_END) {
        Fail("the document is not followed by the closing record");
        return std::nullopt;
    }
    if (end + 1 != bytes.size()) {
        Fail(std::to_string(bytes.size() - end - 1) + " stray bytes follow the closing record");
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(bytes.data() + pos), static_cast<size_t>(length));
}

std::vector<uint8_t> SaveFileCodec::Encode(const SurvivalSave& save) {
    return EncodeRecordStream(EncodeDocument(save));
}

// Whichever step fails has already logged the reason, so nothing is logged here.
std::optional<SurvivalSave> SaveFileCodec::Decode(std::span<const uint8_t> bytes) {
    auto document = DecodeRecordStream(bytes);
    if (!document) return std::nullopt;
    return DecodeDocument(*document);
}

}  // namespace zd

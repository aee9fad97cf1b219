#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/SurvivalSave.h"

namespace zd {

// The byte format of the survival save file: a binary record stream (a serialization header, one
// length-prefixed UTF-8 string, a message end) whose string is a JSON object of the five saved
// values. Pure functions: no file access, no state.
//
// Every decoder checks everything it reads, never reads past its input, allocates nothing larger
// than its input, and on bad input logs exactly one error line and returns nullopt.
class SaveFileCodec {
  public:
    static constexpr std::string_view FILE_NAME = "cookie.dat";
    // The save is a few hundred bytes; a file this long is not one.
    static constexpr size_t MAX_FILE_BYTES = size_t{1} << 20;

    // The JSON document: "best_score", "current_score", "flag", "opened_level", "bubble_type" in
    // this order, no white space, non-printable and non-ASCII characters as lowercase \u escapes.
    // Values are written as given (raising an opened level of 0 to 1 is the caller's business).
    static std::string EncodeDocument(const SurvivalSave& save);

    // Accepts one JSON object holding each of the five members once, in any order: the numbers as
    // integers within 32 bits (written as numbers, or as text holding a decimal integer), the
    // scores not negative, the flag and board as strings. Other members, which a later version
    // may add, are skipped.
    static std::optional<SurvivalSave> DecodeDocument(std::string_view document);

    // Wraps any document in the record stream. Returns an empty vector only when the document is
    // too long for the length prefix (2 GiB or more); that is logged.
    static std::vector<uint8_t> EncodeRecordStream(std::string_view document);

    // The document inside a record stream, as raw bytes (its UTF-8 is checked by DecodeDocument).
    static std::optional<std::string> DecodeRecordStream(std::span<const uint8_t> bytes);

    // The whole file.
    static std::vector<uint8_t> Encode(const SurvivalSave& save);
    static std::optional<SurvivalSave> Decode(std::span<const uint8_t> bytes);
};

}  // namespace zd

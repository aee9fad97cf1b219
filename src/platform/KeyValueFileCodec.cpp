#include "platform/KeyValueFileCodec.h"

#include <charconv>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

namespace zd {
namespace {
using json = nlohmann::json;

// A key from a foreign file, quoted and cut short enough for one log line.
std::string Quoted(std::string_view text) {
    constexpr size_t LIMIT = 40;
    std::string quoted =
        json(std::string(text.substr(0, LIMIT))).dump(-1, ' ', true, json::error_handler_t::replace);
    if (text.size() > LIMIT) quoted += "...";
    return quoted;
}

std::optional<int32_t> AsInt32(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

class Problems {
  public:
    explicit Problems(KeyValueFileCodec::Decoded& out) : out(out) {}
    void Add(std::string line) {
        out.intact = false;
        if (out.problems.size() < KeyValueFileCodec::MAX_PROBLEMS)
            out.problems.push_back(std::move(line));
        else
            ++out.moreProblems;
    }

  private:
    KeyValueFileCodec::Decoded& out;
};

// Reads the JSON as a stream of events: the top-level object's integers are kept, anything
// else is skipped (and reported) without building a tree of it. The lower-case handler names
// are the JSON library's event interface.
class StrictReader {
  public:
    StrictReader(KeyValueFileCodec::Decoded& out, Problems& problems) : out(out), problems(problems) {}

    std::string fatal;  // why reading stopped early, empty if it did not

    bool null() { return Scalar("null"); }
    bool boolean(bool) { return Scalar("a boolean"); }
    bool number_float(json::number_float_t, const json::string_t&) { return Scalar("not a whole number"); }
    bool string(json::string_t&) { return Scalar("text"); }
    bool binary(json::binary_t&) { return Scalar("binary data"); }
    bool number_integer(json::number_integer_t value) { return Integer(AsInt32(value)); }
    bool number_unsigned(json::number_unsigned_t value) {
        return Integer(value <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                           ? std::optional<int32_t>(static_cast<int32_t>(value))
                           : std::nullopt);
    }
    bool start_object(std::size_t) { return Open("an object"); }
    bool start_array(std::size_t) {
        if (depth == 0) return Stop("the file is not a JSON object");
        return Open("a list");
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(json::string_t& name) {
        if (depth != 1) return true;
        // The first value of a key counts; a later one, of any type, is only reported.
        duplicate = !seenKeys.insert(name).second;
        if (duplicate) problems.Add(Quoted(name) + " is given more than once; its first value is kept");
        currentKey = std::move(name);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const json::exception&) {
        return Stop("the file is not valid JSON (at byte " + std::to_string(position) + ")");
    }

  private:
    bool Stop(std::string reason) {
        fatal = std::move(reason);
        return false;
    }
    bool Scalar(std::string_view what) {
        if (depth == 0) return Stop("the file is not a JSON object");
        if (depth == 1 && !duplicate)
            problems.Add("value of " + Quoted(currentKey) + " is " + std::string(what) +
                         ", not a 32-bit integer");
        return true;
    }
    bool Integer(std::optional<int32_t> value) {
        if (depth == 0) return Stop("the file is not a JSON object");
        if (depth > 1) return true;
        if (duplicate) return true;
        if (value)
            out.values[currentKey] = *value;
        else
            problems.Add("value of " + Quoted(currentKey) + " does not fit in a 32-bit integer");
        return true;
    }
    bool Open(std::string_view what) {
        if (depth == 1 && !duplicate)
            problems.Add("value of " + Quoted(currentKey) + " is " + std::string(what));
        if (++depth > KeyValueFileCodec::MAX_DEPTH)
            return Stop("the file is nested deeper than " + std::to_string(KeyValueFileCodec::MAX_DEPTH) +
                        " levels");
        return true;
    }
    bool Close() {
        --depth;
        return true;
    }

    KeyValueFileCodec::Decoded& out;
    Problems& problems;
    int depth = 0;
    std::string currentKey;
    std::set<std::string> seenKeys;
    bool duplicate = false;
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Finds `"key": integer` pairs directly inside the first object's braces of a broken file, the
// first value of a key given twice, and nothing after that object closes. Strings are stepped
// over whole, so braces inside them do not count; a number must be followed by a separator, so
// a number cut off by the end of a torn file is not taken for a smaller one.
void Salvage(std::string_view text, std::map<std::string, int32_t>& values) {
    const size_t n = text.size();
    int depth = 0;
    size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth > 0 && --depth == 0) return;
        } else if (c == '"') {
            size_t end = i + 1;
            while (end < n && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
            if (end >= n) return;
            const std::string_view quoted = text.substr(i, end - i + 1);
            i = end + 1;
            if (depth != 1) continue;
            size_t j = i;
            while (j < n && IsSpace(text[j])) ++j;
            if (j == n || text[j] != ':') continue;
            ++j;
            while (j < n && IsSpace(text[j])) ++j;
            const size_t numberStart = j;
            if (j < n && text[j] == '-') ++j;
            const size_t digitsStart = j;
            while (j < n && text[j] >= '0' && text[j] <= '9') ++j;
            if (j == digitsStart || j == n) continue;
            if (!IsSpace(text[j]) && text[j] != ',' && text[j] != '}') continue;
            int64_t number = 0;
            const char* first = text.data() + numberStart;
            const char* last = text.data() + j;
            auto [ptr, ec] = std::from_chars(first, last, number);
            if (ec != std::errc() || ptr != last) continue;
            const std::optional<int32_t> value = AsInt32(number);
            if (!value) continue;
            json key = json::parse(quoted.begin(), quoted.end(), nullptr, false);
            if (!key.is_string()) continue;
            values.emplace(key.get<std::string>(), *value);
            i = j;
            continue;
        }
        ++i;
    }
}

}  // namespace

KeyValueFileCodec::Decoded KeyValueFileCodec::Decode(std::string_view text) {
    Decoded out;
    out.intact = true;
    Problems problems(out);
    StrictReader reader(out, problems);
    bool parsed = false;
    // The JSON reader stops at a zero byte as at the end, so whatever follows one would pass
    // unseen: no text of ours holds one.
    if (const size_t zero = text.find('\0'); zero != std::string_view::npos) {
        reader.fatal = "the file holds a zero byte (at byte " + std::to_string(zero) + ")";
    } else {
        try {
            parsed = json::sax_parse(text.begin(), text.end(), &reader);
        } catch (const std::exception& e) {
            reader.fatal = std::string("the file could not be read: ") + e.what();
        }
    }
    if (!parsed) {
        problems.Add(reader.fatal.empty() ? "the file could not be read" : reader.fatal);
        // What the reader took before it stopped may end in a torn number; the scan decides.
        out.values.clear();
        Salvage(text, out.values);
    }
    return out;
}

std::string KeyValueFileCodec::Encode(const std::map<std::string, int32_t>& values) {
    json document = json::object();
    for (const auto& [key, value] : values) document[key] = value;
    // Keys are the game's own ASCII names; a malformed one is written with replacement
    // characters rather than failing the whole file.
    std::string text = document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    if (text.size() <= MAX_BYTES) return text;
    return document.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace zd

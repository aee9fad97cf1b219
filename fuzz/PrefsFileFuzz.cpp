// Feeds arbitrary bytes to the preferences file reader. Whatever it recovers must survive a
// save and a reload unchanged, and a saved file must read back as intact and within the bound
// the reader keeps to. Nothing after an intact file's object adds or changes a value.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/KeyValueFileCodec.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zd::Log::SetSink([](zd::Log::Level, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto decoded = zd::KeyValueFileCodec::Decode(text);
    if (decoded.intact && (!decoded.problems.empty() || decoded.moreProblems != 0)) std::abort();
    if (decoded.problems.size() > zd::KeyValueFileCodec::MAX_PROBLEMS) std::abort();
    const std::string saved = zd::KeyValueFileCodec::Encode(decoded.values);
    const auto again = zd::KeyValueFileCodec::Decode(saved);
    if (!again.intact || again.values != decoded.values) std::abort();
    if (zd::KeyValueFileCodec::Encode(again.values) != saved) std::abort();
    if (saved.size() > zd::KeyValueFileCodec::MAX_BYTES) std::abort();
    if (decoded.intact) {
        const auto followed =
            zd::KeyValueFileCodec::Decode(std::string(text) + R"( {"LaunchCounter": 1, "x": 2})");
        if (followed.intact || followed.values != decoded.values) std::abort();
    }
    return 0;
}

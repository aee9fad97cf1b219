// Feeds arbitrary bytes to the survival save decoder, both as a whole file and as a bare JSON
// document. Whatever decodes must survive a save and a reload unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "persistence/SaveFileCodec.h"
#include "platform/Log.h"

namespace {

void CheckRoundTrip(const zd::SurvivalSave& save) {
    const auto file = zd::SaveFileCodec::Encode(save);
    const auto again = zd::SaveFileCodec::Decode(file);
    if (!again || !(*again == save)) std::abort();
    // Saving what was loaded is stable: a second save writes the same bytes.
    if (zd::SaveFileCodec::Encode(*again) != file) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every rejected input logs a line; keep the fuzzer's output readable.
    zd::Log::SetSink([](zd::Log::Level, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    if (auto save = zd::SaveFileCodec::Decode(bytes)) CheckRoundTrip(*save);
    if (auto save =
            zd::SaveFileCodec::DecodeDocument(std::string_view(reinterpret_cast<const char*>(data), size)))
        CheckRoundTrip(*save);
    return 0;
}

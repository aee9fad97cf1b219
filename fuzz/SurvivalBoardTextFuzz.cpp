// Feeds arbitrary text to the survival rules' reader of a saved board. The first three bytes
// choose the board's rows, columns and colours. Whatever is accepted must have the board's shape
// and only its types, and must come back unchanged through the text the save writes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "modes/SurvivalLevelManager.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zd::Log::SetSink([](zd::Log::Level, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const int rows = data[0] % 16, columns = data[1] % 16, colors = data[2] % 8;
    const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);
    const auto grid = zd::SurvivalLevelManager::ParseBoardText(text, rows, columns, colors);
    if (!grid) return 0;
    if (grid->size() != static_cast<size_t>(rows)) std::abort();
    std::string saved;
    for (const auto& row : *grid) {
        if (row.size() != static_cast<size_t>(columns)) std::abort();
        for (int t : row) {
            if (t < -1 || t >= colors) std::abort();
            saved += std::to_string(t) + ",";
        }
    }
    if (zd::SurvivalLevelManager::ParseBoardText(saved, rows, columns, colors) != grid) std::abort();
    return 0;
}

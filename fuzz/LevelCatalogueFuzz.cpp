// Feeds arbitrary bytes to the level catalogue as catalogue text (every line decoded, checked and
// encoded as an image) and as a level image file. Whatever the input, every decoded level has
// the board's size and only known bubble types, and its image decodes back to it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "content/data/GameColorMappings.h"
#include "levels/LevelChecker.h"
#include "levels/LevelLoader.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace {

zd::LevelLoader* levels = nullptr;

void CheckGrid(const zd::LevelGrid& grid, size_t rows, size_t columns) {
    if (grid.size() != rows) std::abort();
    const int types = static_cast<int>(levels->ColorMappings().size());
    for (const auto& row : grid) {
        if (row.size() != columns) std::abort();
        for (int type : row)
            if (type < -1 || type >= types) std::abort();
    }
    if (rows == 0 || columns == 0) return;
    if (levels->GetBubbleTypesFromTex(levels->GetTexFromBubbleTypes(grid)) != grid) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Malformed lines log errors; keep the fuzzer's output readable.
    zd::Log::SetSink([](zd::Log::Level, std::string_view) {});
    static zd::Runtime runtime;
    levels = runtime.CreateGameObject("LevelLoader")->AddComponent<zd::LevelLoader>();
    levels->colorMappingsHolder = zd::GameColorMappings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto all = levels->GetAllBubbleTypes(text);
    if (!all) std::abort();
    const int count = static_cast<int>(all->size());
    for (int n = 0; n <= std::min(count + 1, 64); ++n) {
        const auto grid = levels->GetBubbleTypesFromTex(text, n);
        if (grid.has_value() != (n >= 1 && n <= count)) std::abort();
        if (grid) CheckGrid(*grid, levels->numberOfRows, levels->numberOfColumns);
    }
    zd::LevelChecker(zd::GameColorMappings()).Check(text);

    if (const auto image = zd::Image::DecodePng(std::span<const uint8_t>(data, size))) {
        const auto grid = levels->GetBubbleTypesFromTex(&*image);
        if (!grid) std::abort();
        CheckGrid(*grid, image->Height(), image->Width());
    }
    return 0;
}

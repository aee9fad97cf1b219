// Feeds arbitrary bytes to the level catalogue as catalogue text (read once; every line decoded,
// checked and encoded as an image) and as a level image file. Whatever the input, every decoded
// level has the board's size and only known bubble types, and its image decodes back to it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "content/data/GameColorMappings.h"
#include "levels/CatalogueText.h"
#include "levels/LevelChecker.h"
#include "levels/LevelLoader.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace {

// Lines past this are read but not decoded: every line goes through the same decoding, and a
// text of thousands of empty lines would otherwise spend the run on copies of one case.
constexpr size_t kMaxDecodedLevels = 8;

zd::LevelLoader* levels = nullptr;
const zd::LevelChecker* checker = nullptr;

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
    static const zd::LevelChecker theChecker(zd::GameColorMappings(), levels->numberOfRows,
                                             levels->numberOfColumns);
    checker = &theChecker;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<zd::LevelCodes> all = zd::CatalogueText::Read(text);
    // Only a text with no line (empty, or a byte order mark alone) is read a second time.
    if (all.empty() && checker->Check(text).size() != 1) std::abort();
    for (size_t n = 0; n < std::min(all.size(), kMaxDecodedLevels); ++n) {
        const int number = static_cast<int>(n + 1);
        const auto grid = levels->DecodeLevel(all[n], number);
        if (!grid) std::abort();
        CheckGrid(*grid, levels->numberOfRows, levels->numberOfColumns);
        for (const auto& problem : checker->CheckLevel(number, all[n])) {
            if (problem.level != number || problem.row >= levels->numberOfRows ||
                problem.column >= levels->numberOfColumns || problem.message.empty())
                std::abort();
            // What --check-levels prints is safe for a terminal and of bounded length.
            const std::string line = zd::LevelChecker::Describe(problem);
            if (line.size() > 400) std::abort();
            for (const char c : line)
                if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
                    std::abort();
        }
    }

    if (const auto image = zd::Image::DecodePng(std::span<const uint8_t>(data, size))) {
        const auto grid = levels->GetBubbleTypesFromTex(&*image);
        if (!grid) std::abort();
        CheckGrid(*grid, image->Height(), image->Width());
    }
    return 0;
}

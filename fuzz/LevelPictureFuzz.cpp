// Feeds arbitrary bytes to the level picture path of --check-levels: the PNG header read, the
// bounded decode, the picture-to-grid reading and the picture checks. Whatever the input, the
// decoded size is the header's and within the bound, the grid has one cell per pixel and only
// known bubble types, a grid written back as a picture reads back the same, and every problem
// line names a cell of the picture and is safe for a terminal.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "content/data/GameColorMappings.h"
#include "levels/LevelChecker.h"
#include "levels/LevelImage.h"
#include "platform/Image.h"
#include "platform/Log.h"

namespace {

const zd::LevelChecker* checker = nullptr;
zd::ColorMappingsPtr table;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Damaged pictures log errors; keep the fuzzer's output readable.
    zd::Log::SetSink([](zd::Log::Level, std::string_view) {});
    table = zd::GameColorMappings();
    static const zd::LevelChecker theChecker(table);
    checker = &theChecker;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    std::string error;
    const auto header = zd::Image::ReadPngSize(bytes, &error);
    if (!header && error.empty()) std::abort();
    if (!zd::Image::IsPng(bytes) && header) std::abort();

    const auto picture = zd::Image::DecodePng(bytes, zd::LevelChecker::kMaxPictureSide, &error);
    if (!picture) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!header || picture->Width() != header->width || picture->Height() != header->height ||
        picture->Width() < 1 || picture->Height() < 1 ||
        picture->Width() > zd::LevelChecker::kMaxPictureSide ||
        picture->Height() > zd::LevelChecker::kMaxPictureSide)
        std::abort();

    const auto grid = zd::LevelImage::ToGrid(&*picture, table->mappings);
    if (!grid || grid->size() != static_cast<size_t>(picture->Height())) std::abort();
    const int types = static_cast<int>(table->mappings.size());
    for (const auto& row : *grid) {
        if (row.size() != static_cast<size_t>(picture->Width())) std::abort();
        for (const int type : row)
            if (type < -1 || type >= types) std::abort();
    }
    const auto again = zd::LevelImage::FromGrid(*grid, table->mappings);
    if (!again || zd::LevelImage::ToGrid(&*again, table->mappings) != grid) std::abort();

    size_t problems = 0;
    checker->CheckPicture(1, *picture, [&](const zd::LevelChecker::Problem& problem) {
        ++problems;
        if (problem.level != 1 || problem.message.empty() || problem.row >= picture->Height() ||
            problem.column >= picture->Width() || (problem.row < 0) != (problem.column < 0))
            std::abort();
        const std::string line = zd::LevelChecker::Describe(problem);
        if (line.size() > 200) std::abort();
        for (const char c : line)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) std::abort();
    });
    // At most two lines per pixel (a colour, or a bottom-row bubble that also floats), and a
    // few for the level as a whole.
    if (problems > 2 * static_cast<size_t>(picture->Width()) * picture->Height() + 4) std::abort();
    return 0;
}

/*
 * Gathers levels from catalogue texts and PNG pictures into one list, each as catalogue codes with
 * the checker's problems attached. Read tells the two kinds apart by content, turns text lines or
 * pixels into codes and appends the results to the caller's list. LineOf goes the other way and
 * makes a catalogue line from codes.
 */
#include "levels/LevelFiles.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>

#include "levels/LevelImage.h"
#include "platform/AtomicFile.h"
#include "platform/Image.h"
#include "platform/Resources.h"

namespace zd {

bool LevelFiles::IsPng(const std::vector<uint8_t>& bytes) {
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length is tested first, because std::equal would read past the end of a shorter file.
    return bytes.size() >= sizeof kSignature &&
           std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

int LevelFiles::NumberOfPicture(const std::string& path) {
    const std::string stem = std::filesystem::path(path).stem().string();
    int n = 0;
    const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), n);
    return error == std::errc() && end == stem.data() + stem.size() && n > 0 ? n : 1;
}

// The result follows the picture's own size, width times height codes, whatever the board's size
// is. Matching a size to the board is left to CheckPicture.
LevelCodes LevelFiles::CodesOfPicture(const Image& picture, const ColorMappings& table) {
    LevelCodes codes;
    for (int r = 0; r < picture.Height(); ++r)
        for (int c = 0; c < picture.Width(); ++c) {
            // Image's y runs upwards, so the top grid row is read from y = height - 1.
            const Color32 pixel = picture.GetPixel(c, picture.Height() - 1 - r);
            std::string code;
            for (const ColorToBubbleType& entry : table.mappings)
                if (LevelImage::ColorsMatch(Color::FromBytes(pixel.r, pixel.g, pixel.b, pixel.a),
                                            entry.color)) {
                    code = entry.sprite;
                    break;
                }
            codes.push_back(code);
        }
    return codes;
}

std::string LevelFiles::LineOf(const LevelCodes& codes) {
    std::string line;
    for (size_t k = 0; k < codes.size(); ++k) {
        // A comma goes before every code but the first, so empty cells keep their place: "a", ""
        // and "b" give "a,,b".
        if (k > 0) line += ',';
        line += codes[k];
    }
    return line;
}

// Appends to `levels` without clearing it. A level with problems is still added and does not make
// the result false; callers must look at its `problems` themselves.
bool LevelFiles::Read(const std::vector<std::string>& files, const LevelChecker& checker,
                      const ColorMappingsPtr& table, const std::string& exeDir, std::vector<Level>& levels,
                      std::ostream& out) {
    static const ColorMappings kNoTable;
    const ColorMappings& colours = table ? *table : kNoTable;
    const auto addCatalogue = [&](const std::string& source, const std::string& text) {
        const std::vector<LevelCodes> lines = CatalogueText::Read(text);
        for (size_t n = 0; n < lines.size(); ++n) {
            // Numbers start again at 1 for each source, so two texts both yield a level 1 and only
            // `source` tells them apart.
            Level level{source, static_cast<int>(n + 1), lines[n], {}};
            level.problems = checker.CheckLevel(level.number, level.codes);
            levels.push_back(std::move(level));
        }
    };
    bool ok = true;
    if (files.empty()) {
        const Resources resources(Resources::FindRoot(exeDir));
        const std::string source = resources.Root() + "/Data/Levels/levels.txt";
        const std::optional<std::string> text = resources.LoadText("Data/Levels/levels");
        if (!text) {
            out << source << ": cannot be read\n";
            return false;
        }
        addCatalogue(source, *text);
    }
    for (const std::string& file : files) {
        const std::optional<std::vector<uint8_t>> bytes = AtomicFile::Read(file);
        if (!bytes) {
            out << file << ": cannot be read\n";
            ok = false;
            continue;
        }
        // Only the content counts here, not the name: whatever lacks the PNG signature is read as
        // catalogue text.
        if (!IsPng(*bytes)) {
            addCatalogue(file, std::string(bytes->begin(), bytes->end()));
            continue;
        }
        const std::optional<Image> picture = Image::DecodePng(*bytes);
        if (!picture) {
            out << file << ": not a readable PNG picture\n";
            ok = false;
            continue;
        }
        Level level{file, NumberOfPicture(file), CodesOfPicture(*picture, colours), {}};
        // The picture itself is checked rather than its codes, since an unknown colour has already
        // become an empty code and could no longer be reported.
        level.problems = checker.CheckPicture(level.number, *picture);
        levels.push_back(std::move(level));
    }
    return ok;
}

}  // namespace zd

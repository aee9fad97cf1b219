/*
 * Turns one level of the shipped catalogue into a PNG file. The catalogue text is read into codes,
 * the chosen line is decoded into a grid of bubble types, and LevelImage paints that grid with the
 * same colour table before it is encoded and written. Each step that can fail prints one line and
 * returns 1, and the file is written last, so an earlier failure leaves it untouched.
 */
#include "levels/LevelExport.h"

#include <optional>
#include <ostream>
#include <vector>

#include "levels/CatalogueLevels.h"
#include "levels/CatalogueText.h"
#include "levels/LevelImage.h"
#include "platform/AtomicFile.h"
#include "platform/Image.h"
#include "platform/Resources.h"

namespace zd {

int LevelExport::RunCommand(int levelNumber, const std::string& file, std::ostream& out,
                            const ColorMappingsPtr& table, const std::string& exeDir, int rows, int columns) {
    const Resources resources(Resources::FindRoot(exeDir));
    const std::optional<std::string> text = resources.LoadText("Data/Levels/levels");
    if (!text) {
        out << resources.Root() << "/Data/Levels/levels.txt: cannot be read\n";
        return 1;
    }
    const std::vector<LevelCodes> levels = CatalogueText::Read(*text);
    if (levelNumber < 1 || static_cast<size_t>(levelNumber) > levels.size()) {
        out << "level " << levelNumber << ": the catalogue has levels 1 to " << levels.size() << '\n';
        return 1;
    }
    // Stands in for a null table and is static, so `entries` can refer to it for the rest of the
    // call.
    static const ColorMappings kNoTable;
    const std::vector<ColorToBubbleType>& entries = table ? table->mappings : kNoTable.mappings;
    const LevelGrid grid = CatalogueLevels::Decode(levels[static_cast<size_t>(levelNumber - 1)], levelNumber,
                                                   rows, columns, entries);
    const std::optional<Image> picture = LevelImage::FromGrid(grid, entries);
    const std::vector<uint8_t> png = picture ? picture->EncodePng() : std::vector<uint8_t>{};
    // An empty byte list marks a missing picture or a failed encoding. It is tested first, so an
    // empty file is never written, and both cases share the message of a failed write.
    if (png.empty() || !AtomicFile::Write(file, png)) {
        out << file << ": cannot be written\n";
        return 1;
    }
    out << "level " << levelNumber << " written to " << file << " (" << columns << " x " << rows
        << " pixels)\n";
    return 0;
}

}  // namespace zd

/*
 * Rates a won level by comparing its shots with a par, and reads the pars from a text with one
 * number a line. LoadPars fetches the text and ReadPars parses it. Zero stands for no par
 * throughout, and ForShots answers it with the full three stars.
 */
#include "levels/LevelStars.h"

#include <charconv>

#include "levels/CatalogueText.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"

namespace zd {

int LevelStars::ForShots(int shots, int par) {
    if (par <= 0 || shots <= par) return kMax;
    // Half the par is rounded up: par 5 gives two stars up to 5 + 3 = 8 shots and one star from 9.
    return shots <= par + (par + 1) / 2 ? 2 : 1;
}

std::vector<int> LevelStars::ReadPars(std::string_view text) {
    std::vector<int> pars;
    const std::vector<std::string_view> lines = CatalogueText::SplitLines(text);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string line = CatalogueText::CleanLine(lines[n]);
        int par = 0;
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), par);
        // The whole line must be the number: "12a" stops short of the end, "-3" parses but is
        // negative, and a value too large for int sets the error.
        if (line.empty() || error != std::errc() || end != line.data() + line.size() || par < 0) {
            Log::Error("LevelStars: par of level " + std::to_string(n + 1) + " is not a number: '" +
                       CatalogueText::Printable(line) + "'; the level has no par");
            par = 0;
        }
        // A bad line still adds an entry; skipping it would shift the pars of all later levels.
        pars.push_back(par);
    }
    return pars;
}

std::vector<int> LevelStars::LoadPars(const Runtime& runtime, std::string_view folder) {
    const Resources* resources = runtime.GetService<Resources>();
    const std::optional<std::string> text =
        resources ? resources->LoadText(std::string(folder) + "/par") : std::nullopt;
    if (!text) {
        Log::Info("LevelStars: no par beside the level catalogue; every win gives three stars");
        return {};
    }
    return ReadPars(*text);
}

}  // namespace zd

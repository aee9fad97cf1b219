/*
 * Merges level pictures into a catalogue text in two phases. First each picture is read and
 * checked and the good ones are collected by level number; then the catalogue's lines are loaded,
 * replaced or extended in memory, and written back in one go. The flag `ok` links the phases: a
 * failure clears it but the work goes on, so one run names as many faults as it can, and the write
 * happens only if it is still set.
 */
#include "levels/LevelImport.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>

#include "levels/CatalogueText.h"
#include "levels/LevelChecker.h"
#include "levels/LevelFiles.h"
#include "platform/AtomicFile.h"

namespace zd {

int LevelImport::RunCommand(const std::vector<std::string>& pictures, const std::string& catalogue,
                            std::ostream& out, const ColorMappingsPtr& table, int rows, int columns) {
    const LevelChecker checker(table, rows, columns);
    bool ok = true;
    std::map<int, LevelFiles::Level> incoming;
    for (const std::string& file : pictures) {
        const std::optional<std::vector<uint8_t>> bytes = AtomicFile::Read(file);
        // LevelFiles::Read would take such a file for catalogue text and return each of its lines
        // as a level. An unreadable file passes this test on purpose, because Read prints the
        // message for it.
        if (bytes && !LevelFiles::IsPng(*bytes)) {
            out << file << ": not a PNG level picture\n";
            ok = false;
            continue;
        }
        std::vector<LevelFiles::Level> read;
        if (!LevelFiles::Read({file}, checker, table, "", read, out)) {
            ok = false;
            continue;
        }
        for (LevelFiles::Level& level : read) {
            for (const LevelChecker::Problem& problem : level.problems)
                out << LevelChecker::Describe(problem) << '\n';
            if (!level.problems.empty()) {
                out << file << ": " << level.problems.size()
                    << (level.problems.size() == 1 ? " problem\n" : " problems\n");
                ok = false;
                continue;
            }
            // Two pictures for one level, such as "a/3.png" and "b/3.png", are refused, since
            // neither has a claim over the other. Names without a number all mean level 1 and
            // collide the same way.
            if (const auto seen = incoming.find(level.number); seen != incoming.end()) {
                out << file << ": level " << level.number << " is also " << seen->second.source << '\n';
                ok = false;
                continue;
            }
            const int number = level.number;
            incoming.emplace(number, std::move(level));
        }
    }

    // The catalogue as it is: a missing file is a new, empty catalogue.
    std::error_code error;
    const bool exists = std::filesystem::exists(catalogue, error);
    // The empty vector still counts as a value, so the test below fails only for a file that
    // exists but cannot be read.
    const std::optional<std::vector<uint8_t>> bytes =
        exists ? AtomicFile::Read(catalogue) : std::vector<uint8_t>{};
    if (!bytes) {
        out << catalogue << ": cannot be read\n";
        return 1;
    }
    const std::string text(bytes->begin(), bytes->end());
    std::vector<std::string> lines;
    // The views point into `text`; they are copied into strings so that single lines can be
    // replaced or added.
    for (std::string_view line : CatalogueText::SplitLines(text)) lines.emplace_back(line);
    for (auto& [number, level] : incoming) {
        const size_t n = static_cast<size_t>(number);
        if (n <= lines.size()) {
            lines[n - 1] = LevelFiles::LineOf(level.codes);
        } else if (n == lines.size() + 1) {
            lines.push_back(LevelFiles::LineOf(level.codes));
        } else {
            out << level.source << ": level " << number
                << " would leave a gap: the catalogue has levels 1 to " << lines.size() << '\n';
            ok = false;
        }
    }
    // With no pictures at all there is nothing to merge, which also counts as a failure.
    if (!ok || incoming.empty()) {
        out << catalogue << ": not changed\n";
        return 1;
    }
    std::string written;
    // Every line gets a newline, the last one included, even if the old text ended without one.
    for (const std::string& line : lines) written += line + '\n';
    if (!AtomicFile::Write(catalogue, std::vector<uint8_t>(written.begin(), written.end()))) {
        out << catalogue << ": cannot be written\n";
        return 1;
    }
    for (const auto& [number, level] : incoming)
        out << "level " << number << " from " << level.source << '\n';
    out << catalogue << ": " << lines.size() << (lines.size() == 1 ? " level\n" : " levels\n");
    return 0;
}

}  // namespace zd

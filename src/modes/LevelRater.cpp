/*
 * Rates the level on the editor's board by writing it as a picture, starting a background game on
 * that picture and reducing the game's text output to a one-line verdict. A click validates the
 * grid, saves the picture and starts the run; Update then collects output each frame until the run
 * reports its end, and Finish shows the result. The run pointer doubles as the busy flag. Once
 * idle, Update compares the board with the grid kept at the start and marks the verdict when they
 * differ.
 */
#include "modes/LevelRater.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>

#include "board/PuzzleBoard.h"
#include "levels/LevelChecker.h"
#include "levels/LevelImage.h"
#include "levels/LevelLoader.h"
#include "modes/LevelEditor.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Label.h"

namespace zd {

// Skips everything up to the table header and reads only the line after it, so log text before the
// table does no harm. That line needs five cells: "1 8 7 88% 14.0" gives "Bot: 7 of 8 won (88%),
// median 14 shots".
std::string LevelRater::Summary(const std::string& reportOutput) {
    std::istringstream in(reportOutput);
    bool table = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("level  games", 0) == 0) {
            table = true;
            continue;
        }
        if (!table) continue;
        std::istringstream cells(line);
        std::string level, games, wins, rate, median;
        if (!(cells >> level >> games >> wins >> rate >> median)) return "";
        std::string text = "Bot: " + wins + " of " + games + " won (" + rate + ")";
        // A dash means there is no median, so that part is left out.
        if (median != "-") {
            // Drops a trailing ".0" but keeps "14.5"; the size test keeps the subtraction from
            // wrapping on short text.
            if (median.size() > 2 && median.compare(median.size() - 2, 2, ".0") == 0)
                median.resize(median.size() - 2);
            text += ", median " + median + " shots";
        }
        return text;
    }
    return "";
}

void LevelRater::Start() {
    // Where no second game can run there is nothing to offer.
    if (rateBtn && !GetRuntime().GetService<IBackgroundGame>()) rateBtn->SetActive(false);
}

// Clearing the verdict stops Update from adding "(changed since)" to a message that is no rating.
void LevelRater::Show(const std::string& text) {
    verdict.clear();
    if (resultTxt) resultTxt->text = text;
}

void LevelRater::RateBtn_OnClick() {
    if (run) return;  // one rating at a time; this one is on its way
    IBackgroundGame* games = GetRuntime().GetService<IBackgroundGame>();
    LevelLoader* levels = LevelLoader::Instance();
    const FileSystem* files = GetRuntime().GetService<FileSystem>();
    if (!games || !levels || !files || !levelEditor || !levelEditor->bubbleShooterBase) {
        Log::Error("LevelRater: the editor cannot rate here.");
        Show("The bot cannot rate levels here");
        return;
    }
    if (levelEditor->IsTestMode()) {
        Show("Stop the test to rate the level");
        return;
    }
    // The game would refuse what the checker refuses: say why, as saving does.
    const std::optional<Image> image =
        LevelImage::FromGrid(levelEditor->bubbleShooterBase->GetBubbleTypes(), levels->ColorMappings());
    const LevelChecker checker(levels->colorMappingsHolder, levels->numberOfRows, levels->numberOfColumns);
    // A grid that yields no image becomes a problem of its own; its row of -1 keeps the cell
    // position out of the message below.
    const std::vector<LevelChecker::Problem> problems =
        image ? checker.CheckPicture(1, *image)
              : std::vector<LevelChecker::Problem>{{1, -1, -1, "no bubbles"}};
    if (!problems.empty()) {
        for (const LevelChecker::Problem& p : problems) Log::Info("LevelRater: " + LevelChecker::Describe(p));
        const LevelChecker::Problem& first = problems.front();
        Show("Not rated: " + first.message +
             (first.row >= 0
                  ? " (row " + std::to_string(first.row) + ", column " + std::to_string(first.column) + ")"
                  : ""));
        return;
    }
    picture = files->PersistentDataPath() + "/LevelRating.png";
    const std::vector<uint8_t> png = image->EncodePng();
    if (png.empty() || !AtomicFile::Write(picture, png)) {
        Log::Error("LevelRater: " + picture + " cannot be written.");
        Show("Not rated: the level could not be written");
        picture.clear();
        return;
    }
    output.clear();
    // Kept because the board can be edited while the games run; the verdict belongs to this grid.
    rated = levelEditor->bubbleShooterBase->GetBubbleTypes();
    run = games->Start({"--level-report", picture, "--games", std::to_string(kGames)});
    if (!run) {
        Show("Not rated: the bot could not be started");
        return;
    }
    Show("The bot is playing " + std::to_string(kGames) + " games...");
}

void LevelRater::Update() {
    if (!run) {
        // The test is skipped during test play, whose shots alter the grid. Once stale is set the
        // mark stays, even if the edit is undone, until another rating finishes.
        if (!verdict.empty() && !stale && levelEditor && levelEditor->bubbleShooterBase &&
            !levelEditor->IsTestMode() && levelEditor->bubbleShooterBase->GetBubbleTypes() != rated) {
            stale = true;
            if (resultTxt) resultTxt->text = verdict + " (changed since)";
        }
        return;
    }
    bool finished = false;
    // Stays a failure unless Read supplies a status.
    int status = -1;
    output += run->Read(finished, status);
    if (finished) Finish(status);
}

void LevelRater::Finish(int exitStatus) {
    run.reset();
    std::error_code error;
    // The error_code overload reports failure without throwing, so a file that is already gone
    // does not matter.
    if (!picture.empty()) std::filesystem::remove(picture, error);
    picture.clear();
    // A zero exit status alone is not enough: output without a readable level line also counts as
    // failed.
    const std::string summary = exitStatus == 0 ? Summary(output) : "";
    if (summary.empty()) {
        Log::Error("LevelRater: the bot's games ended with status " + std::to_string(exitStatus) + ":\n" +
                   output);
        Show("Not rated: the bot's games failed");
        return;
    }
    Log::Info("LevelRater: " + summary);
    Show(summary);
    // Must follow Show, which empties the verdict.
    verdict = summary;
    stale = false;
}

// The run is released before its picture is removed, so the game is not left running without its
// input.
void LevelRater::OnDestroy() {
    run.reset();  // stops the games
    std::error_code error;
    if (!picture.empty()) std::filesystem::remove(picture, error);
}

}  // namespace zd

/*
 * Sets up the survival scene's board and handles the end of a game. At scene start it takes the
 * press interval from the settings, then gives the board either the grid parsed from the save's
 * loaded copy or a freshly drawn one. From then on the base class turns the board's events into
 * calls of the two end-of-game handlers here. Both raise the stored best score before they touch
 * an overlay, and both overlays lead to the same restart function.
 */
#include "modes/SurvivalLevelManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "levels/LevelLoader.h"
#include "persistence/GameData.h"
#include "persistence/Prefs.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "screens/GameOverUISurvival.h"
#include "screens/GameWinUISurvival.h"
#include "shell/AudioManager.h"
#include "shell/BubbleShooterSettingsManager.h"

namespace zd {
namespace {

// A free function, because the base class keeps the restart as a plain function pointer, which
// cannot carry an object. A missing catalogue is logged and no game starts.
void RestartSurvival() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnSound();
    if (LevelLoader* levels = LevelLoader::Instance())
        levels->StartSurvivalGame();
    else
        WiringError("SurvivalLevelManager: there is no level catalogue to start a survival game.");
}

void RaiseBestScore(int score) {
    Prefs* prefs = Prefs::Instance();
    if (prefs && score > prefs->BestScore()) prefs->SetBestScore(score);
}

// The save whose board cannot be restored is about to be replaced by the next save: keep its
// bytes beside it under a name of its own, as for a save that cannot be read at all.
void KeepUnrestorableSave(const GameData& save) {
    const std::string path = save.SavePath();
    if (path.empty()) return;
    if (std::optional<std::string> copy = AtomicFile::KeepCopy(path))
        Log::Error("Survival save: the saved board of '" + path + "' is kept as '" + *copy + "'.");
}

}  // namespace

// The base class keeps the name as a string_view, so the text must outlive this object; a literal
// does.
SurvivalLevelManager::SurvivalLevelManager() : ModeRules("SurvivalLevelManager", RestartSurvival) {}

void SurvivalLevelManager::Start() {
    // Without settings the interval stays at its initial 0, and the counter is at least 1 when
    // compared with it, so each miss presses the board.
    if (BubbleShooterSettingsManager* settings = BubbleShooterSettingsManager::Instance())
        addBubblesAfterMoves = settings->SurvivalSettings().AddBubblesAfter();
    else
        WiringError("SurvivalLevelManager: there are no game settings; a row is added after every miss.");
    if (!bubbleShooterBase) return;

    const GameData* save = GameData::Instance();
    // A "Y" with an empty board text counts as no game to continue: a new board is started and no
    // copy of the file is kept.
    if (save && save->flag == "Y" && !save->bubbleType.empty()) {
        if (const std::optional<LevelGrid> saved = GetCookieLevel(save->bubbleType)) {
            bubbleShooterBase->CreateLevel(*saved);
            return;
        }
        KeepUnrestorableSave(*save);
    }
    bubbleShooterBase->CreateLevel(GetLevel());
}

LevelGrid SurvivalLevelManager::GetLevel() const {
    LevelGrid grid;
    if (!bubbleShooterBase) return grid;
    const int rows = bubbleShooterBase->numberOfRows, columns = bubbleShooterBase->numberOfColumns;
    const int colors = static_cast<int>(bubbleShooterBase->bubbleSprites.size());
    // Every draw is made, even for the empty half, so a seed gives the same board either way.
    const auto draw = [colors] { return colors > 0 ? Random::Range(colors) : 0; };
    // Fills each row in pairs. With 3 colours, a pair of 2 followed by another draw of 2 becomes
    // (2 + 1) % 3 = 0, so the colour changes; 5 columns give two pairs and a single bubble. With
    // one colour the step leads back to 0.
    for (int i = 0; i < rows; ++i) {
        std::vector<int>& row = grid.emplace_back();
        int a = draw();
        int run = 0;
        for (int k = 0; k < columns; ++k) {
            if (run >= 2) {
                const int b = draw();
                a = b == a && colors > 0 ? (a + 1) % colors : b;
                run = 0;
            }
            // Integer division rounds down: 9 rows give 4 filled and 5 empty ones.
            row.push_back(i < rows / 2 ? a : -1);
            ++run;
        }
    }
    return grid;
}

std::optional<LevelGrid> SurvivalLevelManager::GetCookieLevel(std::string_view bubbleType) const {
    if (!bubbleShooterBase) return std::nullopt;
    return ParseBoardText(bubbleType, bubbleShooterBase->numberOfRows, bubbleShooterBase->numberOfColumns,
                          static_cast<int>(bubbleShooterBase->bubbleSprites.size()));
}

std::optional<LevelGrid> SurvivalLevelManager::ParseBoardText(std::string_view bubbleType, int rows,
                                                              int columns, int colors) {
    // Every value ends with a comma, the last one too.
    if (bubbleType.ends_with(',')) bubbleType.remove_suffix(1);

    // Negative sizes count as 0; cast directly, they would become huge unsigned sizes.
    LevelGrid grid(static_cast<size_t>(std::max(rows, 0)),
                   std::vector<int>(static_cast<size_t>(std::max(columns, 0))));
    const size_t cells = static_cast<size_t>(std::max(rows, 0)) * static_cast<size_t>(std::max(columns, 0));
    size_t at = 0;
    for (size_t n = 0; n < cells; ++n) {
        // After the last value `at` is one past the text's size, so a further cell finds the text
        // too short. `at` equal to the size is an empty value after a comma, as in "1,,", and is
        // refused below as no number.
        if (bubbleType.empty() || at > bubbleType.size()) {
            Log::Error("Survival save: the saved board holds " + std::to_string(n) + " values, not " +
                       std::to_string(cells) + "; a new board is started.");
            return std::nullopt;
        }
        size_t end = bubbleType.find(',', at);
        if (end == std::string_view::npos) end = bubbleType.size();
        const std::string_view text = bubbleType.substr(at, end - at);
        int type = 0;
        auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), type);
        // from_chars stops at the first character it cannot use, so "3x" parses as 3 with text
        // left over; the test of `stop` refuses it.
        if (ec != std::errc() || stop != text.data() + text.size() || text.empty()) {
            Log::Error("Survival save: value " + std::to_string(n + 1) + " of the saved board, '" +
                       std::string(text) + "', is not a whole number; a new board is started.");
            return std::nullopt;
        }
        if (type < -1 || type >= colors) {
            Log::Error("Survival save: value " + std::to_string(n + 1) + " of the saved board, " +
                       std::to_string(type) + ", is not a bubble type from -1 to " +
                       std::to_string(colors - 1) + "; a new board is started.");
            return std::nullopt;
        }
        // With 5 columns, value index 7 lands in row 1, column 2. The divisor cannot be 0 here,
        // since no columns means no cells.
        grid[n / static_cast<size_t>(columns)][n % static_cast<size_t>(columns)] = type;
        at = end + 1;
    }
    // Values beyond the last cell mean the board is not this one: taking part of it would play
    // a different game.
    if (at <= bubbleType.size() && !(cells == 0 && bubbleType.empty())) {
        // The commas left plus one are the surplus values: for 2 cells and "1,2,3,4", "3,4" is
        // left, so 1 + 1 = 2 and the log says 4.
        const size_t extra =
            static_cast<size_t>(
                std::count(bubbleType.begin() + static_cast<std::ptrdiff_t>(at), bubbleType.end(), ',')) +
            1;
        Log::Error("Survival save: the saved board holds " + std::to_string(cells + extra) + " values, not " +
                   std::to_string(cells) + "; a new board is started.");
        return std::nullopt;
    }
    return grid;
}

void SurvivalLevelManager::OnBubblesFinished() {
    if (!bubbleShooterBase) return;
    // Raised before the overlay is given the best score, so a new record shows as the best.
    // Without preferences this game's score is shown instead.
    RaiseBestScore(bubbleShooterBase->Score());
    bubbleShooterBase->SetGameWinUI(gameWinUI);
    if (!gameWinUI) return;
    gameWinUI->SetScore(bubbleShooterBase->Score());
    const Prefs* prefs = Prefs::Instance();
    gameWinUI->SetBestScore(prefs ? prefs->BestScore() : bubbleShooterBase->Score());
    gameWinUI->SetRestartBtnAction(restartGame);
}

void SurvivalLevelManager::OnGameOver() {
    if (!bubbleShooterBase) return;
    RaiseBestScore(bubbleShooterBase->Score());
    // Now, not with the overlay a moment later: the preferences and the save keep the same best.
    bubbleShooterBase->SaveEndedGame();
    bubbleShooterBase->SetGameOverUI(gameOverUI);
    if (gameOverUI) gameOverUI->SetRetryBtnAction(restartGame);
}

}  // namespace zd

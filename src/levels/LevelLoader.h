#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/LevelGrid.h"
#include "levels/CatalogueText.h"
#include "levels/ColorMappings.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/SharedInstance.h"

namespace zd {

// The level catalogue, one long-lived object per run: it loads the puzzle levels from the
// catalogue text and counts them, keeps the number of the level being played (so the choice
// carries from the level list into the puzzle scene and on to the next level), answers and
// records unlocks through Prefs, and knows the game's scene names and moves between them.
// When a game scene has loaded it switches to the game music and gives the scene a short intro:
// the puzzle board stands paused for 1.5 s of real time.
//
// The catalogue text is the resource `levelsDataPath` + "/levels": line n is level n, each line
// R x C comma-separated codes (R = numberOfRows, C = numberOfColumns) filling the grid row by
// row; a code is the bubble type of the first colour table entry with that code, anything else
// an empty cell. The text is read afresh for every load and count. Level images have one pixel
// per cell, grid row 0 at the top of the picture (y = height - 1 in Image's y-up coordinates).
//
// A malformed line never makes a level read past its codes: missing cells are empty, extra codes
// are ignored and unknown codes give empty cells, each logged as an error naming the level.
class LevelLoader : public Component, public SharedInstance<LevelLoader> {
  public:
    // Template values.
    std::string levelsDataPath = "Data/Levels";
    ColorMappingsPtr colorMappingsHolder;
    std::string mainMenuSceneName = "MainMenu";
    std::string levelSelectionSceneName = "LevelSelection";
    std::string survivalSceneName = "Survival";
    std::string levelBasedSceneName = "LevelBased";
    std::string levelEditorSceneName = "LevelEditor";
    int numberOfRows = 12;
    int numberOfColumns = 9;

    // The puzzle level being played or about to be; 0 until one is chosen.
    int levelToStart = 0;

    static constexpr float READY_ANIM_SECONDS = 1.5f;

    // --- levels
    // The number of catalogue lines, counted at the first call only (0 without a catalogue).
    int TotalLevels();
    void CalculateTotalLevels();
    // The R x C grid of a level; nothing when the catalogue is missing or has no such level.
    // `editorMode` does not change where or how the level is read.
    std::optional<LevelGrid> LoadLevel(int levelNumber, bool editorMode);
    std::optional<LevelGrid> LoadLevelToStart();
    bool IsLevelNumberValid(int levelNumber) const;
    std::string InvalidLvlNumberReason(int levelNumber) const;
    // The colour table's entries (empty without a table).
    const std::vector<ColorToBubbleType>& ColorMappings() const;

    // --- the two level encodings
    // One code list per line of `data`, also kept as AllBubbleTypes(); nothing (and the kept
    // list unchanged) when there is no text.
    std::optional<std::vector<LevelCodes>> GetAllBubbleTypes(std::optional<std::string_view> data);
    // The codes of line `levelNumber` (from 1); nothing without text or without that line.
    std::optional<LevelCodes> GetBubbleTypesByNum(std::optional<std::string_view> data, int levelNumber);
    // The R x C grid decoded from line `levelNumber`; nothing without text or without that line.
    std::optional<LevelGrid> GetBubbleTypesFromTex(std::optional<std::string_view> data, int levelNumber);
    // A level image of row-length x row-count pixels; nothing when the grid has no rows or its
    // first row is empty. A type without a table entry (-1 included) is transparent black;
    // cells missing from a short row are too, and cells beyond the first row's length are
    // dropped (both logged).
    std::optional<Image> GetTexFromBubbleTypes(const LevelGrid& bubbleTypes) const;
    // The grid of height rows x width columns that an image shows; nothing without an image.
    // A pixel matches the first entry whose colour equals it in all four channels; other
    // pixels are empty cells.
    std::optional<LevelGrid> GetBubbleTypesFromTex(const Image* tex) const;
    std::optional<LevelGrid> GetBubbleTypesFromTex(const std::optional<Image>& tex) const;
    // The catalogue as last read by GetAllBubbleTypes; nothing before the first read.
    const std::optional<std::vector<LevelCodes>>& AllBubbleTypes() const { return allBubbleTypes; }

    // Whether two colours are the same: squared distance of the four channels below 1e-10.
    static bool ColorsMatch(Color a, Color b);

    // --- progress (kept in Prefs)
    // Level 1 is unlocked unless Prefs says otherwise, every other level once unlocked.
    bool IsLevelUnlocked(int levelNumber) const;
    // After a won level: unlocks levelToStart + 1 when that level exists.
    void UnlockNextLevel();
    // The highest n such that levels 1 to n are all unlocked (0 when level 1 is locked).
    int LastUnlockedLvl();

    // --- navigation (the loads take effect at the next frame)
    void GoToMainMenu();
    void GoToLevelSelection();
    void StartSurvivalGame();
    void StartLevelsGame(int levelNumber);
    // The same level again: levelToStart is kept.
    void RestartLevel();
    // The next level, or the level list after the last one; nothing before a level was chosen.
    void StartNextLevel();
    void GoToLevelEditor();
    // Starts the intro routine ReadyAnimCo.
    void PlayReadyAnim();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnSceneLoaded(const std::string& scene);
    // Pauses the puzzle board (not the music) for 1.5 s of real time; other scenes just wait.
    Coroutine ReadyAnimCo();
    void EndReadyAnim();
    std::optional<std::string> LoadCatalogueText() const;
    // Parses `data` into allBubbleTypes; false without text.
    bool ReadAll(std::optional<std::string_view> data);
    // The bubble type of a code: the first entry with that code, else -1.
    int TypeOfCode(std::string_view code) const;
    void LoadScene(const std::string& name);

    std::optional<std::vector<LevelCodes>> allBubbleTypes;
    int totalLevels = -1;
    Event<const std::string&>::Token sceneLoadedToken = 0;
    CoroutineHandle readyAnim;
    bool readyAnimPausedBoard = false;
    bool readyAnimPlayerPaused = false;  // the player paused during the intro
    mutable bool missingPrefsLogged = false;
};

}  // namespace zd

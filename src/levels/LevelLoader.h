#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/LevelGrid.h"
#include "levels/CatalogueText.h"
#include "levels/ColorMappings.h"
#include "levels/LevelUnlocks.h"
#include "levels/SceneIntro.h"
#include "levels/SceneNames.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/SharedInstance.h"

namespace zd {

struct GameMode;

// The level catalogue, one long-lived object per run: it loads the puzzle levels from the
// catalogue text and counts them, keeps the number of the level being played (so the choice
// carries from the level list into the puzzle scene and on to the next level), answers and
// records unlocks, and knows the game's scene names and moves between them. When a game scene
// has loaded it gives the scene a short intro of 1.5 s of real time (the game music, and the
// puzzle board standing paused).
//
// This is the face the rest of the game calls; the work is done by the pieces it is made of:
// CatalogueLevels (the catalogue text and its grids), LevelImage (the picture form),
// LevelUnlocks (progress in the preferences store), SceneNames, SceneNavigator (every scene
// change) and the SceneIntro its template gives it. The text is read afresh for every load and
// count.
class LevelLoader : public Component, public SharedInstance<LevelLoader>, public SceneNames {
  public:
    // Template values.
    std::string levelsDataPath = "Data/Levels";
    ColorMappingsPtr colorMappingsHolder;
    // The scene names come from SceneNames.
    int numberOfRows = 12;
    int numberOfColumns = 9;
    // What the game scenes' intro holds still and which music it starts; without one the
    // intro only waits.
    std::shared_ptr<SceneIntro> intro;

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
    // The R x C grid decoded from line `levelNumber` (CatalogueLevels::Decode); nothing without
    // text or without that line.
    std::optional<LevelGrid> GetBubbleTypesFromTex(std::optional<std::string_view> data, int levelNumber);
    // The R x C grid of one line's codes (`levelNumber` names it in the log); nothing for a
    // board size out of range.
    std::optional<LevelGrid> DecodeLevel(const LevelCodes& codes, int levelNumber) const;
    // The picture form with this table: LevelImage::FromGrid and LevelImage::ToGrid.
    std::optional<Image> GetTexFromBubbleTypes(const LevelGrid& bubbleTypes) const;
    std::optional<LevelGrid> GetBubbleTypesFromTex(const Image* tex) const;
    std::optional<LevelGrid> GetBubbleTypesFromTex(const std::optional<Image>& tex) const;
    // The catalogue as last read by GetAllBubbleTypes; nothing before the first read.
    const std::optional<std::vector<LevelCodes>>& AllBubbleTypes() const { return allBubbleTypes; }

    // LevelImage::ColorsMatch.
    static bool ColorsMatch(Color a, Color b);

    // --- progress (kept in Prefs)
    // Level 1 is unlocked unless Prefs says otherwise, every other level once unlocked.
    bool IsLevelUnlocked(int levelNumber) const;
    // After a won level: unlocks levelToStart + 1 when that level exists.
    void UnlockNextLevel();
    // The highest n such that levels 1 to n are all unlocked (0 when level 1 is locked).
    int LastUnlockedLvl();
    // A won game of levelToStart in `shots` shots: its stars against the level's par
    // (LevelStars), kept in Prefs when better than the level's best. Returns this game's stars.
    int RecordWin(int shots);
    // The best stars of a level (0 until won), and their sum over the catalogue.
    int BestStars(int levelNumber) const;
    int TotalStars();
    // The level's par (0: none), read once from beside the catalogue.
    int Par(int levelNumber);

    // --- navigation, through SceneNavigator: the loads take effect at the next frame; false
    // when the scene could not be asked for, and then nothing here has changed
    bool GoToMainMenu();
    bool GoToLevelSelection();
    bool StartSurvivalGame();
    bool StartLevelsGame(int levelNumber);
    // A new game of a registered mode, through its start call (SceneNavigator::StartGame finds
    // the mode of a scene).
    bool StartMode(const GameMode& mode);
    // The same level again: levelToStart is kept.
    bool RestartLevel();
    // The next level, or the level list after the last one; nothing (false) before a level was
    // chosen.
    bool StartNextLevel();
    bool GoToLevelEditor();
    // Starts the intro routine ReadyAnimCo.
    void PlayReadyAnim();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnSceneLoaded(const std::string& scene);
    // Holds the scene through `intro` for 1.5 s of real time.
    Coroutine ReadyAnimCo();
    void EndReadyAnim();
    // Parses `data` into allBubbleTypes; false without text.
    bool ReadAll(std::optional<std::string_view> data);
    bool LoadScene(const std::string& name);

    std::optional<std::vector<LevelCodes>> allBubbleTypes;
    int totalLevels = -1;
    std::optional<std::vector<int>> pars;
    LevelUnlocks unlocks;
    Event<const std::string&>::Token sceneLoadedToken = 0;
    CoroutineHandle readyAnim;
    std::shared_ptr<SceneIntro> runningIntro;  // the intro readyAnim holds the scene through
};

}  // namespace zd

/*
 * Reads the level catalogue, turns one of its lines into a grid, and passes stars, unlocks,
 * pictures and scene changes on to helpers. levelToStart ties these together: navigation sets it
 * once a scene request is accepted, and LoadLevelToStart, UnlockNextLevel and RecordWin work on
 * it. Finished scene loads come back through the sceneLoaded event, which ends a running intro and
 * starts a new one in a game scene. The level count and the pars are kept after their first use.
 */
#include "levels/LevelLoader.h"

#include "levels/CatalogueLevels.h"
#include "levels/GameModes.h"
#include "levels/LevelImage.h"
#include "levels/LevelStars.h"
#include "levels/SceneNavigator.h"
#include "persistence/Prefs.h"
#include "platform/Runtime.h"

namespace zd {
namespace {

// Lives as long as the program, so ColorMappings() can return a reference even without a table.
const std::vector<ColorToBubbleType> NO_MAPPINGS;

}  // namespace

void LevelLoader::Awake() {
    RegisterSharedInstance();
}

void LevelLoader::OnEnable() {
    // The handler captures this, so OnDisable must unsubscribe before the object goes away.
    sceneLoadedToken =
        GetRuntime().sceneLoaded.Subscribe([this](const std::string& scene) { OnSceneLoaded(scene); });
}

void LevelLoader::OnDisable() {
    GetRuntime().sceneLoaded.Unsubscribe(sceneLoadedToken);
    sceneLoadedToken = 0;
}

void LevelLoader::OnDestroy() {
    ReleaseSharedInstance();
}

// --- levels

int LevelLoader::TotalLevels() {
    // -1 means not counted yet. A missing catalogue is stored as 0, so it is not looked for again
    // on later calls.
    if (totalLevels == -1) CalculateTotalLevels();
    return totalLevels;
}

void LevelLoader::CalculateTotalLevels() {
    const std::optional<std::string> text = CatalogueLevels::LoadText(GetRuntime(), levelsDataPath);
    totalLevels = ReadAll(text) ? static_cast<int>(allBubbleTypes->size()) : 0;
}

std::optional<LevelGrid> LevelLoader::LoadLevel(int levelNumber, bool editorMode) {
    (void)editorMode;
    // The text is a temporary that the string_view parameter looks into; it lives until this call
    // returns, and the grid must not keep views of it.
    return GetBubbleTypesFromTex(CatalogueLevels::LoadText(GetRuntime(), levelsDataPath), levelNumber);
}

std::optional<LevelGrid> LevelLoader::LoadLevelToStart() {
    return LoadLevel(levelToStart, false);
}

bool LevelLoader::IsLevelNumberValid(int levelNumber) const {
    return levelNumber > 0;
}

std::string LevelLoader::InvalidLvlNumberReason(int levelNumber) const {
    return IsLevelNumberValid(levelNumber) ? "Level number is valid"
                                           : "Level number must be a number greater than 0";
}

const std::vector<ColorToBubbleType>& LevelLoader::ColorMappings() const {
    return colorMappingsHolder ? colorMappingsHolder->mappings : NO_MAPPINGS;
}

// --- the encodings

bool LevelLoader::ReadAll(std::optional<std::string_view> data) {
    // Returns before the assignment, so a missing text leaves the last good catalogue in place.
    if (!data) return false;
    allBubbleTypes = CatalogueText::Read(*data);
    return true;
}

std::optional<std::vector<LevelCodes>> LevelLoader::GetAllBubbleTypes(std::optional<std::string_view> data) {
    if (!ReadAll(data)) return std::nullopt;
    return allBubbleTypes;
}

std::optional<LevelCodes> LevelLoader::GetBubbleTypesByNum(std::optional<std::string_view> data,
                                                           int levelNumber) {
    if (!ReadAll(data)) return std::nullopt;
    // The test for less than 1 comes first, so a negative number never reaches the unsigned cast.
    // With 20 lines, 20 reads index 19, while 0 and 21 give nothing.
    if (levelNumber < 1 || static_cast<size_t>(levelNumber) > allBubbleTypes->size()) return std::nullopt;
    return (*allBubbleTypes)[levelNumber - 1];
}

std::optional<LevelGrid> LevelLoader::GetBubbleTypesFromTex(std::optional<std::string_view> data,
                                                            int levelNumber) {
    // Checked before the text is parsed, so a refused board size leaves allBubbleTypes as it was.
    if (!data || !CatalogueLevels::SizeAllowed(numberOfRows, numberOfColumns)) return std::nullopt;
    const std::optional<LevelCodes> codes = GetBubbleTypesByNum(data, levelNumber);
    if (!codes) return std::nullopt;
    return DecodeLevel(*codes, levelNumber);
}

std::optional<LevelGrid> LevelLoader::DecodeLevel(const LevelCodes& codes, int levelNumber) const {
    // Repeated here because DecodeLevel is public and can be called without the check above.
    if (!CatalogueLevels::SizeAllowed(numberOfRows, numberOfColumns)) return std::nullopt;
    return CatalogueLevels::Decode(codes, levelNumber, numberOfRows, numberOfColumns, ColorMappings());
}

std::optional<Image> LevelLoader::GetTexFromBubbleTypes(const LevelGrid& bubbleTypes) const {
    return LevelImage::FromGrid(bubbleTypes, ColorMappings());
}

std::optional<LevelGrid> LevelLoader::GetBubbleTypesFromTex(const Image* tex) const {
    return LevelImage::ToGrid(tex, ColorMappings());
}

std::optional<LevelGrid> LevelLoader::GetBubbleTypesFromTex(const std::optional<Image>& tex) const {
    return GetBubbleTypesFromTex(tex ? &*tex : nullptr);
}

bool LevelLoader::ColorsMatch(Color a, Color b) {
    return LevelImage::ColorsMatch(a, b);
}

// --- progress

bool LevelLoader::IsLevelUnlocked(int levelNumber) const {
    return unlocks.IsLevelUnlocked(levelNumber);
}

void LevelLoader::UnlockNextLevel() {
    // Works on the level just won, so it must run before StartNextLevel raises levelToStart. Of 20
    // levels, winning 19 unlocks 20 and winning 20 unlocks nothing.
    if (levelToStart <= 0 || levelToStart >= TotalLevels()) return;
    unlocks.Unlock(levelToStart + 1);
}

int LevelLoader::LastUnlockedLvl() {
    return unlocks.LastUnlocked(TotalLevels());
}

int LevelLoader::Par(int levelNumber) {
    // An empty list also counts as loaded, so a missing par file is asked for once and every level
    // then has par 0.
    if (!pars) pars = LevelStars::LoadPars(GetRuntime(), levelsDataPath);
    return levelNumber >= 1 && static_cast<size_t>(levelNumber) <= pars->size()
               ? (*pars)[static_cast<size_t>(levelNumber - 1)]
               : 0;
}

int LevelLoader::RecordWin(int shots) {
    // Before a level is chosen levelToStart is 0, whose par is 0: the win is rated three stars but
    // not stored.
    const int stars = LevelStars::ForShots(shots, Par(levelToStart));
    Prefs* prefs = Prefs::Instance();
    // Only a better result is written, so replaying a level badly cannot lower its best.
    if (levelToStart > 0 && prefs && stars > prefs->LevelStars(levelToStart))
        prefs->SetLevelStars(levelToStart, stars);
    return stars;
}

int LevelLoader::BestStars(int levelNumber) const {
    const Prefs* prefs = Prefs::Instance();
    return prefs ? prefs->LevelStars(levelNumber) : 0;
}

int LevelLoader::TotalStars() {
    int sum = 0;
    for (int n = 1; n <= TotalLevels(); ++n) sum += BestStars(n);
    return sum;
}

// --- navigation

bool LevelLoader::LoadScene(const std::string& name) {
    return SceneNavigator::Go(GetRuntime(), name);
}

bool LevelLoader::GoToMainMenu() {
    return LoadScene(mainMenuSceneName);
}

bool LevelLoader::GoToLevelSelection() {
    return LoadScene(levelSelectionSceneName);
}

bool LevelLoader::StartSurvivalGame() {
    return LoadScene(survivalSceneName);
}

bool LevelLoader::StartMode(const GameMode& mode) {
    // start is a pointer to one of this class's member functions. A mode without one just has its
    // scene loaded, its name looked up in the scene names this object inherits.
    return mode.start ? (this->*mode.start)() : LoadScene(mode.SceneName(*this));
}

bool LevelLoader::StartLevelsGame(int levelNumber) {
    if (!LoadScene(levelBasedSceneName)) return false;
    levelToStart = levelNumber;  // read when the scene is built, at the next frame
    return true;
}

bool LevelLoader::RestartLevel() {
    return LoadScene(levelBasedSceneName);
}

bool LevelLoader::StartNextLevel() {
    // The number goes up only after the scene request is accepted, so a refusal leaves the current
    // level selected. Of 20 levels, 3 leads to 4, and 20 leads to the level list with levelToStart
    // still 20.
    if (levelToStart <= 0) return false;
    if (levelToStart >= TotalLevels()) return LoadScene(levelSelectionSceneName);
    if (!LoadScene(levelBasedSceneName)) return false;
    ++levelToStart;
    return true;
}

bool LevelLoader::GoToLevelEditor() {
    return LoadScene(levelEditorSceneName);
}

// --- the intro

void LevelLoader::PlayReadyAnim() {
    EndReadyAnim();
    // Set before the routine starts, because ReadyAnimCo takes its intro from here.
    runningIntro = intro;
    readyAnim = StartCoroutine(ReadyAnimCo());
}

void LevelLoader::OnSceneLoaded(const std::string& scene) {
    // An intro still running belongs to the scene just replaced, whose board is gone: end it
    // without touching that board, and give the new scene running game time back.
    EndReadyAnim();
    // The old intro is ended above for every scene, game scene or not, since leaving for a menu
    // must also give game time back.
    if (!IsGameScene(scene, GameModes::Find(GetRuntime()))) return;
    if (intro) intro->GameSceneLoaded();
    PlayReadyAnim();
}

void LevelLoader::EndReadyAnim() {
    // A routine that ran to its end has already called Release, so Abandon is kept for one that is
    // still waiting.
    if (readyAnim && GetRuntime().Scheduler().IsRunning(readyAnim)) {
        StopCoroutine(readyAnim);
        if (runningIntro) runningIntro->Abandon();
    }
    readyAnim = {};
    runningIntro = nullptr;
}

Coroutine LevelLoader::ReadyAnimCo() {
    // Kept by the routine: a new template value must not change the intro half-way.
    const std::shared_ptr<SceneIntro> held = runningIntro;
    if (held) held->Hold();
    // Measured in real time because Hold may have stopped game time, and a wait in game time would
    // then not end.
    co_await WaitForSecondsRealtime(READY_ANIM_SECONDS);
    if (held) held->Release();
}

}  // namespace zd

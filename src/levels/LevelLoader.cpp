#include "levels/LevelLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "board/BubbleShooterBase.h"
#include "persistence/Prefs.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "shell/AudioManager.h"

namespace zd {
namespace {

// Far more cells than any board has; a larger configured size is refused rather than allocated.
constexpr int64_t MAX_CELLS = 1 << 20;

uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

Color32 ToColor32(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color ToColor(Color32 c) {
    return Color::FromBytes(c.r, c.g, c.b, c.a);
}

const std::vector<ColorToBubbleType> NO_MAPPINGS;

}  // namespace

void LevelLoader::Awake() {
    RegisterSharedInstance();
}

void LevelLoader::OnEnable() {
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
    if (totalLevels == -1) CalculateTotalLevels();
    return totalLevels;
}

void LevelLoader::CalculateTotalLevels() {
    const std::optional<std::string> text = LoadCatalogueText();
    totalLevels = ReadAll(text) ? static_cast<int>(allBubbleTypes->size()) : 0;
}

std::optional<LevelGrid> LevelLoader::LoadLevel(int levelNumber, bool editorMode) {
    (void)editorMode;
    return GetBubbleTypesFromTex(LoadCatalogueText(), levelNumber);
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
    if (levelNumber < 1 || static_cast<size_t>(levelNumber) > allBubbleTypes->size()) return std::nullopt;
    return (*allBubbleTypes)[levelNumber - 1];
}

int LevelLoader::TypeOfCode(std::string_view code) const {
    for (const ColorToBubbleType& entry : ColorMappings())
        if (entry.sprite == code) return entry.bubbleType;
    return -1;
}

std::optional<LevelGrid> LevelLoader::GetBubbleTypesFromTex(std::optional<std::string_view> data,
                                                            int levelNumber) {
    if (!data) return std::nullopt;
    if (numberOfRows < 0 || numberOfColumns < 0 ||
        static_cast<int64_t>(numberOfRows) * numberOfColumns > MAX_CELLS) {
        Log::Error("LevelLoader: refusing a level size of " + std::to_string(numberOfRows) + " x " +
                   std::to_string(numberOfColumns));
        return std::nullopt;
    }
    const std::optional<LevelCodes> codes = GetBubbleTypesByNum(data, levelNumber);
    if (!codes) return std::nullopt;
    return DecodeLevel(*codes, levelNumber);
}

std::optional<LevelGrid> LevelLoader::DecodeLevel(const LevelCodes& levelCodes, int levelNumber) const {
    if (numberOfRows < 0 || numberOfColumns < 0 ||
        static_cast<int64_t>(numberOfRows) * numberOfColumns > MAX_CELLS)
        return std::nullopt;
    const LevelCodes* codes = &levelCodes;
    const std::string level = "Level " + std::to_string(levelNumber);
    const size_t cells = static_cast<size_t>(numberOfRows) * static_cast<size_t>(numberOfColumns);
    if (codes->size() < cells)
        Log::Error(level + ": " + std::to_string(codes->size()) + " codes for " + std::to_string(cells) +
                   " cells; the missing cells are left empty");
    else if (codes->size() > cells)
        Log::Error(level + ": " + std::to_string(codes->size()) + " codes for " + std::to_string(cells) +
                   " cells; the codes after cell " + std::to_string(cells) + " are ignored");

    LevelGrid grid;
    grid.reserve(numberOfRows);
    size_t k = 0;
    for (int r = 0; r < numberOfRows; ++r) {
        std::vector<int>& row = grid.emplace_back();
        row.reserve(numberOfColumns);
        for (int c = 0; c < numberOfColumns; ++c, ++k) {
            if (k >= codes->size()) {
                row.push_back(-1);
                continue;
            }
            const std::string& code = (*codes)[k];
            const int type = TypeOfCode(code);
            if (type == -1 && !code.empty())
                Log::Error(level + ": unknown code '" + CatalogueText::Printable(code) + "' at row " +
                           std::to_string(r) + ", column " + std::to_string(c) + "; the cell is left empty");
            row.push_back(type);
        }
    }
    return grid;
}

std::optional<Image> LevelLoader::GetTexFromBubbleTypes(const LevelGrid& bubbleTypes) const {
    if (bubbleTypes.empty() || bubbleTypes.front().empty()) return std::nullopt;
    const size_t width = bubbleTypes.front().size();
    if (width > static_cast<size_t>(Image::kMaxDimension) ||
        bubbleTypes.size() > static_cast<size_t>(Image::kMaxDimension)) {
        Log::Error("LevelLoader: a level of " + std::to_string(bubbleTypes.size()) + " x " +
                   std::to_string(width) + " cells is too large for an image");
        return std::nullopt;
    }
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(bubbleTypes.size());
    Image image(w, h);
    bool ragged = false;
    for (int r = 0; r < h; ++r) {
        const std::vector<int>& row = bubbleTypes[r];
        ragged = ragged || row.size() != width;
        const int cells = std::min(w, static_cast<int>(row.size()));
        for (int x = 0; x < cells; ++x) {
            for (const ColorToBubbleType& entry : ColorMappings()) {
                if (entry.bubbleType != row[x]) continue;
                image.SetPixel(x, h - 1 - r, ToColor32(entry.color));
                break;
            }
        }
    }
    if (ragged)
        Log::Error("LevelLoader: the rows of a level image are not all " + std::to_string(width) +
                   " cells long; missing cells are empty, extra ones dropped");
    return image;
}

std::optional<LevelGrid> LevelLoader::GetBubbleTypesFromTex(const Image* tex) const {
    if (!tex) return std::nullopt;
    const int w = tex->Width();
    const int h = tex->Height();
    LevelGrid grid(h, std::vector<int>(w, -1));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color pixel = ToColor(tex->GetPixel(x, y));
            for (const ColorToBubbleType& entry : ColorMappings()) {
                if (!ColorsMatch(pixel, entry.color)) continue;
                grid[h - 1 - y][x] = entry.bubbleType;
                break;
            }
        }
    }
    return grid;
}

std::optional<LevelGrid> LevelLoader::GetBubbleTypesFromTex(const std::optional<Image>& tex) const {
    return GetBubbleTypesFromTex(tex ? &*tex : nullptr);
}

bool LevelLoader::ColorsMatch(Color a, Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// --- progress

bool LevelLoader::IsLevelUnlocked(int levelNumber) const {
    if (const Prefs* prefs = Prefs::Instance()) return prefs->IsLevelUnlocked(levelNumber);
    if (!missingPrefsLogged) {
        Log::Error("LevelLoader: no preferences; only level 1 counts as unlocked");
        missingPrefsLogged = true;
    }
    return levelNumber == 1;
}

void LevelLoader::UnlockNextLevel() {
    if (levelToStart <= 0 || levelToStart >= TotalLevels()) return;
    if (Prefs* prefs = Prefs::Instance())
        prefs->SetLevelUnlockStatus(levelToStart + 1, true);
    else
        Log::Error("LevelLoader: no preferences; level " + std::to_string(levelToStart + 1) +
                   " stays locked");
}

int LevelLoader::LastUnlockedLvl() {
    const int total = TotalLevels();
    for (int n = 1; n <= total; ++n)
        if (!IsLevelUnlocked(n)) return n - 1;
    return total;
}

// --- navigation

void LevelLoader::LoadScene(const std::string& name) {
    GetRuntime().LoadScene(name);
}

void LevelLoader::GoToMainMenu() {
    LoadScene(mainMenuSceneName);
}

void LevelLoader::GoToLevelSelection() {
    LoadScene(levelSelectionSceneName);
}

void LevelLoader::StartSurvivalGame() {
    LoadScene(survivalSceneName);
}

void LevelLoader::StartLevelsGame(int levelNumber) {
    levelToStart = levelNumber;
    LoadScene(levelBasedSceneName);
}

void LevelLoader::RestartLevel() {
    LoadScene(levelBasedSceneName);
}

void LevelLoader::StartNextLevel() {
    if (levelToStart <= 0) return;
    if (levelToStart >= TotalLevels()) {
        LoadScene(levelSelectionSceneName);
        return;
    }
    ++levelToStart;
    LoadScene(levelBasedSceneName);
}

void LevelLoader::GoToLevelEditor() {
    LoadScene(levelEditorSceneName);
}

void LevelLoader::PlayReadyAnim() {
    EndReadyAnim();
    readyAnim = StartCoroutine(ReadyAnimCo());
}

void LevelLoader::OnSceneLoaded(const std::string& scene) {
    // An intro still running belongs to the scene just replaced, whose board is gone: end it
    // without touching that board, and give the new scene running game time back.
    EndReadyAnim();
    if (scene != survivalSceneName && scene != levelBasedSceneName) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->SetBGMusic(AudioManager::BGMusicType::GAME);
    PlayReadyAnim();
}

void LevelLoader::EndReadyAnim() {
    if (readyAnim && GetRuntime().Scheduler().IsRunning(readyAnim)) {
        StopCoroutine(readyAnim);
        if (readyAnimPausedBoard) Time::SetTimeScale(1);
    }
    readyAnim = {};
    readyAnimPausedBoard = false;
}

Coroutine LevelLoader::ReadyAnimCo() {
    BubbleShooterBase* board = GetRuntime().FindObjectOfType<BubbleShooterBase>();
    if (board) {
        board->PauseGame(false);
        readyAnimPausedBoard = true;
    }
    // A player who pauses during the intro keeps the game paused: the intro must not set game
    // time running behind the pause overlay.
    readyAnimPlayerPaused = false;
    auto token = board ? board->GamePaused.Subscribe([this](bool paused) {
        if (paused) readyAnimPlayerPaused = true;
    })
                       : 0;
    co_await WaitForSecondsRealtime(READY_ANIM_SECONDS);
    readyAnimPausedBoard = false;
    if (board) {
        board->GamePaused.Unsubscribe(token);
        if (!readyAnimPlayerPaused) board->ResumeGame(false);
    }
}

// --- the catalogue resource

std::optional<std::string> LevelLoader::LoadCatalogueText() const {
    const Resources* resources = GetRuntime().GetService<Resources>();
    if (!resources) {
        Log::Error("LevelLoader: no packaged resources; the level catalogue cannot be read");
        return std::nullopt;
    }
    return resources->LoadText(levelsDataPath + "/levels");
}

}  // namespace zd

#include "persistence/GameData.h"

#include <algorithm>
#include <map>
#include <set>

#include "persistence/SaveFileCodec.h"
#include "persistence/SurvivalSave.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace zd {
namespace {

// Saves this process must not write: their file was there but could not be read (or kept), so
// writing would replace what the player has. By path, so that every GameData of the run agrees.
std::set<std::string>& HeldPaths() {
    static std::set<std::string> paths;
    return paths;
}

// The version of each path's damaged file last kept aside, so that reading the same damaged file
// again before it is replaced does not keep a second copy of it.
std::map<std::string, std::string>& KeptDamage() {
    static std::map<std::string, std::string> kept;
    return kept;
}

void HoldWrites(const std::string& path, const std::string& why) {
    if (!HeldPaths().insert(path).second) return;
    Log::Error("Survival save: '" + path + "' " + why +
               "; the game goes on without it, and this run leaves the file as it is.");
}

}  // namespace

void GameData::Awake() {
    // A copy in a later scene leaves the shared instance alone and goes at the end of the
    // frame, but until then it still loads (and if need be creates) the file like the first.
    if (instance == nullptr)
        instance = this;
    else if (instance != this)
        GetRuntime().Destroy(GetGameObject());
    GetRuntime().DontDestroyOnLoad(GetGameObject());
    if (instance == this)
        if (std::string path = SavePath(); !path.empty()) AtomicFile::RemoveLeftovers(path);
    // Every later start must find a file: with the initial pending values this writes the
    // fresh-installation save.
    if (!LoadGameData()) SaveScore();
}

void GameData::OnDestroy() {
    ReleaseSharedInstance();
}

std::string GameData::SavePath() const {
    const FileSystem* files = GetRuntime().GetService<FileSystem>();
    if (files == nullptr) {
        Log::Error("Survival save: there is no file system; the save cannot be read or written.");
        return {};
    }
    return files->PersistentDataPath() + "/" + std::string(SaveFileCodec::FILE_NAME);
}

int GameData::LoadScore() {
    return LoadGameData() ? bestScore : 0;
}

std::optional<std::string> GameData::LoadGameData() {
    const std::string path = SavePath();
    if (path.empty()) return std::nullopt;
    std::string document;
    std::optional<SurvivalSave> save = ReadSave(path, &document);
    if (!save) return std::nullopt;
    Assign(*save);
    synced = *save;
    return document;
}

std::optional<SurvivalSave> GameData::ReadSave(const std::string& path, std::string* documentOut) {
    AtomicFile::ReadResult file = AtomicFile::Load(path, SaveFileCodec::MAX_FILE_BYTES);
    using Status = AtomicFile::ReadResult::Status;
    switch (file.status) {
        case Status::MISSING:
            return std::nullopt;  // no save yet
        case Status::UNREADABLE:
            HoldWrites(path, "cannot be read (" + file.error + ")");
            return std::nullopt;
        case Status::TOO_LARGE:
            KeepDamagedSave(path, file.version, file.error);
            return std::nullopt;
        case Status::OK:
            break;
    }
    if (file.bytes.empty()) {
        // Nothing in it to keep.
        Log::Error("Survival save: '" + path + "' is empty; it is treated as no save.");
        return std::nullopt;
    }
    std::optional<std::string> document = SaveFileCodec::DecodeRecordStream(file.bytes);
    std::optional<SurvivalSave> save;
    if (document) save = SaveFileCodec::DecodeDocument(*document);
    if (!save) {
        // The codec has logged the details.
        KeepDamagedSave(path, file.version, "its content cannot be read");
        return std::nullopt;
    }
    if (documentOut) *documentOut = std::move(*document);
    return save;
}

void GameData::KeepDamagedSave(const std::string& path, const std::string& version, const std::string& why) {
    if (auto kept = KeptDamage().find(path); kept != KeptDamage().end() && kept->second == version) return;
    // The next save replaces this file, so what the player had is kept first.
    if (std::optional<std::string> copy = AtomicFile::KeepCopy(path)) {
        KeptDamage()[path] = version;
        Log::Error("Survival save: '" + path + "' is damaged (" + why +
                   "); it is treated as no save and kept as '" + *copy + "'.");
    } else {
        HoldWrites(path, "is damaged (" + why + ") and could not be kept");
    }
}

void GameData::Assign(const SurvivalSave& loaded) {
    bestScore = loaded.bestScore;
    currentScore = loaded.currentScore;
    flag = loaded.flag;
    openedLevel = loaded.openedLevel;
    bubbleType = loaded.bubbleType;
}

std::string GameData::PrepareGameData() {
    if (openedLevelIn == 0) openedLevelIn = 1;
    return SaveFileCodec::EncodeDocument(
        SurvivalSave{bestScoreIn, currentScoreIn, flagIn, openedLevelIn, bubbleTypeIn});
}

bool GameData::WriteDocument(const std::string& path, std::string_view jsonString) {
    const std::vector<uint8_t> bytes = SaveFileCodec::EncodeRecordStream(jsonString);
    if (bytes.empty()) return false;  // too long to frame; logged by the codec
    if (HeldPaths().contains(path)) return false;
    if (AtomicFile::Write(path, bytes)) return true;
    Log::Error("Survival save: '" + path + "' could not be written; the previous save is kept.");
    return false;
}

void GameData::SaveGameData(std::string_view jsonString) {
    const std::string path = SavePath();
    if (path.empty()) return;
    AtomicFile::FolderLock lock(path);
    WriteDocument(path, jsonString);
}

namespace {
bool SameGame(const SurvivalSave& a, const SurvivalSave& b) {
    return a.currentScore == b.currentScore && a.flag == b.flag && a.bubbleType == b.bubbleType;
}
}  // namespace

SurvivalSave GameData::Merge(const SurvivalSave& mine, const std::optional<SurvivalSave>& file) const {
    if (!file) return mine;
    SurvivalSave merged = mine;
    merged.bestScore = std::max(mine.bestScore, file->bestScore);
    // Before any read, the game this process knows is none.
    const SurvivalSave known = synced.value_or(SurvivalSave{});
    if (SameGame(mine, known) && !SameGame(*file, known)) {
        merged.currentScore = file->currentScore;
        merged.flag = file->flag;
        merged.bubbleType = file->bubbleType;
    }
    return merged;
}

void GameData::SaveWithoutGame(int best) {
    bestScoreIn = best;
    currentScoreIn = 0;
    flagIn = "N";
    bubbleTypeIn.clear();
    openedLevelIn = openedLevel;
    SaveScore();
}

void GameData::SaveScore() {
    const std::string document = PrepareGameData();
    const std::string path = SavePath();
    if (path.empty() || HeldPaths().contains(path)) return;
    // Without the lock (logged) the save still goes ahead: losing a race is better than losing
    // the game.
    AtomicFile::FolderLock lock(path);
    const std::optional<SurvivalSave> file = ReadSave(path, nullptr);
    const SurvivalSave mine{bestScoreIn, currentScoreIn, flagIn, openedLevelIn, bubbleTypeIn};
    const SurvivalSave merged = Merge(mine, file);
    const std::string text = merged == mine ? document : SaveFileCodec::EncodeDocument(merged);
    if (WriteDocument(path, text)) synced = merged;
}

}  // namespace zd

#include "persistence/GameData.h"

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
    AtomicFile::ReadResult file = AtomicFile::Load(path, SaveFileCodec::MAX_FILE_BYTES);
    using Status = AtomicFile::ReadResult::Status;
    switch (file.status) {
        case Status::MISSING:
            return std::nullopt;  // no save yet
        case Status::UNREADABLE:
            HoldWrites(path, "cannot be read (" + file.error + ")");
            return std::nullopt;
        case Status::TOO_LARGE:
            KeepDamagedSave(path, file.error);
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
        KeepDamagedSave(path, "its content cannot be read");  // the codec has logged the details
        return std::nullopt;
    }
    Assign(*save);
    return document;
}

void GameData::KeepDamagedSave(const std::string& path, const std::string& why) {
    // The next save replaces this file, so what the player had is kept first.
    if (std::optional<std::string> copy = AtomicFile::KeepCopy(path))
        Log::Error("Survival save: '" + path + "' is damaged (" + why +
                   "); it is treated as no save and kept as '" + *copy + "'.");
    else
        HoldWrites(path, "is damaged (" + why + ") and could not be kept");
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

void GameData::SaveGameData(std::string_view jsonString) {
    const std::vector<uint8_t> bytes = SaveFileCodec::EncodeRecordStream(jsonString);
    if (bytes.empty()) return;  // too long to frame; logged by the codec
    const std::string path = SavePath();
    if (path.empty() || HeldPaths().contains(path)) return;
    if (!AtomicFile::Write(path, bytes))
        Log::Error("Survival save: '" + path + "' could not be written; the previous save is kept.");
}

void GameData::SaveScore() {
    SaveGameData(PrepareGameData());
}

}  // namespace zd

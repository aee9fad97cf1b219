#include "persistence/GameData.h"

#include "persistence/SaveFileCodec.h"
#include "persistence/SurvivalSave.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace zd {

void GameData::Awake() {
    // A copy in a later scene leaves the shared instance alone and goes at the end of the
    // frame, but until then it still loads (and if need be creates) the file like the first.
    if (instance == nullptr)
        instance = this;
    else if (instance != this)
        GetRuntime().Destroy(GetGameObject());
    GetRuntime().DontDestroyOnLoad(GetGameObject());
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
    std::optional<std::vector<uint8_t>> bytes = AtomicFile::Read(path);
    if (!bytes) return std::nullopt;  // no save yet (an unreadable one is logged by the read)

    std::optional<std::string> document = SaveFileCodec::DecodeRecordStream(*bytes);
    std::optional<SurvivalSave> save;
    if (document) save = SaveFileCodec::DecodeDocument(*document);
    if (!save) {
        // The codec has logged why. The next save replaces this file, so keep what the player had.
        const std::string copy = path + std::string(UNREADABLE_COPY_SUFFIX);
        if (bytes->empty())
            Log::Error("Survival save: '" + path + "' is empty; it is treated as no save.");
        else if (AtomicFile::Write(copy, *bytes))
            Log::Error("Survival save: '" + path +
                       "' cannot be read; it is treated as no save and kept as '" + copy + "'.");
        else
            Log::Error("Survival save: '" + path + "' cannot be read and could not be kept as '" + copy +
                       "'; it is treated as no save.");
        return std::nullopt;
    }
    Assign(*save);
    return document;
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
    if (path.empty()) return;
    if (!AtomicFile::Write(path, bytes))
        Log::Error("Survival save: '" + path + "' could not be written; the previous save is kept.");
}

void GameData::SaveScore() {
    SaveGameData(PrepareGameData());
}

}  // namespace zd

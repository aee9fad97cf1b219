#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "persistence/SurvivalSave.h"
#include "platform/Component.h"
#include "platform/SharedInstance.h"

namespace zd {

// The survival save: best score, the score and board of a game left through the pause overlay,
// and the flag that makes the next survival start continue it, kept in "cookie.dat" in the
// persistent data folder.
//
// Every value exists twice: the loaded copy (filled by LoadScore/LoadGameData) and the pending
// copy (name + "In"), which writers fill before calling SaveScore. Loading never touches the
// pending copy and saving never touches the loaded one; nothing copies one into the other.
//
// Writes replace the file atomically; a save that cannot be written is logged and the previous
// file stays as it was. A damaged save (not the file's records, not the five values, too large)
// is logged and treated as absent, after its bytes are kept beside it under a name no later copy
// reuses ("cookie.dat.bad-<UTC time>"). A save that is there but cannot be read (permissions, an
// I/O error, not a regular file), or a damaged one that could not be kept, is treated as absent
// too, but the file is left alone: nothing writes it for the rest of the run, so the player's save
// is back once the cause is gone.
//
// Another game process may share the file. SaveScore holds the folder lock, reads the file again
// and merges: the best score is the higher of the file's and this one's, so it never goes down;
// the saved game (score, flag and board) is one whole game, written only when this process
// changed it since it last read or wrote the file, so a game another process saved meanwhile is
// not cleared by one that only ended or restarted its own. Everything else is this save's.
class GameData : public Component, public SharedInstance<GameData> {
  public:
    // Loaded copy.
    int bestScore = 0;
    int currentScore = 0;    // > 0: there is a game that can be continued
    std::string flag = "N";  // "Y": the next survival start continues the saved board
    int openedLevel = 0;
    std::string bubbleType;  // the saved board, empty when there is none

    // Pending copy, written by SaveScore.
    int bestScoreIn = 0;
    int currentScoreIn = 0;
    std::string flagIn = "N";
    int openedLevelIn = 0;
    std::string bubbleTypeIn;

    // Loads the save; returns the best score, or 0 (loaded copy unchanged) when there is none.
    int LoadScore();
    // Loads the save; returns its JSON document, or nothing (loaded copy unchanged) when there
    // is no readable save.
    std::optional<std::string> LoadGameData();
    // Raises a pending opened level of 0 to 1 (and keeps it), then builds the JSON document of
    // the pending copy.
    std::string PrepareGameData();
    // Writes the file holding `jsonString` as it is, with no merge.
    void SaveGameData(std::string_view jsonString);
    // Writes the pending copy, merged with the file as it is now (see above).
    void SaveScore();
    // Writes a save with no game to continue and `best` as its best score (an ended, restarted
    // or declined game).
    void SaveWithoutGame(int best);

    // The save file's path; empty (logged) when the runtime has no file system.
    std::string SavePath() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Assign(const SurvivalSave& loaded);
    // Once for each version of a damaged file.
    void KeepDamagedSave(const std::string& path, const std::string& version, const std::string& why);
    // The save in the file now; nothing when there is none, it is damaged (kept aside) or it
    // cannot be read (its writes are then held).
    std::optional<SurvivalSave> ReadSave(const std::string& path, std::string* document);
    SurvivalSave Merge(const SurvivalSave& mine, const std::optional<SurvivalSave>& file) const;
    bool WriteDocument(const std::string& path, std::string_view jsonString);

    // The save as this object last read or wrote it; nothing before either.
    std::optional<SurvivalSave> synced;
};

}  // namespace zd

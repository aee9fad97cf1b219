/*
 * Checks how GameData keeps the survival save in cookie.dat, on real files in scratch folders. The
 * component holds two sets of values: LoadScore fills the loaded ones from the file, and SaveScore
 * writes the pending ones, whose names end in In, so a writer has to carry over whatever it wants
 * to keep. Creating the component already loads an existing save or writes a fresh one.
 * SaveFileCodec wraps the JSON document in a binary record, and AtomicFile moves the bytes to and
 * from the disk. The later tests cover damaged, unreadable, linked and concurrently changed saves,
 * where the player's file matters more than the current run.
 */
#include "persistence/GameData.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "persistence/SaveFileCodec.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/StandardServices.h"
#include "support/ScratchFolder.h"
#include "support/TestRuntime.h"
#include "support/Unprivileged.h"

namespace zd {
namespace {
using test::TestRuntime;
using Bytes = std::vector<uint8_t>;

// Compared byte for byte, so the order of the members and the absence of spaces matter as much as
// the values.
constexpr std::string_view FRESH_DOCUMENT =
    R"({"best_score":0,"current_score":0,"flag":"N","opened_level":1,"bubble_type":""})";

// Builds the expected file by hand and not with SaveFileCodec, so a change in the codec's output
// cannot slip through by altering both sides of the comparison.
Bytes FreshFile() {
    // The header depends on the length of the document that follows it, so a change to
    // FRESH_DOCUMENT's length needs a change here as well.
    static constexpr uint8_t kHeader[] = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF,
                                          0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                          0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0x4F};
    // Header, document and one closing byte.
    Bytes b(sizeof kHeader + FRESH_DOCUMENT.size() + 1);
    std::copy(std::begin(kHeader), std::end(kHeader), b.begin());
    std::copy(FRESH_DOCUMENT.begin(), FRESH_DOCUMENT.end(), b.begin() + sizeof kHeader);
    b.back() = 0x0B;
    return b;
}

// Gives each test its own data folder and a runtime whose services point to it. No GameData is
// created here, so a test can first put a file in place for the component to find at its start.
class GameDataTest : public ::testing::Test {
  protected:
    GameDataTest() {
        StandardServices::Options options;
        options.dataDir = folder.Path();
        options.memoryStore = true;
        StandardServices::Install(rt, options);
    }
    // Adding the component runs its start-up work, so the save has been read or written by the
    // time this returns.
    GameData* Create(const char* name = "GameData") {
        return rt.CreateGameObject(name)->AddComponent<GameData>();
    }
    // A missing file reads as no bytes, so a comparison fails with a clear difference and nothing
    // is dereferenced.
    Bytes File() const { return AtomicFile::Read(path).value_or(Bytes{}); }
    // Gives the JSON text alone. The substitute text for a file that cannot be decoded is not
    // valid JSON and so cannot equal an expected document.
    std::string Document() const {
        return SaveFileCodec::DecodeRecordStream(File()).value_or("<unreadable>");
    }
    void WriteFile(const SurvivalSave& save) const {
        ASSERT_TRUE(AtomicFile::Write(path, SaveFileCodec::Encode(save)));
    }

    // The order of these members matters: the path is built from the folder, and the runtime,
    // declared last, is destroyed while the folder still exists.
    test::ScratchFolder folder;
    const std::string path = folder / "cookie.dat";
    TestRuntime rt;
};

TEST_F(GameDataTest, FirstStartWritesTheFreshInstallationFile) {
    GameData* data = Create();
    EXPECT_EQ(GameData::Instance(), data);
    EXPECT_EQ(data->SavePath(), path);
    const Bytes file = File();
    // 23 header bytes, 79 of JSON and the closing byte make 103.
    EXPECT_EQ(file.size(), 103u);
    EXPECT_EQ(file, FreshFile());
    // Saving raised the pending level and left the loaded copy alone.
    EXPECT_EQ(data->openedLevelIn, 1);
    EXPECT_EQ(data->openedLevel, 0);
    // Loading is what brings the written level into the loaded copy, so openedLevel goes from 0 to
    // 1 here.
    EXPECT_EQ(data->LoadScore(), 0);
    EXPECT_EQ(data->openedLevel, 1);
    EXPECT_EQ(data->flag, "N");
}

TEST_F(GameDataTest, ExistingSaveIsLoadedNotRewrittenAtCreation) {
    WriteFile({70, 12, "Y", 3, "1,-1,"});
    // Taken after the save is in place and before the component starts, so a rewrite during
    // creation would show as a later time.
    const auto before = std::filesystem::last_write_time(path);
    GameData* data = Create();
    EXPECT_EQ(std::filesystem::last_write_time(path), before);
    EXPECT_EQ(data->bestScore, 70);
    EXPECT_EQ(data->currentScore, 12);
    EXPECT_EQ(data->flag, "Y");
    EXPECT_EQ(data->openedLevel, 3);
    EXPECT_EQ(data->bubbleType, "1,-1,");
    // The pending copy is untouched by loading.
    EXPECT_EQ(data->bestScoreIn, 0);
    EXPECT_EQ(data->flagIn, "N");
    EXPECT_EQ(data->openedLevelIn, 0);
    // Returns the document as text, in addition to filling the fields.
    EXPECT_EQ(
        data->LoadGameData(),
        std::optional<std::string>(
            R"({"best_score":70,"current_score":12,"flag":"Y","opened_level":3,"bubble_type":"1,-1,"})"));
}

TEST_F(GameDataTest, LongDocumentGetsATwoByteLengthAndRoundTrips) {
    GameData* data = Create();
    data->bestScoreIn = 1234;
    data->currentScoreIn = 56;
    data->flagIn = "Y";
    data->bubbleTypeIn.clear();
    // Seven characters six times and three more make 45. With three extra digits in the best score
    // and one in the current score, the fresh document's 79 characters grow to 79 + 45 + 3 + 1 =
    // 128.
    for (int i = 0; i < 6; ++i) data->bubbleTypeIn += "3,-1,2,";
    data->bubbleTypeIn += "10,";
    // The pending level is already 1 from the save made at creation, so this text matches the one
    // SaveScore writes.
    const std::string document = data->PrepareGameData();
    ASSERT_EQ(document.size(), 128u);  // the shortest that needs a second length byte
    data->SaveScore();

    const Bytes file = File();
    ASSERT_EQ(file.size(), 22u + 2u + 128u + 1u);
    // The length is stored seven bits at a time, lowest first, with the top bit set while more
    // follow. 127 still fits in one byte; 128 leaves 0 in the low seven bits, giving 0x80, and
    // then 1.
    EXPECT_EQ(file[22], 0x80);
    EXPECT_EQ(file[23], 0x01);
    // The document starts at 24 here, one byte later than in the fresh file, because of the longer
    // length.
    EXPECT_EQ(std::string(file.begin() + 24, file.end() - 1), document);
    EXPECT_EQ(file.back(), 0x0B);

    EXPECT_EQ(data->LoadScore(), 1234);
    EXPECT_EQ(data->currentScore, 56);
    EXPECT_EQ(data->flag, "Y");
    EXPECT_EQ(data->openedLevel, 1);
    EXPECT_EQ(data->bubbleType, data->bubbleTypeIn);
}

TEST_F(GameDataTest, WritersFillThePendingCopyFromTheLoadedOne) {
    // The screens' writers, each filling the pending values it needs and saving.
    auto newGame = [](GameData& d) {
        d.bestScoreIn = d.bestScore;
        d.currentScoreIn = 0;
        d.flagIn = "N";
        d.bubbleTypeIn = "";
        d.openedLevelIn = d.openedLevel;
    };
    // Copies the loaded game unchanged and sets the flag to "Y".
    auto continueGame = [](GameData& d) {
        d.bestScoreIn = d.bestScore;
        d.currentScoreIn = d.currentScore;
        d.flagIn = "Y";
        d.openedLevelIn = d.openedLevel;
        d.bubbleTypeIn = d.bubbleType;
    };
    auto home = [](GameData& d) {  // leaves the flag as the last save left it
        d.bestScoreIn = d.bestScore;
        d.currentScoreIn = 33;
        d.openedLevelIn = d.openedLevel;
        d.bubbleTypeIn = "0,0,-1,";
    };
    auto gameOver = [](GameData& d) {
        // The final score of 33 replaces the best score only when it is higher. The first game
        // over raises 20 to 33, and the second finds 33 and leaves it.
        d.bestScoreIn = 33 > d.bestScore ? 33 : d.bestScore;
        d.currentScoreIn = 0;
        d.flagIn = "N";
        d.openedLevelIn = d.openedLevel;
        d.bubbleTypeIn = "";
    };
    struct Step {
        std::function<void(GameData&)> writer;
        std::string document;
    };
    // The order matters, because each step loads what the previous one saved. The same writer,
    // home, yields "N" at first, "Y" after continueGame and "N" again after newGame, since it does
    // not touch the pending flag.
    const std::vector<Step> steps = {
        {home, R"({"best_score":20,"current_score":33,"flag":"N","opened_level":4,"bubble_type":"0,0,-1,"})"},
        {continueGame,
         R"({"best_score":20,"current_score":33,"flag":"Y","opened_level":4,"bubble_type":"0,0,-1,"})"},
        {home, R"({"best_score":20,"current_score":33,"flag":"Y","opened_level":4,"bubble_type":"0,0,-1,"})"},
        {newGame, R"({"best_score":20,"current_score":0,"flag":"N","opened_level":4,"bubble_type":""})"},
        {home, R"({"best_score":20,"current_score":33,"flag":"N","opened_level":4,"bubble_type":"0,0,-1,"})"},
        {gameOver, R"({"best_score":33,"current_score":0,"flag":"N","opened_level":4,"bubble_type":""})"},
        {gameOver, R"({"best_score":33,"current_score":0,"flag":"N","opened_level":4,"bubble_type":""})"},
    };
    // Written before the component exists, so the steps start from level 4 and not from a fresh
    // save.
    WriteFile({20, 0, "N", 4, ""});
    GameData* data = Create();
    for (size_t i = 0; i < steps.size(); ++i) {
        // Loading first is part of the pattern: the writers copy from the loaded values, which a
        // save does not refresh.
        data->LoadScore();
        const int loadedBest = data->bestScore;
        const int loadedCurrent = data->currentScore;
        const std::string loadedFlag = data->flag;
        steps[i].writer(*data);
        data->SaveScore();
        EXPECT_EQ(Document(), steps[i].document) << "step " << i;
        // Saving leaves the loaded copy as the load left it.
        EXPECT_EQ(data->bestScore, loadedBest) << "step " << i;
        EXPECT_EQ(data->currentScore, loadedCurrent) << "step " << i;
        EXPECT_EQ(data->flag, loadedFlag) << "step " << i;
    }
}

TEST_F(GameDataTest, SavingTwiceGivesIdenticalFiles) {
    GameData* data = Create();
    data->bestScoreIn = 9;
    data->bubbleTypeIn = "caf\xC3\xA9\t\"";
    data->SaveScore();
    const Bytes first = File();
    // Nothing that changes between saves, such as a time or a counter, may enter the file.
    data->SaveScore();
    EXPECT_EQ(File(), first);
    EXPECT_NE(Document().find(R"("bubble_type":"caf\u00e9\t\"")"), std::string::npos) << Document();
}

// Lists the damaged saves that were set aside, recognised by the prefix of their names. The
// optional argument names a folder below the scratch folder.
std::vector<std::string> KeptCopies(const test::ScratchFolder& folder, std::string_view sub = {}) {
    std::vector<std::string> copies;
    for (const std::string& name : folder.Names(sub))
        if (name.starts_with("cookie.dat.bad-")) copies.push_back(name);
    return copies;
}

TEST_F(GameDataTest, DamagedSaveIsKeptAsideTreatedAsAbsentAndReplaced) {
    // The binary record around this text is sound, so the failure comes from parsing the JSON and
    // not from decoding the record.
    const Bytes validStream = SaveFileCodec::EncodeRecordStream("not json");
    const Bytes missingMember = SaveFileCodec::EncodeRecordStream(R"({"best_score":5,"current_score":1})");
    const Bytes bigNumber = SaveFileCodec::EncodeRecordStream(
        R"({"best_score":99999999999,"current_score":0,"flag":"N","opened_level":1,"bubble_type":""})");
    const Bytes fresh = FreshFile();
    // Keeps the 23 header bytes and 17 characters of the document, so the stored length promises
    // more than the file holds.
    const Bytes torn(fresh.begin(), fresh.begin() + 40);
    // One byte over the limit, the smallest size that is refused.
    const Bytes tooLarge(SaveFileCodec::MAX_FILE_BYTES + 1, 0x00);
    // The cases fail at different stages: size, record, JSON, members and the range of the values.
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus sign is applied.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"garbage", {'h', 'e', 'l', 'l', 'o'}},
        {"torn", torn},
        {"not json", validStream},
        {"missing member", missingMember},
        {"number too big", bigNumber},
        {"negative best score", SaveFileCodec::Encode(SurvivalSave{-5, 0, "N", 1, ""})},
        {"negative score", SaveFileCodec::Encode(SurvivalSave{10, -2147483647 - 1, "Y", 1, "0,"})},
        {"too large to be a save", tooLarge},
    };
    // The names seen so far. Comparing against them finds the copy made by the current case.
    std::vector<std::string> keptBefore;
    // One after another in the same folder: each damaged file gets its own copy.
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(AtomicFile::Write(path, content));
        Log::Capture log;
        GameData* data = Create();
        EXPECT_FALSE(log.Errors().empty());
        EXPECT_EQ(data->bestScore, 0);
        EXPECT_EQ(data->LoadScore(), 0);
        EXPECT_EQ(File(), FreshFile());  // the game went on and the save was rewritten
        std::vector<std::string> kept = KeptCopies(folder);
        // One copy more than before: earlier copies are neither overwritten nor removed, and the
        // creation and the later load do not both make one.
        ASSERT_EQ(kept.size(), keptBefore.size() + 1);
        std::string newCopy;
        for (const std::string& name : kept)
            if (std::find(keptBefore.begin(), keptBefore.end(), name) == keptBefore.end()) newCopy = name;
        // The limit is passed explicitly so that the oversized case can be read back in full as
        // well.
        EXPECT_EQ(AtomicFile::Read(folder / newCopy, tooLarge.size()), std::optional<Bytes>(content));
        // The log names the copy, so the player can find the old save.
        EXPECT_TRUE(log.Contains(newCopy));
        keptBefore = kept;
        // The component must go before the next round. While it lives it remains the shared
        // instance, and the next one would be a later copy that is discarded.
        rt.DestroyImmediate(data->GetGameObject());
    }
}

TEST_F(GameDataTest, AnEmptySaveIsTreatedAsAbsentWithNothingToKeep) {
    ASSERT_TRUE(AtomicFile::Write(path, ""));
    Log::Capture log;
    Create();
    // An empty file holds nothing worth saving, so it is reported and replaced without a copy,
    // unlike the damaged files above.
    EXPECT_TRUE(log.Contains("is empty"));
    EXPECT_EQ(File(), FreshFile());
    EXPECT_TRUE(KeptCopies(folder).empty());
}

TEST_F(GameDataTest, ASaveFromALaterVersionIsReadForItsFiveValues) {
    // Two numbers arrive as strings and two members, version and coins, are unknown. The strings
    // are converted, the unknown members are skipped, and neither counts as damage.
    ASSERT_TRUE(AtomicFile::Write(
        path, SaveFileCodec::EncodeRecordStream(
                  R"({"version":3,"best_score":"410","current_score":25,"flag":"Y","opened_level":"2",)"
                  R"("bubble_type":"1,-1,","coins":{"gold":[1,2]}})")));
    const Bytes before = File();
    Log::Capture log;
    GameData* data = Create();
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(data->bestScore, 410);
    EXPECT_EQ(data->currentScore, 25);
    EXPECT_EQ(data->flag, "Y");
    EXPECT_EQ(data->openedLevel, 2);
    EXPECT_EQ(data->bubbleType, "1,-1,");
    // Loading must not write the file back, since that would drop the members this game does not
    // know.
    EXPECT_EQ(File(), before);
}

TEST(GameDataWriteTest, SaveThatCannotBeWrittenIsLoggedAndTheGameGoesOn) {
    // The data folder went away after start-up: nothing to read, nowhere to write.
    test::ScratchFolder folder;
    TestRuntime rt;
    StandardServices::Options options;
    options.dataDir = folder / "gone";
    options.memoryStore = true;
    StandardServices::Install(rt, options);
    // Removed after the services are installed and before the component starts, so the missing
    // folder is first noticed by GameData itself.
    std::filesystem::remove(folder / "gone");
    Log::Capture log;
    GameData* data = rt.CreateGameObject("GameData")->AddComponent<GameData>();
    EXPECT_TRUE(log.Contains("could not be written"));
    data->currentScoreIn = 5;
    data->SaveScore();
    EXPECT_EQ(data->LoadScore(), 0);
    // A failed save must not bring the folder back.
    EXPECT_FALSE(std::filesystem::exists(folder / "gone"));
    rt.DestroyImmediate(data->GetGameObject());
}

// A save that is there but cannot be read: every case in its own folder, since this run then
// leaves that save alone for good.
class UnreadableSaveTest : public ::testing::TestWithParam<const char*> {};

TEST_P(UnreadableSaveTest, IsNeverOverwrittenInThatRun) {
    const std::string what = GetParam();
    test::ScratchFolder folder;
    const std::string path = folder / "cookie.dat";
    // A valid save, so in the case without permission the refusal to read is the sole obstacle.
    const Bytes save = SaveFileCodec::Encode(SurvivalSave{640, 30, "N", 1, "0,1,"});
    if (what == "folder") {
        std::filesystem::create_directory(path);
    } else if (what == "pipe") {
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);  // opened the ordinary way, it would hang the start
    } else {
        ASSERT_TRUE(AtomicFile::Write(path, save));
        std::filesystem::permissions(path, std::filesystem::perms::none);
    }
    // Recorded after the set-up, to show later that a folder is still a folder and a pipe still a
    // pipe.
    const auto typeBefore = std::filesystem::status(path).type();
    TestRuntime rt;
    StandardServices::Options options;
    options.dataDir = folder.Path();
    options.memoryStore = true;
    StandardServices::Install(rt, options);
    Log::Capture log;
    // Declared outside the block because the component is used after the rights have been given
    // back.
    GameData* data = nullptr;
    {
        // Root may read files whatever their permission bits say, so the process gives up its
        // rights while this object lives. The other two cases do not depend on rights and run even
        // when that fails.
        test::Unprivileged player;
        if (what == "no permission" && !player.Effective())
            GTEST_SKIP() << "cannot give up root's rights here";
        data = rt.CreateGameObject("GameData")->AddComponent<GameData>();
        EXPECT_EQ(data->LoadScore(), 0);
    }
    // Creation and LoadScore both meet the unreadable file, yet the error is logged once.
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Contains(path));
    // The survival game goes on and its saves go nowhere, the player's file stays as it was.
    data->currentScoreIn = 12;
    data->bubbleTypeIn = "2,";
    // The rights are back by now, so this save could succeed on disk. It must still write nothing,
    // because the run has already found a save it could not read.
    data->SaveScore();
    EXPECT_EQ(log.Errors().size(), 1u);  // said once
    EXPECT_EQ(std::filesystem::status(path).type(), typeBefore);
    // Neither a temporary file nor a copy set aside has appeared next to the save.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"cookie.dat"});
    if (what == "no permission") {
        // The test needs read access again to compare the content with what was written.
        std::filesystem::permissions(
            path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_EQ(AtomicFile::Read(path), std::optional<Bytes>(save));
    }
    rt.DestroyImmediate(data->GetGameObject());
}

INSTANTIATE_TEST_SUITE_P(Causes, UnreadableSaveTest, ::testing::Values("folder", "pipe", "no permission"),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores, so "no
                             // permission" becomes "no_permission".
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(GameDataKeepTest, ADamagedSaveThatCannotBeKeptIsNotReplaced) {
    namespace fs = std::filesystem;
    test::ScratchFolder folder;
    // Once its rights are given up, the process is no longer the owner, so the path has to be open
    // to others for reading and passing through. Otherwise the save would be unreadable, which is
    // a different case.
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const std::string dir = folder / "data";
    fs::create_directory(dir);
    const std::string path = dir + "/cookie.dat";
    const Bytes damaged = {'d', 'a', 'm', 'a', 'g', 'e', 'd'};
    ASSERT_TRUE(AtomicFile::Write(path, damaged));
    // Readable by others, so the damage can be recognised.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    TestRuntime rt;
    StandardServices::Options options;
    options.dataDir = dir;
    options.memoryStore = true;
    StandardServices::Install(rt, options);
    // A folder without write permission accepts no new or renamed entries, so the damaged file
    // cannot be set aside. This comes after Install, with the damaged file already in place.
    fs::permissions(
        dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    Log::Capture log;
    GameData* data = nullptr;
    {
        test::Unprivileged player;
        if (!player.Effective()) GTEST_SKIP() << "cannot give up root's rights here";
        data = rt.CreateGameObject("GameData")->AddComponent<GameData>();
    }
    // Gives the rights back, so the save below is held back by the earlier failure and not by the
    // folder's permissions.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_TRUE(log.Contains("could not be kept"));
    data->SaveScore();  // with every right back, this run still leaves it alone
    EXPECT_EQ(AtomicFile::Read(path), std::optional<Bytes>(damaged));
    // The damaged file is the sole copy of the player's data, so it stays under its own name with
    // nothing beside it.
    EXPECT_EQ(folder.Names("data"), std::vector<std::string>{"cookie.dat"});
    rt.DestroyImmediate(data->GetGameObject());
}

TEST_F(GameDataTest, LeftoversOfAnInterruptedSaveAreRemovedAtStart) {
    WriteFile({70, 0, "N", 1, ""});
    // Two forms of temporary name, both starting with the save's own name and ".tmp". The start-up
    // has to clear both and leave the real save in place.
    ASSERT_TRUE(AtomicFile::Write(path + ".tmp31337.4", "half"));
    ASSERT_TRUE(AtomicFile::Write(path + ".tmp-a1b2c3d4e5f6", "half"));
    Create();
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"cookie.dat"});
}

TEST_F(GameDataTest, ALaterCopyGoesAtTheEndOfTheFrameAndTheSharedOneSurvivesSceneLoads) {
    GameData* first = Create();
    // The scene brings its own GameData, so each load adds a second component beside the surviving
    // first one.
    rt.RegisterScene("Menu", [](Runtime& r) { r.CreateGameObject("GameData")->AddComponent<GameData>(); });
    for (int i = 0; i < 2; ++i) {
        rt.LoadScene("Menu");
        // The surplus component is removed at the end of a frame, so the count is right only after
        // a step.
        rt.StepFrames(1);
        EXPECT_EQ(GameData::Instance(), first);
        EXPECT_EQ(rt.FindObjectsOfType<GameData>().size(), 1u);
    }

    // Within its frame the copy still loads into its own fields.
    WriteFile({8, 2, "Y", 2, "0,"});
    GameData* copy = Create("Copy");
    // The new file was written after the first component had loaded, so 8 can only come from the
    // copy's own read.
    EXPECT_EQ(copy->bestScore, 8);
    EXPECT_EQ(GameData::Instance(), first);
    EXPECT_EQ(rt.Find("Copy"), copy->GetGameObject());
    rt.StepFrames(1);
    EXPECT_EQ(rt.Find("Copy"), nullptr);
    EXPECT_EQ(GameData::Instance(), first);
}

// StandardServices is not installed here, so the component finds no file system at all. It must
// log that and report a score of 0.
TEST(GameDataNoFilesTest, WithoutAFileSystemTheGameGoesOn) {
    TestRuntime rt;
    Log::Capture log;
    GameData* data = rt.CreateGameObject("GameData")->AddComponent<GameData>();
    EXPECT_EQ(data->LoadScore(), 0);
    EXPECT_FALSE(log.Errors().empty());
}

// Another game on the same folder saves between this game's read and its save: the best score
// never goes down, and the game it saved is cleared only by a game that played it.
TEST_F(GameDataTest, ASaveMergesWithWhatAnotherGameSavedMeanwhile) {
    struct Case {
        const char* what;
        SurvivalSave pending;  // this game's save; it had read the fresh installation's
        SurvivalSave expected;
    };
    const SurvivalSave theirs{900, 250, "N", 1, "0,1,-1,"};
    // The higher best score wins, so 300 against 900 gives 900 and 1200 stays. A pending save
    // without a board keeps the other game's 250 points and its board, because this game never
    // read them. A pending save with a board of its own replaces both.
    const Case cases[] = {
        {"this game ended lower", {300, 0, "N", 1, ""}, {900, 250, "N", 1, "0,1,-1,"}},
        {"this game ended higher", {1200, 0, "N", 1, ""}, {1200, 250, "N", 1, "0,1,-1,"}},
        {"this game was left to continue", {0, 80, "N", 1, "2,2,"}, {900, 80, "N", 1, "2,2,"}},
        {"this game is continued", {0, 40, "Y", 1, "1,"}, {900, 40, "Y", 1, "1,"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a file, the component below writes and reads a fresh save, which is the state
        // this game believes in.
        std::filesystem::remove(path);
        GameData* data = Create();
        // Written after the component has loaded, which places the other game's save between this
        // game's read and its own write.
        WriteFile(theirs);
        data->bestScoreIn = c.pending.bestScore;
        data->currentScoreIn = c.pending.currentScore;
        data->flagIn = c.pending.flag;
        data->openedLevelIn = c.pending.openedLevel;
        data->bubbleTypeIn = c.pending.bubbleType;
        data->SaveScore();
        EXPECT_EQ(SaveFileCodec::Decode(File()), std::optional(c.expected));
        rt.DestroyImmediate(data->GetGameObject());
    }

    // Alone, the save is this game's as it was given.
    GameData* data = Create();
    EXPECT_EQ(data->LoadScore(), 900);
    data->bestScoreIn = data->bestScore;
    data->currentScoreIn = 0;
    data->flagIn = "N";
    data->bubbleTypeIn.clear();
    data->SaveScore();
    // The level is 1 although openedLevelIn was not filled in here.
    EXPECT_EQ(SaveFileCodec::Decode(File()), std::optional(SurvivalSave{900, 0, "N", 1, ""}));
}

// A save kept elsewhere through a symbolic link stays there: the link is written through.
TEST_F(GameDataTest, ASaveThatIsALinkIsWrittenThroughIt) {
    std::filesystem::create_directory(folder / "elsewhere");
    const std::string real = folder / "elsewhere/cookie.dat";
    ASSERT_TRUE(AtomicFile::Write(real, SaveFileCodec::Encode(SurvivalSave{70, 0, "N", 1, ""})));
    // The target is relative, so it is resolved from the folder that holds the link.
    std::filesystem::create_symlink("elsewhere/cookie.dat", path);
    GameData* data = Create();
    EXPECT_EQ(data->LoadScore(), 70);
    data->bestScoreIn = 95;
    data->SaveScore();
    // Replacing the path itself with a new file would turn the link into a plain file and leave
    // the real save at 70.
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(SaveFileCodec::Decode(*AtomicFile::Read(real)).value_or(SurvivalSave{}).bestScore, 95);
    // No temporary file remains in the folder the link points into.
    EXPECT_EQ(folder.Names("elsewhere"), std::vector<std::string>{"cookie.dat"});
}

}  // namespace
}  // namespace zd

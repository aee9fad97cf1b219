#include "persistence/GameData.h"

#include <gtest/gtest.h>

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

namespace zd {
namespace {
using test::TestRuntime;
using Bytes = std::vector<uint8_t>;

constexpr std::string_view FRESH_DOCUMENT =
    R"({"best_score":0,"current_score":0,"flag":"N","opened_level":1,"bubble_type":""})";

Bytes FreshFile() {
    static constexpr uint8_t kHeader[] = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF,
                                          0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                          0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0x4F};
    Bytes b(sizeof kHeader + FRESH_DOCUMENT.size() + 1);
    std::copy(std::begin(kHeader), std::end(kHeader), b.begin());
    std::copy(FRESH_DOCUMENT.begin(), FRESH_DOCUMENT.end(), b.begin() + sizeof kHeader);
    b.back() = 0x0B;
    return b;
}

class GameDataTest : public ::testing::Test {
  protected:
    GameDataTest() {
        StandardServices::Options options;
        options.dataDir = folder.Path();
        options.memoryStore = true;
        StandardServices::Install(rt, options);
    }
    GameData* Create(const char* name = "GameData") {
        return rt.CreateGameObject(name)->AddComponent<GameData>();
    }
    Bytes File() const { return AtomicFile::Read(path).value_or(Bytes{}); }
    std::string Document() const {
        return SaveFileCodec::DecodeRecordStream(File()).value_or("<unreadable>");
    }
    void WriteFile(const SurvivalSave& save) const {
        ASSERT_TRUE(AtomicFile::Write(path, SaveFileCodec::Encode(save)));
    }

    test::ScratchFolder folder;
    const std::string path = folder / "cookie.dat";
    TestRuntime rt;
};

TEST_F(GameDataTest, FirstStartWritesTheFreshInstallationFile) {
    GameData* data = Create();
    EXPECT_EQ(GameData::Instance(), data);
    EXPECT_EQ(data->SavePath(), path);
    const Bytes file = File();
    EXPECT_EQ(file.size(), 103u);
    EXPECT_EQ(file, FreshFile());
    // Saving raised the pending level and left the loaded copy alone.
    EXPECT_EQ(data->openedLevelIn, 1);
    EXPECT_EQ(data->openedLevel, 0);
    EXPECT_EQ(data->LoadScore(), 0);
    EXPECT_EQ(data->openedLevel, 1);
    EXPECT_EQ(data->flag, "N");
}

TEST_F(GameDataTest, ExistingSaveIsLoadedNotRewrittenAtCreation) {
    WriteFile({70, 12, "Y", 3, "1,-1,"});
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
    for (int i = 0; i < 6; ++i) data->bubbleTypeIn += "3,-1,2,";
    data->bubbleTypeIn += "10,";
    const std::string document = data->PrepareGameData();
    ASSERT_EQ(document.size(), 128u);  // the shortest that needs a second length byte
    data->SaveScore();

    const Bytes file = File();
    ASSERT_EQ(file.size(), 22u + 2u + 128u + 1u);
    EXPECT_EQ(file[22], 0x80);
    EXPECT_EQ(file[23], 0x01);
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
    WriteFile({20, 0, "N", 4, ""});
    GameData* data = Create();
    for (size_t i = 0; i < steps.size(); ++i) {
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
    data->SaveScore();
    EXPECT_EQ(File(), first);
    EXPECT_NE(Document().find(R"("bubble_type":"caf\u00e9\t\"")"), std::string::npos) << Document();
}

TEST_F(GameDataTest, UnreadableSaveIsKeptAsideTreatedAsAbsentAndReplaced) {
    const Bytes validStream = SaveFileCodec::EncodeRecordStream("not json");
    const Bytes missingMember = SaveFileCodec::EncodeRecordStream(R"({"best_score":5,"current_score":1})");
    const Bytes bigNumber = SaveFileCodec::EncodeRecordStream(
        R"({"best_score":99999999999,"current_score":0,"flag":"N","opened_level":1,"bubble_type":""})");
    const Bytes fresh = FreshFile();
    const Bytes torn(fresh.begin(), fresh.begin() + 40);
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"garbage", {'h', 'e', 'l', 'l', 'o'}},
        {"torn", torn},
        {"not json", validStream},
        {"missing member", missingMember},
        {"number too big", bigNumber},
        {"empty", {}},
    };
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        std::filesystem::remove(path + ".bad");
        ASSERT_TRUE(AtomicFile::Write(path, content));
        Log::Capture log;
        GameData* data = Create();
        EXPECT_FALSE(log.Errors().empty());
        EXPECT_EQ(data->bestScore, 0);
        EXPECT_EQ(data->LoadScore(), 0);
        EXPECT_EQ(File(), FreshFile());  // the game went on and the save was rewritten
        if (content.empty()) {
            EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
        } else {
            EXPECT_EQ(AtomicFile::Read(path + ".bad"), std::optional<Bytes>(content));
            EXPECT_TRUE(log.Contains("cookie.dat.bad"));
        }
        rt.DestroyImmediate(data->GetGameObject());
    }
}

TEST_F(GameDataTest, SaveThatCannotBeWrittenIsLoggedAndTheGameGoesOn) {
    std::filesystem::create_directory(path);  // nothing can replace a folder
    Log::Capture log;
    GameData* data = Create();
    EXPECT_TRUE(log.Contains("could not be written"));
    data->currentScoreIn = 5;
    data->SaveScore();
    EXPECT_EQ(data->LoadScore(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(GameDataTest, ALaterCopyGoesAtTheEndOfTheFrameAndTheSharedOneSurvivesSceneLoads) {
    GameData* first = Create();
    rt.RegisterScene("Menu", [](Runtime& r) { r.CreateGameObject("GameData")->AddComponent<GameData>(); });
    for (int i = 0; i < 2; ++i) {
        rt.LoadScene("Menu");
        rt.StepFrames(1);
        EXPECT_EQ(GameData::Instance(), first);
        EXPECT_EQ(rt.FindObjectsOfType<GameData>().size(), 1u);
    }

    // Within its frame the copy still loads into its own fields.
    WriteFile({8, 2, "Y", 2, "0,"});
    GameData* copy = Create("Copy");
    EXPECT_EQ(copy->bestScore, 8);
    EXPECT_EQ(GameData::Instance(), first);
    EXPECT_EQ(rt.Find("Copy"), copy->GetGameObject());
    rt.StepFrames(1);
    EXPECT_EQ(rt.Find("Copy"), nullptr);
    EXPECT_EQ(GameData::Instance(), first);
}

TEST(GameDataNoFilesTest, WithoutAFileSystemTheGameGoesOn) {
    TestRuntime rt;
    Log::Capture log;
    GameData* data = rt.CreateGameObject("GameData")->AddComponent<GameData>();
    EXPECT_EQ(data->LoadScore(), 0);
    EXPECT_FALSE(log.Errors().empty());
}

}  // namespace
}  // namespace zd

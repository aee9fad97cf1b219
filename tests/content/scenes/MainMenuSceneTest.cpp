#include "content/scenes/MainMenuScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GameContent.h"
#include "content/data/GameSettings.h"
#include "levels/LevelLoader.h"
#include "persistence/GameData.h"
#include "persistence/Prefs.h"
#include "persistence/SaveFileCodec.h"
#include "platform/AtomicFile.h"
#include "platform/DrawList.h"
#include "platform/FileKeyValueStore.h"
#include "platform/StandardServices.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "platform/ui/Button.h"
#include "shell/AdsManager.h"
#include "shell/AppStoreManager.h"
#include "shell/AudioManager.h"
#include "shell/BubbleShooterSettingsManager.h"
#include "shell/LoadingManager.h"
#include "shell/LoadingOverlay.h"
#include "shell/PopupManager.h"
#include "shell/ShareManager.h"
#include "support/ScratchFolder.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
using test::TestRuntime;

// One start of the game process on the given data folder, in the main menu.
struct GameRun {
    explicit GameRun(const std::string& dataDir) {
        StandardServices::Options options;
        options.dataDir = dataDir;
        StandardServices::Install(rt, options);
        rt.SetService<IAudioDevice>(device);
        content::RegisterScenes(rt);
        Enter();
    }
    void Enter() {
        rt.LoadScene("MainMenu");
        rt.StepFrames(1);
    }
    TestRuntime rt;
    std::shared_ptr<RecordingAudioDevice> device = std::make_shared<RecordingAudioDevice>();
};

TEST(MainMenuSceneTest, PlayStartsTheLastUnlockedLevel) {
    test::ScratchFolder folder;
    GameRun run(folder.Path());
    Prefs::Instance()->SetLevelUnlockStatus(2, true);
    GameObject* play = run.rt.Find("TitleCanvas/PlayBtn");
    ASSERT_NE(play, nullptr);
    play->GetComponent<Button>()->Click();
    run.rt.StepFrames(1);
    EXPECT_EQ(run.rt.ActiveSceneName(), "LevelBased");
    EXPECT_EQ(LevelLoader::Instance()->levelToStart, 2);
}

TEST(MainMenuSceneTest, FirstStartCreatesTheManagersAndTheFreshSaveFile) {
    test::ScratchFolder folder;
    GameRun run(folder.Path());
    EXPECT_NE(LevelLoader::Instance(), nullptr);
    EXPECT_NE(PopupManager::Instance(), nullptr);
    EXPECT_NE(AudioManager::Instance(), nullptr);
    EXPECT_NE(Prefs::Instance(), nullptr);
    EXPECT_NE(LoadingManager::Instance(), nullptr);
    EXPECT_NE(ShareManager::Instance(), nullptr);
    EXPECT_NE(AppStoreManager::Instance(), nullptr);
    EXPECT_NE(AdsManager::Instance(), nullptr);
    ASSERT_NE(BubbleShooterSettingsManager::Instance(), nullptr);
    ASSERT_NE(GameData::Instance(), nullptr);

    const auto file = AtomicFile::Read(folder / "cookie.dat");
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->size(), 103u);
    EXPECT_EQ(*file,
              SaveFileCodec::EncodeRecordStream(
                  R"({"best_score":0,"current_score":0,"flag":"N","opened_level":1,"bubble_type":""})"));

    // The authored move counts reach the rules.
    EXPECT_EQ(BubbleShooterSettingsManager::Instance()->PuzzleSettings().ShiftBubblesAfter(), 5);
    EXPECT_EQ(BubbleShooterSettingsManager::Instance()->SurvivalSettings().AddBubblesAfter(), 5);
    EXPECT_GT(GameSettings()->shiftBubblesAfter, 0);
    EXPECT_GT(GameSettings()->addBubblesAfter, 0);
}

TEST(MainMenuSceneTest, ReturningToTheMenuKeepsEveryManagerAndTheSave) {
    test::ScratchFolder folder;
    GameRun run(folder.Path());
    AudioManager* audio = AudioManager::Instance();
    GameData* data = GameData::Instance();
    data->currentScoreIn = 40;
    data->SaveScore();
    const size_t objects = run.rt.ObjectCount();
    for (int i = 0; i < 3; ++i) run.Enter();
    EXPECT_EQ(AudioManager::Instance(), audio);
    EXPECT_EQ(GameData::Instance(), data);
    EXPECT_EQ(run.rt.ObjectCount(), objects);  // the scene's new save object went at frame end
    EXPECT_EQ(data->LoadScore(), 0);
    EXPECT_EQ(data->currentScore, 40);
}

TEST(MainMenuSceneTest, EachStartOfTheGameCountsOnceAndTheSwitchesAreKept) {
    test::ScratchFolder folder;
    for (int start = 1; start <= 3; ++start) {
        GameRun run(folder.Path());
        run.Enter();
        run.Enter();
        EXPECT_EQ(Prefs::Instance()->LaunchCounter(), start);
        EXPECT_EQ(run.device->ListenerVolume(), start == 1 ? 1.0f : 0.0f);
        if (start == 1) AudioManager::Instance()->ToggleSound();
    }
    FileKeyValueStore prefs(folder / StandardServices::kPreferencesFile);
    EXPECT_EQ(prefs.GetInt("LaunchCounter"), 3);
}

TEST(MainMenuSceneTest, TransitionOverlayCoversTheWindowOnlyWhileItRuns) {
    test::ScratchFolder folder;
    GameRun run(folder.Path());
    auto quads = [&] {
        DrawList list;
        run.rt.BuildDrawList(list);
        return list.Size();
    };
    const size_t menu = quads();  // the title screen
    LoadingManager* loading = LoadingManager::Instance();
    loading->StartCoroutine(loading->LoadingCoroutine());
    run.rt.StepFrames(30);
    EXPECT_EQ(loading->GetComponent<LoadingOverlay>()->alpha, 1.0f);
    EXPECT_EQ(quads(), menu + 1);
    run.rt.StepFrames(60);
    EXPECT_EQ(quads(), menu);
}

}  // namespace
}  // namespace zd

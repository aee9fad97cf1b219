/*
 * Checks how Prefs keeps sound, music, best score, level unlocks and the launch count as integers
 * under string keys. Tests of single rules use a memory store that they seed and inspect directly,
 * while the restart tests run one or more runtimes over a preferences file in a scratch folder.
 * The store has to be registered before the component is added, because adding it already counts
 * the launch. The last test leaves the store out to pin down the fallback.
 */
#include "persistence/Prefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/FileKeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/StandardServices.h"
#include "support/ScratchFolder.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
using test::TestRuntime;

class PrefsTest : public ::testing::Test {
  protected:
    // Members are initialised before this body runs, so `store` already points to an object
    // although it is declared after `rt`.
    PrefsTest() { rt.SetService<IKeyValueStore>(store); }
    Prefs* Create() { return rt.CreateGameObject("Prefs")->AddComponent<Prefs>(); }

    TestRuntime rt;
    std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
};

TEST_F(PrefsTest, FreshInstallationDefaultsAndTheKeysWritten) {
    Prefs* prefs = Create();
    EXPECT_TRUE(prefs->IsSoundOn());
    EXPECT_TRUE(prefs->IsMusicOn());
    EXPECT_EQ(prefs->BestScore(), 0);
    // No launch call precedes this: creating the component has already raised the missing counter
    // from 0 to 1.
    EXPECT_EQ(prefs->LaunchCounter(), 1);
    EXPECT_TRUE(prefs->IsLevelUnlocked(1));
    for (int level : {0, 2, 12, -1}) EXPECT_FALSE(prefs->IsLevelUnlocked(level)) << level;

    prefs->SetLevelUnlockStatus(2, true);
    prefs->SetLevelUnlockStatus(1, false);  // an explicit 0 beats level 1's default
    // Level numbers are not range-checked; -1 simply becomes part of the key, giving
    // "IsLevelUnlocked-1".
    prefs->SetLevelUnlockStatus(-1, true);
    prefs->SetIsSoundOn(false);
    prefs->SetIsMusicOn(true);
    prefs->SetBestScore(250);
    prefs->SetBestScore(40);  // stored as given, even when lower
    EXPECT_TRUE(prefs->IsLevelUnlocked(2));
    EXPECT_FALSE(prefs->IsLevelUnlocked(1));
    EXPECT_TRUE(prefs->IsLevelUnlocked(-1));
    EXPECT_FALSE(prefs->IsSoundOn());
    EXPECT_EQ(prefs->BestScore(), 40);
    // Comparing the whole map also catches extra keys: the reads above, such as the one for level
    // 12, must not leave entries behind.
    EXPECT_EQ(store->Values(), (std::map<std::string, int32_t>{{"BestScore", 40},
                                                               {"IsLevelUnlocked-1", 1},
                                                               {"IsLevelUnlocked1", 0},
                                                               {"IsLevelUnlocked2", 1},
                                                               {"LaunchCounter", 1},
                                                               {"MusicState", 1},
                                                               {"SoundState", 0}}));
}

TEST_F(PrefsTest, OnlyAStoredOneReadsAsTrue) {
    Prefs* prefs = Create();
    // Values are changed in the store behind the same object, so a getter that cached its first
    // answer would fail here.
    for (int32_t stored : {2, -1, 0, 1}) {
        store->SetInt("SoundState", stored);
        store->SetInt("MusicState", stored);
        store->SetInt("IsLevelUnlocked1", stored);
        store->SetInt("IsLevelUnlocked7", stored);
        const bool expected = stored == 1;
        EXPECT_EQ(prefs->IsSoundOn(), expected) << stored;
        EXPECT_EQ(prefs->IsMusicOn(), expected) << stored;
        EXPECT_EQ(prefs->IsLevelUnlocked(1), expected) << stored;
        EXPECT_EQ(prefs->IsLevelUnlocked(7), expected) << stored;
    }
    // A stored 2 reads as off, so switching on has to replace it with exactly 1.
    store->SetInt("SoundState", 2);
    prefs->SetIsSoundOn(true);
    EXPECT_EQ(store->GetInt("SoundState"), 1);
}

TEST_F(PrefsTest, OnlyTheFirstObjectOfARunCountsTheLaunch) {
    store->SetInt("LaunchCounter", 4);
    Prefs* first = Create();
    EXPECT_EQ(Prefs::Instance(), first);
    EXPECT_TRUE(first->GetGameObject()->IsPersistent());
    EXPECT_EQ(store->GetInt("LaunchCounter"), 5);

    rt.RegisterScene("Other", [](Runtime& r) { r.CreateGameObject("Late Prefs")->AddComponent<Prefs>(); });
    // Each pass loads the scene, which creates another copy, and steps a frame; the counter must
    // still stay at 5 instead of growing with each load.
    for (int i = 0; i < 3; ++i) {
        rt.LoadScene("Other");
        rt.StepFrames(1);
    }
    // The result is dropped because a duplicate destroys itself, so its pointer must not be used.
    Create();
    EXPECT_EQ(Prefs::Instance(), first);
    EXPECT_EQ(rt.Find("Late Prefs"), nullptr);  // each later copy destroyed itself at once
    EXPECT_EQ(rt.FindObjectsOfType<Prefs>().size(), 1u);
    EXPECT_EQ(store->GetInt("LaunchCounter"), 5);
}

TEST(PrefsRestartTest, ValuesAndTheLaunchCountSurviveRestartsOfTheGame) {
    test::ScratchFolder folder;
    StandardServices::Options options;
    options.dataDir = folder.Path();
    for (int run = 1; run <= 3; ++run) {
        // The runtime lives for one pass, so each run ends before the next one opens the file. Run
        // 1 sees the defaults, music on and level 3 locked; runs 2 and 3 see what was written
        // before.
        TestRuntime rt;
        StandardServices::Install(rt, options);
        Prefs* prefs = rt.CreateGameObject("Prefs")->AddComponent<Prefs>();
        EXPECT_EQ(prefs->LaunchCounter(), run);
        EXPECT_EQ(prefs->IsMusicOn(), run == 1) << run;
        EXPECT_EQ(prefs->IsLevelUnlocked(3), run > 1) << run;
        prefs->SetIsMusicOn(false);
        prefs->SetLevelUnlockStatus(3, true);
    }
    FileKeyValueStore onDisk(folder / StandardServices::kPreferencesFile);
    EXPECT_EQ(onDisk.GetInt("LaunchCounter"), 3);
    // The fallback of 1 differs from the expected 0, so a missing key cannot pass as a saved
    // "off".
    EXPECT_EQ(onDisk.GetInt("MusicState", 1), 0);
}

TEST(PrefsRestartTest, ALaunchCounterAtTheTopOfTheRangeStaysThere) {
    test::ScratchFolder folder;
    const std::string path = folder / StandardServices::kPreferencesFile;
    // 2147483647 is the largest int32_t, so counting one more launch would overflow; the counter
    // has to saturate.
    ASSERT_TRUE(AtomicFile::Write(path, R"({"LaunchCounter": 2147483647})"));
    StandardServices::Options options;
    options.dataDir = folder.Path();
    {
        // The inner scope ends the runtime before the file is read back below.
        TestRuntime rt;
        StandardServices::Install(rt, options);
        Prefs* prefs = rt.CreateGameObject("Prefs")->AddComponent<Prefs>();
        EXPECT_EQ(prefs->LaunchCounter(), 2147483647);
    }
    EXPECT_EQ(FileKeyValueStore(path).GetInt("LaunchCounter"), 2147483647);
}

TEST(PrefsNoStoreTest, WithoutAStoreTheRunGoesOnAndSaysSo) {
    TestRuntime rt;
    // Capturing starts before the component exists, so the single expected error covers creation,
    // the write and the reads together.
    Log::Capture log;
    Prefs* prefs = rt.CreateGameObject("Prefs")->AddComponent<Prefs>();
    prefs->SetIsSoundOn(false);
    EXPECT_FALSE(prefs->IsSoundOn());
    EXPECT_EQ(prefs->LaunchCounter(), 1);
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace zd

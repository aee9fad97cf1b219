#include "shell/MusicWarmup.h"

#include <gtest/gtest.h>

#include <thread>

#include "content/data/ManagerTemplates.h"
#include "persistence/Prefs.h"
#include "platform/AudioSource.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "shell/AudioManager.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {

void WaitUntilReady() {
    while (!MusicWarmup::Ready()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// The game track is made only once it is asked for, so the main menu never holds it; until
// it is ready the menu track plays on, then the game track takes over. (First in this file:
// the warmup lives once per process, and a track asked for earlier would already be made.)
TEST(MusicWarmupTest, GameTrackIsMadeOnlyOnceAskedFor) {
    // The tracks are made once per process: a game scene played by an earlier test in this
    // process has asked for the game track already (ctest runs each test on its own).
    if (MusicWarmup::GameTrackBegun()) GTEST_SKIP() << "the game track was asked for earlier in this process";
    test::TestRuntime rt;
    auto device = std::make_shared<RecordingAudioDevice>();
    rt.SetService<IAudioDevice>(device);
    rt.CreateGameObject("Prefs")->AddComponent<Prefs>();
    GameObject* obj = rt.Instantiate(ManagerTemplates::Get().audioManager);
    auto* audio = obj->GetComponent<AudioManager>();
    ASSERT_NE(audio, nullptr);
    audio->SetBGMusic(AudioManager::BGMusicType::MENU);
    WaitUntilReady();
    rt.StepFrames(2);
    ASSERT_FALSE(device->Played().empty());
    EXPECT_EQ(device->Played().back(), "MenuMusic");
    EXPECT_EQ(audio->bgMusicGame, nullptr) << "made before it was asked for";

    audio->SetBGMusic(AudioManager::BGMusicType::GAME);
    rt.StepFrames(1);
    EXPECT_EQ(device->Played().back(), "MenuMusic");
    EXPECT_TRUE(audio->musicSource->IsPlaying()) << "silence while the game track is made";
    WaitUntilReady();
    rt.StepFrames(2);
    ASSERT_NE(audio->bgMusicGame, nullptr);
    EXPECT_EQ(device->Played().back(), "GameMusic");
    EXPECT_TRUE(audio->musicSource->IsPlaying());
}

// The music asked for before it was synthesized starts as soon as it is ready.
TEST(MusicWarmupTest, TrackAskedForEarlyStartsWhenReady) {
    test::TestRuntime rt;
    auto device = std::make_shared<RecordingAudioDevice>();
    rt.SetService<IAudioDevice>(device);
    rt.CreateGameObject("Prefs")->AddComponent<Prefs>();
    GameObject* obj = rt.Instantiate(ManagerTemplates::Get().audioManager);
    auto* audio = obj->GetComponent<AudioManager>();
    ASSERT_NE(audio, nullptr);
    audio->SetBGMusic(AudioManager::BGMusicType::GAME);
    while (!MusicWarmup::Ready()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    rt.StepFrames(2);
    ASSERT_FALSE(device->Played().empty());
    EXPECT_EQ(device->Played().back(), "GameMusic");
    EXPECT_TRUE(audio->musicSource->IsPlaying());
}

}  // namespace
}  // namespace zd

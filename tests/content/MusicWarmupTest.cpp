/*
 * Asks a new audio manager for the game music while the track may still be synthesizing, waits in
 * real time until it is ready, then reads from a recording device what was played.
 */
#include "content/MusicWarmup.h"

#include <gtest/gtest.h>

#include <thread>

#include "content/ManagerTemplates.h"
#include "platform/AudioSource.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "shell/AudioManager.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {

// The music asked for before it was synthesized starts as soon as it is ready.
TEST(MusicWarmupTest, TrackAskedForEarlyStartsWhenReady) {
    test::TestRuntime rt;
    auto device = std::make_shared<RecordingAudioDevice>();
    rt.SetService<IAudioDevice>(device);
    GameObject* obj = rt.Instantiate(ManagerTemplates::Get().audioManager);
    auto* audio = obj->GetComponent<AudioManager>();
    ASSERT_NE(audio, nullptr);
    audio->SetBGMusic(AudioManager::BGMusicType::GAME);
    while (!MusicWarmup::Ready()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The wait runs no frames, so the manager needs these to notice the finished track and start
    // it.
    rt.StepFrames(2);
    ASSERT_FALSE(device->Played().empty());
    EXPECT_EQ(device->Played().back(), "GameMusic");
    EXPECT_TRUE(audio->musicSource->IsPlaying());
}

}  // namespace
}  // namespace zd

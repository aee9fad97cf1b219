/*
 * Checks the loading transition: a coroutine plays the in clip, waits one second of game time and
 * then plays the out clip. An event in each clip asks for the swoosh sound, which a recording
 * device notes by name. The test steps fixed frames of 0.02 s and stops the game clock midway to
 * show that the wait follows it.
 */
#include "shell/LoadingManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "persistence/Prefs.h"
#include "platform/Animation.h"
#include "platform/AudioSource.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "shell/AudioManager.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
using test::TestRuntime;

// The clip lasts 0.3 s, so it is over long before the one-second wait ends and no clip is current
// in between. Its event fires at 0.1 s.
AnimationClipPtr Clip(const char* name) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = 0.3f;
    clip->events.push_back({0.1f, "PlaySwooshSound"});
    return clip;
}

TEST(LoadingManagerTest, TransitionPlaysInWaitsOneGameSecondThenPlaysOut) {
    TestRuntime rt;
    auto device = std::make_shared<RecordingAudioDevice>();
    rt.SetService<IAudioDevice>(device);
    rt.CreateGameObject("Prefs")->AddComponent<Prefs>();
    rt.Instantiate(MakeTemplate("AudioManager", [](GameObject& root) {
        auto* audio = root.AddComponent<AudioManager>();
        audio->soundsSource = root.AddComponent<AudioSource>();
        auto swoosh = std::make_shared<AudioClip>();
        swoosh->name = "swoosh";
        swoosh->samples.assign(100, 0.0f);
        audio->swooshSound = swoosh;
    }));
    const AnimationClipPtr in = Clip("In");
    const AnimationClipPtr out = Clip("Out");
    GameObject* overlay = rt.Instantiate(MakeTemplate("LoadingManager", [&](GameObject& root) {
        auto* animation = root.AddComponent<Animation>();
        animation->AddClip(in);
        animation->AddClip(out);
        auto* loading = root.AddComponent<LoadingManager>();
        loading->loadingInClip = in;
        loading->loadingOutClip = out;
    }));
    LoadingManager* loading = LoadingManager::Instance();
    ASSERT_EQ(loading, overlay->GetComponent<LoadingManager>());
    EXPECT_TRUE(overlay->IsPersistent());
    auto* animation = overlay->GetComponent<Animation>();

    loading->StartCoroutine(loading->LoadingCoroutine());
    // No frame has been stepped yet: starting the coroutine runs it up to its first wait at once.
    EXPECT_EQ(animation->Current(), in);
    rt.StepFrames(30, 0.02f);                                         // 0.6 s
    EXPECT_EQ(device->Played(), std::vector<std::string>{"swoosh"});  // from the clip's event

    // Game time stands still: so does the transition.
    rt.time.timeScale = 0;
    // Two seconds of frames with the time scale at 0 add nothing to the wait, which stays at 0.6
    // s.
    rt.StepFrames(100, 0.02f);
    EXPECT_EQ(animation->Current(), nullptr);
    rt.time.timeScale = 1;
    rt.StepFrames(19, 0.02f);  // 0.98 s of game time
    EXPECT_EQ(animation->Current(), nullptr);
    // Two more frames bring the game time to 1.02 s, just past the one-second wait.
    rt.StepFrames(2, 0.02f);
    EXPECT_EQ(animation->Current(), out);
    // Another 0.2 s carries the out clip past its event at 0.1 s, hence the second swoosh.
    rt.StepFrames(10, 0.02f);
    EXPECT_EQ(device->Played(), (std::vector<std::string>{"swoosh", "swoosh"}));

    // It can run again at any time.
    loading->StartCoroutine(loading->LoadingCoroutine());
    EXPECT_EQ(animation->Current(), in);
}

}  // namespace
}  // namespace zd

// Runs on SDL's dummy audio driver (set by CTest), which plays in real time into nothing.
#include "platform/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Log.h"

namespace zd {
namespace {

AudioClipPtr Tone(const char* name, float seconds, int rate = 22050, int channels = 1) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = rate;
    clip->channels = channels;
    clip->samples.assign(
        static_cast<size_t>(seconds * static_cast<float>(rate)) * static_cast<size_t>(channels),
        AudioClip::ToPcm(0.25f));
    return clip;
}

// Waits (up to a generous limit) for a voice to finish on its own.
bool EndsWithin(const SdlAudioDevice& device, int voice, std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (device.IsPlaying(voice)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class SdlAudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!device.IsOpen()) GTEST_SKIP() << "no audio driver";
    }
    SdlAudioDevice device;
};

TEST_F(SdlAudioDeviceTest, VoicesOverlapAndEndOrLoop) {
    auto shortClip = Tone("blip", 0.02f);
    int a = device.Play(shortClip, {});
    int b = device.Play(shortClip, {});  // a one-shot over the first
    auto loopClip = Tone("music", 0.02f, 44100, 2);
    IAudioDevice::VoiceSettings looping;
    looping.loop = true;
    int music = device.Play(loopClip, looping);
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(device.IsPlaying(a));
    EXPECT_TRUE(device.IsPlaying(b));
    EXPECT_TRUE(EndsWithin(device, a, std::chrono::seconds(3)));
    EXPECT_TRUE(EndsWithin(device, b, std::chrono::seconds(3)));
    EXPECT_TRUE(device.IsPlaying(music)) << "a looping voice plays until stopped";
    device.Stop(music);
    EXPECT_FALSE(device.IsPlaying(music));
    device.Stop(music);  // twice is harmless
    EXPECT_FALSE(device.IsPlaying(12345));
}

TEST_F(SdlAudioDeviceTest, PausingTheListenerHoldsOnlyVoicesThatHeedIt) {
    IAudioDevice::VoiceSettings loop;
    loop.loop = true;
    IAudioDevice::VoiceSettings interfaceSound = loop;
    interfaceSound.ignoreListenerPause = true;
    int game = device.Play(Tone("game", 0.1f), loop);
    int menu = device.Play(Tone("menu", 0.1f), interfaceSound);

    device.SetListenerPaused(true);
    EXPECT_TRUE(device.ListenerPaused());
    EXPECT_TRUE(device.IsPaused(game));
    EXPECT_FALSE(device.IsPaused(menu));
    EXPECT_TRUE(device.IsPlaying(game)) << "a paused voice still counts as playing";
    int started = device.Play(Tone("while paused", 0.1f), loop);
    EXPECT_TRUE(device.IsPaused(started)) << "a voice started under a paused listener waits too";

    device.Pause(menu);
    EXPECT_TRUE(device.IsPaused(menu));
    device.SetListenerPaused(false);
    EXPECT_FALSE(device.IsPaused(game));
    EXPECT_FALSE(device.IsPaused(started));
    EXPECT_TRUE(device.IsPaused(menu)) << "its own pause outlasts the listener's";
    device.Resume(menu);
    EXPECT_FALSE(device.IsPaused(menu));

    device.SetSuspended(true);
    EXPECT_TRUE(device.IsPaused(menu)) << "the background holds everything";
    device.SetSuspended(false);
    EXPECT_FALSE(device.IsPaused(menu));
}

TEST_F(SdlAudioDeviceTest, ClipsThatCannotPlayAreRefusedWithAReason) {
    Log::Capture log;
    auto broken = std::make_shared<AudioClip>();
    broken->name = "broken";
    broken->channels = 0;
    broken->samples = {3000, 6000};
    EXPECT_EQ(device.Play(broken, {}), 0);
    EXPECT_EQ(device.Play(std::make_shared<AudioClip>(), {}), 0) << "an empty clip";
    EXPECT_EQ(device.Play(nullptr, {}), 0);
    EXPECT_TRUE(log.Contains("broken"));

    // Every voice busy: refused, logged, and the voices already playing are left alone.
    IAudioDevice::VoiceSettings loop;
    loop.loop = true;
    auto clip = Tone("busy", 0.05f);
    for (int i = 0; i < SdlAudioDevice::kChannels; ++i) EXPECT_GT(device.Play(clip, loop), 0);
    EXPECT_EQ(device.Play(clip, loop), 0);
    EXPECT_TRUE(log.Contains("busy"));
}

// The game's own clips (44.1 kHz stereo) are played from their own samples; others from a
// converted copy. Either way the clip outlives the game's hold on it while a voice plays it
// (the mixer reads it on its own thread: the sanitizer would see a freed clip being read).
TEST_F(SdlAudioDeviceTest, AClipIsKeptWhilePlayingAndLetGoAfter) {
    struct Case {
        int rate, channels;
        bool copied;
    };
    for (const Case& c : {Case{44100, 2, false}, Case{22050, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
        auto clip = Tone("short", 0.05f, c.rate, c.channels);
        int v = device.Play(clip, {});
        ASSERT_GT(v, 0);
        EXPECT_EQ(device.Play(clip, {}) > 0, true);
        EXPECT_EQ(device.HeldClips(), 1u) << "held once for both voices";
        EXPECT_EQ(device.CopiedBytes() > 0, c.copied);
        clip.reset();  // the game lets go while the voices still play
        EXPECT_TRUE(EndsWithin(device, v, std::chrono::seconds(3)));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        int next =
            device.Play(Tone("next", 0.01f, c.rate, c.channels), {});  // playing tidies up what has ended
        EXPECT_EQ(device.HeldClips(), 1u) << "only the new clip is held";
        EXPECT_TRUE(EndsWithin(device, next, std::chrono::seconds(3)));
    }
}

// The device is held still while nothing can be heard, and runs again when a voice can be.
TEST_F(SdlAudioDeviceTest, TheDeviceRestsWhileNothingIsHeard) {
    device.PauseWhenSilent();
    EXPECT_TRUE(device.DevicePaused());
    IAudioDevice::VoiceSettings looping;
    looping.loop = true;
    int music = device.Play(Tone("music", 0.05f, 44100, 2), looping);
    EXPECT_FALSE(device.DevicePaused()) << "a new voice is heard at once";
    device.PauseWhenSilent();
    EXPECT_FALSE(device.DevicePaused());

    device.SetVolume(music, 0);  // music switched off by its volume
    device.PauseWhenSilent();
    EXPECT_TRUE(device.DevicePaused());
    device.SetVolume(music, 1);
    device.PauseWhenSilent();
    EXPECT_FALSE(device.DevicePaused());

    device.SetListenerPaused(true);
    device.PauseWhenSilent();
    EXPECT_TRUE(device.DevicePaused());
    device.SetListenerPaused(false);
    device.Stop(music);
    device.PauseWhenSilent();
    EXPECT_TRUE(device.DevicePaused());
}

// Sound switched off is the listener at volume 0 while the music (which ignores it) may be off
// too: the device then rests, and sounds that play once must not pile up on it.
TEST_F(SdlAudioDeviceTest, WithSoundOffNoVoiceIsHeldByTheSoundsThatPlayOnce) {
    Log::Capture log;
    auto swoosh = Tone("Swoosh", 1.0f, 44100, 2);
    IAudioDevice::VoiceSettings music;
    music.loop = true;
    music.ignoreListenerVolume = true;
    music.volume = 0;  // music switched off too: nothing at all is heard
    const int track = device.Play(Tone("music", 0.5f, 44100, 2), music);
    ASSERT_GT(track, 0);

    // A swoosh heard, then silenced as the sound is switched off: it ends with the device's rest.
    const int heard = device.Play(swoosh, {});
    ASSERT_GT(heard, 0);
    device.SetListenerVolume(0);
    device.PauseWhenSilent();
    EXPECT_TRUE(device.DevicePaused());
    EXPECT_FALSE(device.IsPlaying(heard));
    // Every later one-shot (two swooshes for each popup) takes no voice at all.
    for (int i = 0; i < 3 * SdlAudioDevice::kChannels; ++i) {
        EXPECT_EQ(device.Play(swoosh, {}), 0);
        device.PauseWhenSilent();
    }
    EXPECT_EQ(device.VoicesInUse(), 1) << "only the muted music, where it was";
    EXPECT_TRUE(device.IsPlaying(track));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    // Sound on again: one-shots play.
    device.SetListenerVolume(1);
    EXPECT_GT(device.Play(swoosh, {}), 0);
    EXPECT_FALSE(device.DevicePaused());
}

// A one-shot held by a pause is not ended by the rest: it plays on from where it was.
TEST_F(SdlAudioDeviceTest, AOneShotHeldByAPauseWaitsForItsResume) {
    const int voice = device.Play(Tone("held", 1.0f, 44100, 2), {});
    ASSERT_GT(voice, 0);
    device.Pause(voice);
    device.PauseWhenSilent();
    EXPECT_TRUE(device.DevicePaused());
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Resume(voice);
    device.PauseWhenSilent();
    EXPECT_FALSE(device.DevicePaused());
    EXPECT_TRUE(device.IsPlaying(voice));
}

}  // namespace
}  // namespace zd

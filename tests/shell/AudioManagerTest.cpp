/*
 * Plays the audio manager against a recording device and checks the voices it starts, with their
 * clip, volume, loop and listener settings. Two switches are at work and must stay independent:
 * the sound switch turns the listener's volume to 0 or 1, while music ignores the listener and is
 * muted through its own source. Both are kept in the key-value store and read back when a scene
 * starts. Each test builds a run, calls the manager, then looks up the newest voice by clip name.
 */
#include "shell/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "persistence/Prefs.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
using test::TestRuntime;
using Voice = RecordingAudioDevice::Voice;
using MusicType = AudioManager::BGMusicType;

// Half a second of silence at a low rate: long enough to overlap, short enough to end.
AudioClipPtr Clip(const char* name) {
    auto clip = std::make_shared<AudioClip>();
    // The name is how Last and Playing recognise a voice, so each clip in the template needs its
    // own.
    clip->name = name;
    // 50 samples at 100 a second last 0.5 seconds.
    clip->sampleRate = 100;
    clip->samples.assign(50, 0.0f);
    return clip;
}

TemplatePtr AudioManagerTemplate() {
    return MakeTemplate("AudioManager", [](GameObject& root) {
        auto* a = root.AddComponent<AudioManager>();
        // Both sources sit on the root itself, so any child that turns up later under the manager
        // is the player of a one-shot sound.
        a->musicSource = root.AddComponent<AudioSource>();
        a->soundsSource = root.AddComponent<AudioSource>();
        a->bgMusicMenu = Clip("menu");
        a->bgMusicGame = Clip("game");
        a->btnSound = Clip("button");
        a->swooshSound = Clip("swoosh");
        a->gameWinSound = Clip("win");
        a->gameOverSound = Clip("over");
        a->errorSound = Clip("error");
        // The two volumes differ from each other and from 1, so a test can tell which one was
        // applied.
        a->menuMusicVolume = 0.8f;
        a->gameMusicVolume = 0.5f;
    });
}

// A run of the game with a recording audio device; the manager's scene has started.
struct AudioRun {
    // `storedSound`/`storedMusic`: the switches a previous run left in the store.
    explicit AudioRun(std::optional<int> storedSound = {}, std::optional<int> storedMusic = {}) {
        // The services and the stored switches have to be in place before the manager and Prefs
        // are created, as those read them when the scene starts.
        rt.SetService<IAudioDevice>(device);
        rt.SetService<IKeyValueStore>(store);
        if (storedSound) store->SetInt("SoundState", *storedSound);
        if (storedMusic) store->SetInt("MusicState", *storedMusic);
        // The camera is off the origin so that a sound placed at the camera can be told from one
        // left at zero.
        rt.CreateGameObject("Main Camera")->AddComponent<Camera>()->GetTransform().localPosition = {1, 2,
                                                                                                    -10};
        audio = rt.Instantiate(AudioManagerTemplate())->GetComponent<AudioManager>();
        prefs = rt.CreateGameObject("Prefs")->AddComponent<Prefs>();
        // One frame lets the new components start, which is when the stored switches are applied.
        rt.StepFrames(1);
    }

    // The id of the newest voice that played `clip` (0: none). Voices are looked up again on
    // every use, since the device's list grows.
    int Last(const std::string& clip) const {
        int found = 0;
        // Ids run from 1 without gaps, so the first null ends the list. The last match wins, and
        // that is the newest voice.
        for (int id = 1; const Voice* v = device->FindVoice(id); ++id)
            if (v->clip->name == clip) found = id;
        return found;
    }
    // The id must come from a voice that exists. Last returns 0 for a clip that was never played,
    // and that must not be passed in here.
    const Voice& V(int id) const { return *device->FindVoice(id); }
    int Playing(const std::string& clip) const {
        int n = 0;
        // Counts the voices still sounding, unlike Last, which also finds stopped and finished
        // ones.
        for (int id = 1; const Voice* v = device->FindVoice(id); ++id)
            if (v->clip->name == clip && device->IsPlaying(id)) ++n;
        return n;
    }

    TestRuntime rt;
    // The device and the store are created by their initialisers, before the constructor body
    // registers them with the runtime.
    std::shared_ptr<RecordingAudioDevice> device = std::make_shared<RecordingAudioDevice>();
    std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
    AudioManager* audio = nullptr;
    Prefs* prefs = nullptr;
};

// With nothing stored, both switches start out on. The test then follows one track through mute, a
// restart while muted, and unmute.
TEST(AudioManagerTest, FreshInstallationMusicOnItsOwnSourceThenToggledOff) {
    AudioRun run;
    AudioManager* audio = run.audio;
    EXPECT_EQ(AudioManager::Instance(), audio);
    EXPECT_TRUE(run.prefs->IsMusicOn());
    EXPECT_TRUE(run.prefs->IsSoundOn());
    EXPECT_EQ(run.device->ListenerVolume(), 1.0f);

    audio->SetBGMusic(MusicType::MENU);
    const int menu = run.Last("menu");
    ASSERT_NE(menu, 0);
    EXPECT_TRUE(run.V(menu).settings.loop);
    // These two settings keep the music apart from the sound switch: it goes on when the listener
    // is silenced or paused.
    EXPECT_TRUE(run.V(menu).settings.ignoreListenerVolume);
    EXPECT_TRUE(run.V(menu).settings.ignoreListenerPause);
    EXPECT_FLOAT_EQ(run.V(menu).settings.volume, 0.8f);

    audio->ToggleMusic();
    EXPECT_FALSE(run.prefs->IsMusicOn());
    EXPECT_EQ(run.store->GetInt("MusicState"), 0);
    EXPECT_EQ(run.V(menu).settings.volume, 0.0f);  // muted, but still at its place in the track
    EXPECT_FALSE(run.V(menu).stopped);

    run.rt.StepFrames(3);
    audio->SetBGMusic(MusicType::MENU);
    EXPECT_TRUE(run.V(menu).stopped);
    const int restarted = run.Last("menu");
    EXPECT_NE(restarted, menu);
    // A new request must respect the switch. The voice starts at 0, and only the toggle below
    // brings it to the menu volume of 0.8.
    EXPECT_EQ(run.V(restarted).settings.volume, 0.0f);  // restarted muted
    EXPECT_FALSE(run.prefs->IsMusicOn());

    audio->ToggleMusic();
    EXPECT_FLOAT_EQ(run.V(restarted).settings.volume, 0.8f);
    EXPECT_EQ(run.store->GetInt("MusicState"), 1);
}

TEST(AudioManagerTest, SoundSwitchSilencesEverythingButTheMusic) {
    AudioRun run;
    run.audio->SetBGMusic(MusicType::GAME);
    run.audio->ToggleSound();
    EXPECT_EQ(run.device->ListenerVolume(), 0.0f);
    EXPECT_EQ(run.store->GetInt("SoundState"), 0);
    EXPECT_FALSE(run.prefs->IsSoundOn());
    EXPECT_TRUE(run.V(run.Last("game")).settings.ignoreListenerVolume);  // still heard
    EXPECT_FLOAT_EQ(run.V(run.Last("game")).settings.volume, 0.5f);

    run.audio->PlayBtnSound();
    run.audio->PlayGameWinSound();
    // Effects are still played with sound off; they are inaudible only because they follow the
    // listener, whose volume is 0. Setting the flag to true here would make them ignore the
    // switch.
    EXPECT_FALSE(run.V(run.Last("button")).settings.ignoreListenerVolume);
    EXPECT_FALSE(run.V(run.Last("win")).settings.ignoreListenerVolume);

    run.audio->ToggleSound();
    EXPECT_EQ(run.device->ListenerVolume(), 1.0f);
    EXPECT_TRUE(run.prefs->IsSoundOn());
}

TEST(AudioManagerTest, SceneStartAppliesTheStoredSwitches) {
    struct Case {
        int sound, music;
        float listener;
        bool musicHeard;
    };
    // Only a stored 1 means on. In the last case a sound value of 2 and a music value of -1 both
    // count as off, and the 2 is written back as 0.
    for (const Case& c : {Case{0, 0, 0.0f, false}, Case{1, 0, 1.0f, false}, Case{0, 1, 0.0f, true},
                          Case{2, -1, 0.0f, false}}) {
        SCOPED_TRACE(std::to_string(c.sound) + "/" + std::to_string(c.music));
        AudioRun run(c.sound, c.music);
        EXPECT_EQ(run.device->ListenerVolume(), c.listener);
        // The switches are written back as read: a stray value becomes a clean 0.
        EXPECT_EQ(run.store->GetInt("SoundState"), c.listener > 0 ? 1 : 0);
        run.audio->SetBGMusic(MusicType::GAME);
        // The track is started in every case, so it is the voice's volume that shows whether the
        // music switch was applied.
        EXPECT_EQ(run.V(run.Last("game")).settings.volume > 0, c.musicHeard);
    }
}

TEST(AudioManagerTest, EveryRequestForMusicRestartsTheTrack) {
    AudioRun run;
    // The main menu and the settings panel both ask in the same frame: one track, from its start.
    run.audio->SetBGMusic(MusicType::MENU);
    run.audio->SetBGMusic(MusicType::MENU);
    // Both requests reached the device, so the second really restarted the track, and the count
    // below shows that the first voice was stopped.
    EXPECT_EQ(run.device->Played(), (std::vector<std::string>{"menu", "menu"}));
    EXPECT_EQ(run.Playing("menu"), 1);

    run.audio->SetBGMusic(MusicType::GAME);
    run.rt.StepFrames(30);
    const int game = run.Last("game");
    run.audio->SetBGMusic(MusicType::GAME);  // a retry of the level
    EXPECT_TRUE(run.V(game).stopped);
    // The sum covers both tracks, so it would also catch menu music left running under the game
    // music.
    EXPECT_EQ(run.Playing("menu") + run.Playing("game"), 1);
    EXPECT_FLOAT_EQ(run.V(run.Last("game")).settings.volume, 0.5f);

    // An unknown type keeps the track and volume and still restarts.
    run.audio->SetBGMusic(static_cast<MusicType>(7));
    // 7 matches no music type, so the clip chosen last, the game track, is played again from its
    // start.
    EXPECT_EQ(run.device->Played().back(), "game");
    EXPECT_EQ(run.Playing("game"), 1);
}

TEST(AudioManagerTest, PauseResumeStopAndUnstoredMute) {
    AudioRun run;
    run.audio->SetBGMusic(MusicType::MENU);
    const int menu = run.Last("menu");
    run.audio->PauseBGMusic();
    // A paused voice is kept rather than stopped, so resuming carries on with the same id.
    EXPECT_TRUE(run.V(menu).paused);
    run.audio->ResumeBGMusic();
    EXPECT_FALSE(run.V(menu).paused);
    run.audio->MuteBGMusic();
    EXPECT_EQ(run.V(menu).settings.volume, 0.0f);
    // Muting this way is temporary: the volume goes to 0 but the player's switch stays on, unlike
    // ToggleMusic, which stores the change.
    EXPECT_TRUE(run.prefs->IsMusicOn());
    run.audio->UnmuteBGMusic();
    run.audio->SetBGMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(run.V(menu).settings.volume, 0.25f);
    run.audio->StopBGMusic();
    EXPECT_TRUE(run.V(menu).stopped);
    EXPECT_EQ(run.Playing("menu"), 0);
}

// Button and error sounds share one source, so a new one cuts off the old. Swoosh, win and game
// over sounds each get a player of their own and may overlap.
TEST(AudioManagerTest, InterfaceSoundsRestartOnOneSourceWhileOneShotsOverlap) {
    AudioRun run;
    run.audio->PlayBtnSound();
    const int first = run.Last("button");
    run.rt.StepFrames(2);
    run.audio->PlayBtnSound();
    EXPECT_TRUE(run.V(first).stopped);
    EXPECT_EQ(run.Playing("button"), 1);
    run.audio->PlayErrorSound();  // replaces the button sound
    EXPECT_EQ(run.Playing("button"), 0);
    EXPECT_EQ(run.Playing("error"), 1);

    run.audio->PlaySwooshSound();
    run.rt.StepFrames(2);
    run.audio->PlaySwooshSound();
    run.audio->PlayGameWinSound();
    run.audio->PlayGameOverSound();
    // The second swoosh starts two frames after the first, well within its half second, so both
    // are still sounding.
    EXPECT_EQ(run.Playing("swoosh"), 2);
    EXPECT_EQ(run.Playing("win"), 1);
    EXPECT_EQ(run.Playing("over"), 1);
    EXPECT_EQ(run.V(run.Last("win")).settings.volume, 1.0f);
    GameObject* manager = run.audio->GetGameObject();
    // Two swooshes, one win and one game over make four child players. The button and error sounds
    // add none, since they play on the root's source.
    ASSERT_EQ(manager->ChildCount(), 4u);
    EXPECT_EQ(manager->GetChild(0)->transform.Position().x, 1.0f);  // at the camera
    EXPECT_EQ(manager->GetChild(0)->transform.Position().y, 2.0f);

    // A scene change does not cut them; once ended their players are gone.
    run.rt.RegisterScene("Next", [](Runtime&) {});
    run.rt.LoadScene("Next");
    run.rt.StepFrames(1);
    EXPECT_EQ(run.Playing("swoosh"), 2);
    // Long enough for the half-second clips to run out. The players must then remove themselves,
    // or children would pile up under the manager.
    run.rt.StepFrames(40);
    EXPECT_EQ(run.Playing("swoosh") + run.Playing("win") + run.Playing("over"), 0);
    EXPECT_EQ(manager->ChildCount(), 0u);
}

// A clip that is not set is skipped without a voice. The child count also shows that no empty
// player is created for a missing one-shot.
TEST(AudioManagerTest, MissingClipsPlayNothing) {
    AudioRun run;
    run.audio->btnSound = nullptr;
    run.audio->gameWinSound = nullptr;
    run.audio->bgMusicMenu = nullptr;
    run.audio->PlayBtnSound();
    run.audio->PlayGameWinSound();
    run.audio->SetBGMusic(MusicType::MENU);
    EXPECT_TRUE(run.device->Played().empty());
    EXPECT_EQ(run.audio->GetGameObject()->ChildCount(), 0u);
}

TEST(AudioManagerTest, ALaterCopyDestroysItselfAndTheFirstKeepsPlaying) {
    AudioRun run;
    run.audio->SetBGMusic(MusicType::MENU);
    GameObject* copy = run.rt.Instantiate(AudioManagerTemplate());
    // The copy is gone as soon as Instantiate returns, before any frame, so it never gets to take
    // over the instance or start a second track.
    EXPECT_TRUE(copy->IsDestroyed());
    EXPECT_EQ(AudioManager::Instance(), run.audio);
    EXPECT_TRUE(run.audio->GetGameObject()->IsPersistent());
    run.rt.StepFrames(1);
    // The frame gives a leftover copy the chance to disturb the music; the one menu voice must
    // still be playing after it.
    EXPECT_EQ(run.Playing("menu"), 1);
}

}  // namespace
}  // namespace zd

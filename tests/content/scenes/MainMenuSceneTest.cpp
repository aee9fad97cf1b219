/*
 * Drives the real main menu headless, with scripted taps on a throwaway data folder, and checks
 * what the player sees, hears and finds saved. Each GameRun stands for one start of the process:
 * it installs the services on the folder, loads the menu and goes away at the end of its scope.
 * Tests then read the result from the singletons, the scene tree, the draw list, the recording
 * audio device or the files in the folder. A second GameRun on the same folder acts as a restart,
 * so the folder must outlive the runs whose saved state is compared.
 */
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
#include "platform/AudioSource.h"
#include "platform/DrawList.h"
#include "platform/FileKeyValueStore.h"
#include "platform/Log.h"
#include "platform/StandardServices.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "screens/AimGuideSwitch.h"
#include "screens/ModeSelectionUI.h"
#include "screens/SettingsUI.h"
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
using Music = AudioManager::BGMusicType;

// One start of the game process on the given data folder, in the main menu, with scripted
// fingers.
struct GameRun {
    // The recording device is set after the standard services, so that nothing Install sets for
    // audio can take its place. Scenes must be registered before Enter, which asks for the menu by
    // name.
    explicit GameRun(const std::string& dataDir) {
        StandardServices::Options options;
        options.dataDir = dataDir;
        StandardServices::Install(rt, options);
        rt.SetService<IAudioDevice>(device);
        rt.SetBackend(&input);
        content::RegisterScenes(rt);
        Enter();
    }
    // Members are destroyed in reverse order, so `input` goes before `rt`. Taking the backend out
    // first keeps the runtime from holding a pointer to a dead object while it shuts down.
    ~GameRun() { rt.SetBackend(nullptr); }
    // Also called again by tests that want the menu loaded afresh within the same process; the
    // single frame lets the new scene start before anything is read from it.
    void Enter() {
        rt.LoadScene("MainMenu");
        rt.StepFrames(1);
    }
    // A finger tap on the centre of the scene object at `path`, then time for the clips.
    void Tap(const char* path, int framesAfter = 40) {
        // A failed ASSERT returns from Tap alone, not from the calling test, which carries on with
        // its own checks.
        GameObject* o = rt.Find(path);
        ASSERT_NE(o, nullptr) << path;
        const Rect r = RectTransform::Of(o)->WindowRect();
        // The window rectangle counts y from the opposite edge to the finger, so the centre is
        // flipped. On a screen 1024 high, a button with y 100 and height 50 has its centre at 125
        // and is tapped at 1024 - 125 = 899.
        input.Tap({r.x + r.width / 2, static_cast<float>(rt.screenHeight) - (r.y + r.height / 2)});
        // Two frames are for the tap itself, the rest for the panel animation: 42 in all by
        // default. Callers pass 1 or 2 when the effect has to show almost at once.
        rt.StepFrames(2 + framesAfter);
    }
    // Looks at the panel's "UI" child, not at the panel object itself. A path the scene does not
    // have counts as not shown, which also covers the case where the menu has been left.
    bool Shown(const char* panel) const {
        GameObject* ui = rt.Find(std::string(panel) + "/UI");
        return ui && ui->ActiveInHierarchy();
    }
    TestRuntime rt;
    HeadlessBackend input;
    std::shared_ptr<RecordingAudioDevice> device = std::make_shared<RecordingAudioDevice>();
};

// The menu's background keeps its lights round on a screen of any shape: what is drawn of the
// picture has the proportions of the screen it covers.
TEST(MainMenuSceneTest, TheBackgroundIsNotStretchedOnALandscapeScreen) {
    test::ScratchFolder folder;
    GameRun run(folder.Path());
    for (auto [w, h] : {std::pair{576, 1024}, std::pair{1200, 900}, std::pair{1024, 576}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        run.rt.screenWidth = w;
        run.rt.screenHeight = h;
        // The menu is entered again after the size is set, so each shape is judged on a scene
        // loaded at that size.
        run.Enter();
        const auto* backdrop = run.rt.Find("MainMenu/Backdrop")->GetComponent<UiImage>();
        ASSERT_NE(backdrop, nullptr);
        DrawList list;
        run.rt.BuildDrawList(list);
        bool drawn = false;
        for (const DrawCommand& c : list) {
            // The background is recognised by its texture, since the list also holds the quads of
            // everything else in the menu.
            if (c.kind != DrawCommand::Kind::QUAD || c.quad.texture != backdrop->sprite->texture) continue;
            drawn = true;
            // Corners 0 and 2 lie diagonally opposite, so their differences are the drawn width
            // and height.
            const float across = c.quad.corners[2].x - c.quad.corners[0].x;
            const float down = c.quad.corners[2].y - c.quad.corners[0].y;
            EXPECT_NEAR(across, static_cast<float>(w), 1.0f) << "it covers the screen";
            EXPECT_NEAR(down, static_cast<float>(h), 1.0f);
            // The part of the picture that is sampled must have the shape of the area it fills. At
            // 1200 x 900 that shape is 1.33; sampling a square part there would give 1 and fail,
            // as the lights would come out as ovals.
            EXPECT_NEAR(c.quad.source.width / c.quad.source.height, across / down, 0.02f);
        }
        // Without this the test would pass when no quad matched, because the checks above would
        // not run.
        EXPECT_TRUE(drawn);
    }
}

TEST(MainMenuSceneTest, FirstStartCreatesTheManagersAndTheFreshSaveFileAndPlaysTheMenuMusic) {
    test::ScratchFolder folder;
    GameRun run(folder.Path());
    EXPECT_NE(LevelLoader::Instance(), nullptr);
    EXPECT_NE(PopupManager::Instance(), nullptr);
    // Managers used further down are asserted, so a missing one ends the test here and is not
    // dereferenced later.
    ASSERT_NE(AudioManager::Instance(), nullptr);
    EXPECT_NE(Prefs::Instance(), nullptr);
    EXPECT_NE(LoadingManager::Instance(), nullptr);
    EXPECT_NE(ShareManager::Instance(), nullptr);
    EXPECT_NE(AppStoreManager::Instance(), nullptr);
    EXPECT_NE(AdsManager::Instance(), nullptr);
    ASSERT_NE(BubbleShooterSettingsManager::Instance(), nullptr);
    ASSERT_NE(GameData::Instance(), nullptr);

    const auto file = AtomicFile::Read(folder / "cookie.dat");
    ASSERT_TRUE(file.has_value());
    // The JSON text below is 79 bytes, so its encoded form is 24 bytes longer. The plain number
    // guards the length on its own, since the next check goes through the same encoder and would
    // follow a change in it.
    EXPECT_EQ(file->size(), 103u);
    EXPECT_EQ(*file,
              SaveFileCodec::EncodeRecordStream(
                  R"({"best_score":0,"current_score":0,"flag":"N","opened_level":1,"bubble_type":""})"));

    // The authored move counts reach the rules.
    EXPECT_EQ(BubbleShooterSettingsManager::Instance()->PuzzleSettings().ShiftBubblesAfter(), 5);
    EXPECT_EQ(BubbleShooterSettingsManager::Instance()->SurvivalSettings().AddBubblesAfter(), 5);
    EXPECT_GT(GameSettings()->shiftBubblesAfter, 0);
    EXPECT_GT(GameSettings()->addBubblesAfter, 0);

    AudioManager* audio = AudioManager::Instance();
    // Three separate states are checked: which track was asked for, whether music should be
    // running, and whether its source is muted. The settings test relies on muting not touching
    // the other two.
    EXPECT_EQ(audio->RequestedBGMusic(), Music::MENU);
    EXPECT_TRUE(audio->IsBGMusicWanted());
    EXPECT_FALSE(audio->musicSource->Mute());
    EXPECT_EQ(run.device->ListenerVolume(), 1.0f);
}

TEST(MainMenuSceneTest, LeavingALevelForTheMenuBringsTheMenuTrackBack) {
    test::ScratchFolder folder;
    GameRun run(folder.Path());
    // The pointer is taken once and used after two scene changes, so the test also depends on the
    // audio manager outliving the scene that made it.
    AudioManager* audio = AudioManager::Instance();
    ASSERT_TRUE(LevelLoader::Instance()->StartLevelsGame(1));
    // The new scene is looked at only after the frames that carry out the change.
    run.rt.StepFrames(2);
    ASSERT_EQ(run.rt.ActiveSceneName(), "LevelBased");
    EXPECT_EQ(audio->RequestedBGMusic(), Music::GAME);
    ASSERT_TRUE(LevelLoader::Instance()->GoToMainMenu());
    run.rt.StepFrames(2);
    ASSERT_EQ(run.rt.ActiveSceneName(), "MainMenu");
    EXPECT_EQ(audio->RequestedBGMusic(), Music::MENU);
    EXPECT_TRUE(audio->IsBGMusicWanted());
}

TEST(MainMenuSceneTest, ReturningToTheMenuKeepsEveryManagerAndTheSave) {
    test::ScratchFolder folder;
    GameRun run(folder.Path());
    AudioManager* audio = AudioManager::Instance();
    GameData* data = GameData::Instance();
    data->currentScoreIn = 40;
    data->SaveScore();
    // Counted after the save, as the baseline for the three reloads below. A manager left over
    // from each load would raise the count by at least three.
    const size_t objects = run.rt.ObjectCount();
    for (int i = 0; i < 3; ++i) run.Enter();
    EXPECT_EQ(AudioManager::Instance(), audio);
    EXPECT_EQ(GameData::Instance(), data);
    EXPECT_EQ(run.rt.ObjectCount(), objects);  // the scene's new save object went at frame end
    // LoadScore is expected to return 0 although the object still holds 40: what it hands back and
    // what `currentScore` keeps are different things, and returning to the menu must not wipe the
    // latter.
    EXPECT_EQ(data->LoadScore(), 0);
    EXPECT_EQ(data->currentScore, 40);
}

TEST(MainMenuSceneTest, PlayOpensTheModePanelAndItsCloseButtonGivesTheMenuBack) {
    test::ScratchFolder folder;
    GameRun run(folder.Path());
    EXPECT_FALSE(run.Shown("MainMenu/ModeSelectionUI"));
    run.Tap("MainMenu/PlayBtn");
    EXPECT_TRUE(run.Shown("MainMenu/ModeSelectionUI"));
    EXPECT_FALSE(run.Shown("MainMenu/ContinuePromptUI"));
    run.Tap("MainMenu/ModeSelectionUI/UI/Window/CloseBtn");
    EXPECT_FALSE(run.Shown("MainMenu/ModeSelectionUI"));
    // The menu answers again.
    run.Tap("MainMenu/PlayBtn");
    EXPECT_TRUE(run.Shown("MainMenu/ModeSelectionUI"));

    // Puzzle asks for the level list; until the game has one the menu stays as it is.
    Log::Capture log;
    // Two extra frames are enough here, because only the scene request matters and not an
    // animation.
    run.Tap("MainMenu/ModeSelectionUI/UI/Window/PuzzleBtn", 2);
    const std::string& list = LevelLoader::Instance()->levelSelectionSceneName;
    // Either outcome is accepted: a registered level list must become the active scene, while an
    // unregistered one must be named in the log, in quotes, and leave the panel open.
    if (run.rt.HasScene(list)) {
        EXPECT_EQ(run.rt.ActiveSceneName(), list);
    } else {
        EXPECT_TRUE(log.Contains("'" + list + "'"));
        EXPECT_EQ(run.rt.ActiveSceneName(), "MainMenu");
        EXPECT_TRUE(run.Shown("MainMenu/ModeSelectionUI"));
    }
}

// One starting state of the save. The score alone decides whether the prompt is expected; a save
// at score 0 must behave like no save at all.
struct SaveCase {
    const char* what;
    bool file;         // a save file from an earlier run
    int currentScore;  // its saved score
};

// What the survival button finds in the save, and what each answer of the prompt writes.
TEST(MainMenuSceneTest, SurvivalAsksToContinueOnlyASavedGameAndWritesTheChoice) {
    const std::string board = "2,2,-1,-1,";
    const SaveCase cases[] = {
        {"fresh installation", false, 0},
        {"a save at score 0", true, 0},
        {"a saved game", true, 350},
    };
    for (const SaveCase& c : cases) {
        // The first two cases break out after one answer because no prompt appears, so four runs
        // take place: one fresh, one at score 0, and two for the saved game.
        for (const char* answer : {"OKBtn", "NOBtn"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + answer);
            test::ScratchFolder folder;
            if (c.file) {
                // The file has to be there before GameRun starts, since the save is picked up
                // during the start.
                ASSERT_TRUE(AtomicFile::Write(
                    folder / "cookie.dat",
                    SaveFileCodec::EncodeRecordStream(
                        R"({"best_score":900,"current_score":)" + std::to_string(c.currentScore) +
                        R"(,"flag":"N","opened_level":4,"bubble_type":")" + board + R"("})")));
            }
            GameRun run(folder.Path());
            Log::Capture log;
            run.Tap("MainMenu/PlayBtn");
            run.Tap("MainMenu/ModeSelectionUI/UI/Window/SurvivalBtn", 2);
            const std::string& survival = LevelLoader::Instance()->survivalSceneName;
            const bool prompt = c.currentScore > 0;
            EXPECT_EQ(run.Shown("MainMenu/ContinuePromptUI"), prompt);
            if (!prompt) {
                // Straight into a new game.
                EXPECT_EQ(run.rt.HasScene(survival) ? run.rt.ActiveSceneName() == survival
                                                    : log.Contains("'" + survival + "'"),
                          true);
                break;
            }
            EXPECT_FALSE(log.Contains("'" + survival + "'")) << "nothing is loaded before the answer";
            // The tap on the survival button waited only briefly, so the prompt gets time to
            // finish opening before it is answered.
            run.rt.StepFrames(40);
            run.Tap((std::string("MainMenu/ContinuePromptUI/UI/Window/") + answer).c_str(), 2);
            // The first letter tells the answers apart: 'O' for OKBtn, 'N' for NOBtn.
            const bool cont = answer[0] == 'O';
            const auto saved = AtomicFile::Read(folder / "cookie.dat");
            ASSERT_TRUE(saved.has_value());
            // Continuing keeps the score of 350 and the board and sets the flag to "Y". Declining
            // sets the score to 0, empties the board and leaves the flag at "N". Best score 900
            // and level 4 survive both.
            EXPECT_EQ(*saved,
                      SaveFileCodec::EncodeRecordStream(
                          cont ? R"({"best_score":900,"current_score":350,"flag":"Y","opened_level":4,)"
                                 R"("bubble_type":")" +
                                     board + R"("})"
                               : R"({"best_score":900,"current_score":0,"flag":"N","opened_level":4,)"
                                 R"("bubble_type":""})"));
            EXPECT_TRUE(run.rt.HasScene(survival) ? run.rt.ActiveSceneName() == survival
                                                  : log.Contains("'" + survival + "'"));
        }
    }
}

TEST(MainMenuSceneTest, ClosingTheContinuePromptLeavesTheSaveAsItWas) {
    test::ScratchFolder folder;
    const auto stored = SaveFileCodec::EncodeRecordStream(
        R"({"best_score":10,"current_score":5,"flag":"N","opened_level":1,"bubble_type":"1,"})");
    ASSERT_TRUE(AtomicFile::Write(folder / "cookie.dat", stored));
    GameRun run(folder.Path());
    run.Tap("MainMenu/PlayBtn");
    run.Tap("MainMenu/ModeSelectionUI/UI/Window/SurvivalBtn");
    ASSERT_TRUE(run.Shown("MainMenu/ContinuePromptUI"));
    run.Tap("MainMenu/ContinuePromptUI/UI/Window/CloseBtn");
    EXPECT_FALSE(run.Shown("MainMenu/ContinuePromptUI"));
    EXPECT_TRUE(run.Shown("MainMenu/ModeSelectionUI"));
    // Compared byte for byte, so neither the start nor the dismissed prompt may rewrite the file
    // differently. A file that could not be read would be an empty optional and fail too.
    EXPECT_EQ(AtomicFile::Read(folder / "cookie.dat"), stored);
    EXPECT_EQ(run.rt.ActiveSceneName(), "MainMenu");
}

// The switches are heard at once, drawn from Prefs, and found again by the next start.
TEST(MainMenuSceneTest, TheSettingsSwitchesAreHeardAtOnceAndKeptAcrossStarts) {
    test::ScratchFolder folder;
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        GameRun run(folder.Path());
        // The menu is entered a second time on purpose: the launch counter must follow process
        // starts, not menu loads, so it still equals `start`.
        run.Enter();
        EXPECT_EQ(Prefs::Instance()->LaunchCounter(), start);
        auto* settings = run.rt.FindObjectOfType<SettingsUI>();
        ASSERT_NE(settings, nullptr);
        AudioManager* audio = AudioManager::Instance();
        // Start 1 found both on; it switched sound off. Start 2 found sound off; it switched
        // music off too. Start 3 finds both off.
        const bool soundOn = start == 1, musicOn = start <= 2;
        // Sound is seen in the device's listener volume and music in its source's mute. Over the
        // three starts the volume is 1, 0, 0 and the mute is off, off, on.
        EXPECT_EQ(run.device->ListenerVolume(), soundOn ? 1.0f : 0.0f);
        EXPECT_EQ(audio->musicSource->Mute(), !musicOn);
        EXPECT_EQ(settings->soundBtnImg->sprite,
                  soundOn ? settings->soundOnSprite : settings->soundOffSprite);
        EXPECT_EQ(settings->musicBtnImg->sprite,
                  musicOn ? settings->musicOnSprite : settings->musicOffSprite);
        // The last start only reads what the earlier two left; switching again would change the
        // stored values checked at the end.
        if (start == 3) break;

        run.Tap("MainMenu/SettingsBtn");
        EXPECT_TRUE(settings->IsShown());
        const char* button =
            start == 1 ? "MainMenu/SettingsUI/UI/Window/SoundBtn" : "MainMenu/SettingsUI/UI/Window/MusicBtn";
        run.Tap(button, 1);
        if (start == 1) {
            EXPECT_EQ(run.device->ListenerVolume(), 0.0f);
            EXPECT_FALSE(audio->musicSource->Mute()) << "the music is its own switch";
            EXPECT_EQ(settings->soundBtnImg->sprite, settings->soundOffSprite);
        } else {
            EXPECT_TRUE(audio->musicSource->Mute());
            EXPECT_TRUE(audio->IsBGMusicWanted()) << "muted, not stopped";
            EXPECT_EQ(settings->musicBtnImg->sprite, settings->musicOffSprite);
        }
        run.Tap("MainMenu/SettingsUI/UI/Window/CloseBtn");
        EXPECT_FALSE(settings->IsShown());
    }
    // The last run has been destroyed by now, so a new store reads what is really in the file and
    // not values held in memory.
    FileKeyValueStore prefs(folder / StandardServices::kPreferencesFile);
    EXPECT_EQ(prefs.GetInt("LaunchCounter"), 3);
    EXPECT_EQ(prefs.GetInt("SoundState"), 0);
    EXPECT_EQ(prefs.GetInt("MusicState"), 0);
}

TEST(MainMenuSceneTest, TheAimGuideSwitchIsOffAtFirstAndKeptAcrossStarts) {
    test::ScratchFolder folder;
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        GameRun run(folder.Path());
        run.Enter();
        GameObject* button = run.rt.Find("MainMenu/SettingsUI/UI/Window/AimGuideBtn");
        ASSERT_NE(button, nullptr);
        auto* guide = button->GetComponent<AimGuideSwitch>();
        ASSERT_NE(guide, nullptr);
        // The first start finds the guide off and turns it on; the second must find it on, and
        // stops there.
        const bool on = start == 2;
        EXPECT_EQ(Prefs::Instance()->IsAimGuideOn(), on);
        EXPECT_EQ(guide->aimGuideBtnImg->sprite, on ? guide->aimGuideOnSprite : guide->aimGuideOffSprite);
        if (on) break;
        run.Tap("MainMenu/SettingsBtn");
        run.Tap("MainMenu/SettingsUI/UI/Window/AimGuideBtn", 1);
        EXPECT_TRUE(Prefs::Instance()->IsAimGuideOn());
        EXPECT_EQ(guide->aimGuideBtnImg->sprite, guide->aimGuideOnSprite);
    }
}

TEST(MainMenuSceneTest, TheSettingsPanelTakesTouchesOnlyWhileItIsOnTheScreen) {
    test::ScratchFolder folder;
    GameRun run(folder.Path());
    auto* settings = run.rt.FindObjectOfType<SettingsUI>();
    ASSERT_NE(settings, nullptr);
    // Off the screen it lets the menu have every touch.
    run.Tap("MainMenu/PlayBtn");
    EXPECT_TRUE(run.Shown("MainMenu/ModeSelectionUI"));
    run.Tap("MainMenu/ModeSelectionUI/UI/Window/CloseBtn");

    run.Tap("MainMenu/SettingsBtn");
    ASSERT_TRUE(settings->IsShown());
    // On the screen its backdrop takes a touch meant for the menu under it.
    run.Tap("MainMenu/PlayBtn");
    // Tap works out the button's place from its rectangle, whether or not something covers it, so
    // this finger lands on the same spot as the first one. The final tap, after closing, shows
    // that only the panel was in the way.
    EXPECT_FALSE(run.Shown("MainMenu/ModeSelectionUI"));
    run.Tap("MainMenu/SettingsUI/UI/Window/CloseBtn");
    run.Tap("MainMenu/PlayBtn");
    EXPECT_TRUE(run.Shown("MainMenu/ModeSelectionUI"));
}

TEST(MainMenuSceneTest, TransitionOverlayCoversTheWindowOnlyWhileItRuns) {
    test::ScratchFolder folder;
    GameRun run(folder.Path());
    auto quads = [&] {
        DrawList list;
        run.rt.BuildDrawList(list);
        return list.Size();
    };
    // Taken before the transition starts, as the number to compare with while it runs and after it
    // ends.
    const size_t menu = quads();
    LoadingManager* loading = LoadingManager::Instance();
    loading->StartCoroutine(loading->LoadingCoroutine());
    run.rt.StepFrames(30);
    EXPECT_EQ(loading->GetComponent<LoadingOverlay>()->alpha, 1.0f);
    // At full opacity the overlay adds exactly one draw command over the menu.
    EXPECT_EQ(quads(), menu + 1);
    run.rt.StepFrames(60);
    // The count has to drop back, so a finished overlay must leave the draw list altogether and
    // not stay in it at zero opacity.
    EXPECT_EQ(quads(), menu);
}

}  // namespace
}  // namespace zd

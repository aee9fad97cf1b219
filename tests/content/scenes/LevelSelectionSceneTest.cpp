/*
 * Runs the level list inside the whole game and checks what a player sees, hears and reaches from
 * it. LevelListRun installs the services, registers the scenes and starts the main menu; OpenList
 * then rewrites the unlock flags and enters the list through LevelLoader. The tests send scripted
 * touches, keys and wheel turns, step the frames by hand, and read back tile positions, recorded
 * sounds and the active scene. Preferences, loader and audio manager are reached through their
 * Instance calls, so they are used only while a LevelListRun is alive. The scroll formula alone is
 * tested without a running game.
 */
#include "content/scenes/LevelSelectionScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "board/PuzzleBoard.h"
#include "content/GameContent.h"
#include "levels/LevelLoader.h"
#include "persistence/Prefs.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/StandardServices.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiImage.h"
#include "screens/LevelItem.h"
#include "screens/LevelSelectionUI.h"
#include "shell/AudioManager.h"
#include "shell/MusicWarmup.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedInput.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
using test::TestRuntime;
using ::testing::ElementsAre;

constexpr const char* kList = "LevelSelectionCanvas/Panel/Levels/LevelsList";
constexpr const char* kBackBtn = "LevelSelectionCanvas/BackBtn";

// The game on a scratch data folder in a 576 x 1024 window (one pixel per canvas unit), started
// in the main menu as a player starts it, with fingers scripted and sounds recorded. With
// `levelCount`, the packaged catalogue is replaced by one of that many levels.
class LevelListRun {
  public:
    explicit LevelListRun(int levelCount = 0) {
        StandardServices::Options options;
        options.dataDir = folder.Path();
        options.memoryStore = true;
        StandardServices::Install(rt, options);
        if (levelCount > 0) {
            std::filesystem::create_directories(folder / "Resources/Data/Levels");
            // One text line is one level of 12 * 9 = 108 cells: an R followed by 107 commas.
            std::ofstream out(folder / "Resources/Data/Levels/levels.txt");
            // One red bubble in the top left corner of each 12 x 9 level.
            for (int n = 0; n < levelCount; ++n) out << "R" << std::string(12 * 9 - 1, ',') << "\n";
            // Closing writes out what the stream still buffers; otherwise the last levels could be
            // absent when the catalogue is read.
            out.close();
            rt.SetService<Resources>(std::make_shared<Resources>(folder / "Resources"));
        }
        // Like the replaced resources, the recorder is set after Install, so that it takes the
        // place of an installed device, and before the first scene is loaded. The test keeps its
        // own pointer to read the events.
        rt.SetService<IAudioDevice>(device);
        content::RegisterScenes(rt);
        rt.LoadScene("MainMenu");
        rt.StepFrames(1);
    }

    // Opens the level list with exactly `unlocked` levels open (level 1 too, unless left out).
    void OpenList(const std::vector<int>& unlocked = {1}) {
        Prefs* prefs = Prefs::Instance();
        // Locking comes first, so that a list without 1 really leaves level 1 locked.
        for (int n = 1; n <= 50; ++n) prefs->SetLevelUnlockStatus(n, false);
        for (int n : unlocked) prefs->SetLevelUnlockStatus(n, true);
        // ASSERT macros return from the function they stand in, so this one has to stay void.
        ASSERT_TRUE(LevelLoader::Instance()->GoToLevelSelection());
        rt.StepFrames(2);
        ASSERT_EQ(rt.ActiveSceneName(), "LevelSelection");
        // Drops the sounds made on the way here, so that TakeSounds starts with the test's own
        // actions.
        device->Clear();
    }

    GameObject* List() const { return rt.Find(kList); }
    ScrollRect* Scroll() const {
        return rt.Find("LevelSelectionCanvas/Panel/Levels")->GetComponent<ScrollRect>();
    }
    // Only active children count: after a rebuild the old entries remain children until the frame
    // is over. The rest come in level order, which Item() relies on.
    std::vector<LevelItem*> Items() const {
        std::vector<LevelItem*> items;
        for (GameObject* child : List()->Children())
            if (child->ActiveSelf()) items.push_back(child->GetComponent<LevelItem>());
        return items;
    }
    // Levels count from 1 and the vector from 0. A number outside the list makes at() throw
    // instead of reading past the end.
    LevelItem* Item(int levelNumber) const { return Items().at(static_cast<size_t>(levelNumber - 1)); }
    // Judges by the background the tile displays and not by the preferences, so a list that failed
    // to refresh is noticed.
    bool ShowsUnlocked(const LevelItem* item) const {
        return item->bgImage->sprite == rt.FindObjectOfType<LevelSelectionUI>()->unlockedLvlBG;
    }
    static Vector2 Centre(GameObject* o) {
        const Rect r = RectTransform::Of(o)->CanvasRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Press and release fall in separate frames at one point, which is worked out before the press
    // so that a moving tile cannot turn the tap into a drag. A scene change caused by the tap is
    // looked for one frame later, with SceneAfterAFrame.
    void Tap(GameObject* o) {
        const Vector2 at = Centre(o);
        input.TouchBegin(0, at);
        rt.Step(TestRuntime::kFrame);
        input.TouchEnd(0, at);
        rt.Step(TestRuntime::kFrame);
    }
    // The sounds played since the last call (the music aside).
    std::vector<std::string> TakeSounds() {
        // The music is told apart by its clip name, so a track starting by chance does not upset
        // the expected list. Clearing the record afterwards makes each call report only what is
        // new.
        std::vector<std::string> sounds;
        for (const RecordingAudioDevice::Event& e : device->Events())
            if (e.what == "play" && e.clip != MusicClip()) sounds.push_back(e.clip);
        device->Clear();
        return sounds;
    }
    std::string ButtonSound() const { return AudioManager::Instance()->btnSound->name; }
    std::string MusicClip() const {
        // The music source may have no clip yet; the name is then empty.
        const AudioClipPtr& clip = AudioManager::Instance()->musicSource->clip;
        return clip ? clip->name : "";
    }
    std::string SceneAfterAFrame() {
        rt.Step(TestRuntime::kFrame);
        return rt.ActiveSceneName();
    }

    // The order of these members matters: the services work in the folder and the scripted input
    // is bound to the runtime. Destruction runs backwards, so the runtime is gone before its
    // folder.
    test::ScratchFolder folder;
    TestRuntime rt;
    test::ScriptedInput input{rt};
    std::shared_ptr<RecordingAudioDevice> device = std::make_shared<RecordingAudioDevice>();
};

TEST(LevelSelectionSceneTest, TheScrollPositionShowsTheLineOfTheLastLevelReached) {
    struct Case {
        int lastReached, total, perLine;
        float position;
    };
    const Case cases[] = {
        {1, 30, 5, 1},  {18, 30, 5, 0.4f},          {30, 30, 5, 0},
        {4, 4, 5, 1},                                                           // one line only
        {0, 30, 5, 1},                                                          // level 1 locked
        {46, 46, 4, 0}, {23, 46, 4, 1 - 5.0f / 11}, {7, 46, 0, 1 - 6.0f / 45},  // no count: one a line
        {5, 0, 4, 1},                                                           // no catalogue
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LevelSelectionUI::ScrollPositionFor(c.lastReached, c.total, c.perLine), c.position, 1e-6f)
            << c.lastReached << " of " << c.total << " by " << c.perLine;
}

TEST(LevelSelectionSceneTest, AFreshInstallationShowsEveryLevelWithOnlyTheFirstOpen) {
    LevelListRun run;
    run.OpenList();
    const std::vector<LevelItem*> items = run.Items();
    ASSERT_EQ(items.size(), 100u) << "the packaged catalogue";
    for (size_t i = 0; i < items.size(); ++i) {
        ASSERT_NE(items[i], nullptr);
        EXPECT_EQ(items[i]->levelNumberTxt->text, std::to_string(i + 1));
        EXPECT_EQ(run.ShowsUnlocked(items[i]), i == 0) << i + 1;
    }
    EXPECT_NEAR(run.Scroll()->VerticalNormalizedPosition(), 1, 1e-4f) << "the top, where level 1 is";

    // A locked level takes the tap and starts nothing; it says no with a short shake and the
    // error sound, then stands where it was.
    GameObject* locked = run.Item(2)->GetGameObject();
    // Both places are recorded before the tap, because the shake moves the tile and the later
    // checks need where it stood.
    const Rect rest = RectTransform::Of(locked)->CanvasRect();
    const Rect neighbour = RectTransform::Of(run.Item(3)->GetGameObject())->CanvasRect();
    run.Tap(locked);
    EXPECT_THAT(run.TakeSounds(), ElementsAre(AudioManager::Instance()->errorSound->name));
    EXPECT_TRUE(run.Item(2)->Shaking());
    float widest = 0;
    // The offset is measured before each step, so the first sample is the state just after the
    // tap. The 40 frames must outlast the shake, as Shaking() is expected to be false afterwards.
    for (int frame = 0; frame < 40; ++frame) {
        widest = std::max(widest, std::fabs(RectTransform::Of(locked)->CanvasRect().x - rest.x));
        EXPECT_EQ(RectTransform::Of(locked)->CanvasRect().y, rest.y) << "side to side only";
        run.rt.Step(TestRuntime::kFrame);
    }
    EXPECT_GT(widest, 4) << "a shake the player sees";
    EXPECT_LE(widest, LevelItem::kShakeWidth);
    EXPECT_FALSE(run.Item(2)->Shaking());
    // Compared exactly, not nearly: a remainder left by each shake would add up and let the tile
    // wander with repeated taps.
    EXPECT_EQ(RectTransform::Of(locked)->CanvasRect(), rest);
    EXPECT_EQ(RectTransform::Of(run.Item(3)->GetGameObject())->CanvasRect(), neighbour) << "alone";
    EXPECT_EQ(run.SceneAfterAFrame(), "LevelSelection");
    // Still 0, so the refused tap has not left a level chosen for a later start.
    EXPECT_EQ(LevelLoader::Instance()->levelToStart, 0);

    run.Tap(run.Item(1)->GetGameObject());
    EXPECT_THAT(run.TakeSounds(), ElementsAre(run.ButtonSound()));
    EXPECT_EQ(run.SceneAfterAFrame(), "LevelBased");
    EXPECT_EQ(LevelLoader::Instance()->levelToStart, 1);
}

TEST(LevelSelectionSceneTest, OpensOnTheLastLevelReachedAndStartsAnyOpenLevel) {
    LevelListRun run;
    std::vector<int> open;
    for (int n = 1; n <= 18; ++n) open.push_back(n);
    // Level 20 shares a line with 18, as 17 / 4 and 19 / 4 are both 4, so the position checked
    // below is the same whichever of them counts as the last reached.
    open.push_back(20);  // open out of order: 19 is still locked
    run.OpenList(open);
    for (int n = 1; n <= 100; ++n) EXPECT_EQ(run.ShowsUnlocked(run.Item(n)), n <= 18 || n == 20) << n;
    EXPECT_NEAR(run.Scroll()->VerticalNormalizedPosition(), 1 - 4.0f / 24, 1e-4f);
    // The player sees the level reached, not only the position the formula gives.
    const Rect view = RectTransform::Of(run.Scroll()->GetGameObject())->CanvasRect();
    const Vector2 reached = LevelListRun::Centre(run.Item(18)->GetGameObject());
    EXPECT_TRUE(view.Contains(reached)) << reached.y << " in " << view.y << ".." << view.YMax();

    // An open level starts even though the one before it is locked.
    run.Tap(run.Item(20)->GetGameObject());
    EXPECT_EQ(run.SceneAfterAFrame(), "LevelBased");
    EXPECT_EQ(LevelLoader::Instance()->levelToStart, 20);
}

TEST(LevelSelectionSceneTest, AFingerDragScrollsTheListOnAfterReleaseAndStartsNothing) {
    LevelListRun run;
    run.OpenList();
    ScrollRect* scroll = run.Scroll();
    // Level 9 is locked here, so if the drag were taken for a tap as well, the error sound would
    // give it away at the end.
    const Vector2 from = LevelListRun::Centre(run.Item(9)->GetGameObject());
    run.input.TouchBegin(0, from);
    run.rt.Step(TestRuntime::kFrame);
    for (int i = 1; i <= 6; ++i) {
        // Canvas y grows upwards, so the finger pushes the list up and brings later levels into
        // view. Each offset is counted from the starting point: 40, 80 and so on to 240.
        run.input.TouchMove(0, from + Vector2{0, 40.0f * static_cast<float>(i)});
        run.rt.Step(TestRuntime::kFrame);
    }
    // Lifted where the last move ended, so the release adds no movement of its own and what
    // follows is pure glide.
    run.input.TouchEnd(0, from + Vector2{0, 240});
    run.rt.Step(TestRuntime::kFrame);
    const float released = scroll->VerticalNormalizedPosition();
    EXPECT_LT(released, 1) << "the drag moved the list down the levels";
    run.rt.StepFrames(10);
    const float glided = scroll->VerticalNormalizedPosition();
    EXPECT_LT(glided, released) << "it glides on after the finger has gone";
    // Long enough for the glide to die away; the speed then has to be below one unit, and the
    // position not past the bottom end.
    run.rt.StepFrames(300);
    EXPECT_NEAR(scroll->velocity.y, 0, 1) << "and comes to rest";
    EXPECT_GE(scroll->VerticalNormalizedPosition(), -1e-4f) << "inside the list";
    EXPECT_THAT(run.TakeSounds(), ElementsAre());
    EXPECT_EQ(run.SceneAfterAFrame(), "LevelSelection");
}

TEST(LevelSelectionSceneTest, TheMouseWheelScrollsTheListOverItAndNeverPastAnEnd) {
    LevelListRun run;
    run.OpenList();
    ScrollRect* scroll = run.Scroll();
    auto turn = [&](Vector2 at, float notches) {
        run.input.MouseMove(at);
        run.input.next.wheel = {0, notches};
        run.rt.Step(TestRuntime::kFrame);
    };
    const Vector2 overList = LevelListRun::Centre(run.Item(6)->GetGameObject());
    // The centre of level 1 with the list at the top, kept as the reference for how far one notch
    // moves it.
    const Vector2 tile = LevelListRun::Centre(run.Item(1)->GetGameObject());
    turn(overList, 1);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f) << "already at the top";
    turn(overList, -1);
    const float once = scroll->VerticalNormalizedPosition();
    EXPECT_LT(once, 1) << "towards the player: further down the levels";
    // One notch lifts the content by exactly the sensitivity, measured on the tile itself, since
    // the normalized position depends on the length of the list.
    EXPECT_NEAR(LevelListRun::Centre(run.Item(1)->GetGameObject()).y - tile.y, scroll->scrollSensitivity,
                0.01f);
    // A frame without a turn: the exact comparison after it would show the slightest drift, unlike
    // the finger drag, which glides on.
    turn(overList, 0);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), once) << "no glide after a notch";
    turn(LevelListRun::Centre(run.rt.Find(kBackBtn)), -1);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), once) << "the wheel over the back button";
    // Far more notches than the list is long, so the position has to be clamped. The 30 frames
    // after it show that the list does not spring back either.
    turn(overList, -100);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f) << "the last line, no farther";
    run.rt.StepFrames(30);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);
    // Two notches back must move the list at once; if the surplus of the 100 had been stored up,
    // it would still stand at the end.
    turn(overList, 2);
    EXPECT_GT(scroll->VerticalNormalizedPosition(), 0);
    EXPECT_THAT(run.TakeSounds(), ElementsAre());
    EXPECT_EQ(run.SceneAfterAFrame(), "LevelSelection");
}

TEST(LevelSelectionSceneTest, TheFirstArrowKeyFocusesTheFirstOpenLevelInView) {
    struct Case {
        std::vector<int> open;
        // The level expected to get the focus, or 0 where the number is left open and only the
        // rule of the top-left visible open level is checked.
        int focused;
    };
    std::vector<int> first18;
    for (int n = 1; n <= 18; ++n) first18.push_back(n);
    for (const Case& c : {Case{{1}, 1}, Case{{1, 2, 3}, 1}, Case{first18, 0}}) {
        LevelListRun run;
        run.OpenList(c.open);
        // A key going down sets both flags: pressed for the moment, held for the state. The held
        // flag is taken back after the step, or the key would count as still down in the frames
        // that follow.
        run.input.next.keyPressed[KeyIndex(Key::DOWN)] = true;
        run.input.next.keyHeld[KeyIndex(Key::DOWN)] = true;
        run.rt.Step(TestRuntime::kFrame);
        run.input.next.keyHeld[KeyIndex(Key::DOWN)] = false;
        const Selectable* focused = EventSystem::Current()->Focused();
        ASSERT_NE(focused, nullptr);
        // The back button can take the focus too, so the focused object has to be shown to be a
        // level tile before its number is read.
        const auto* item = focused->GetGameObject()->GetComponent<LevelItem>();
        ASSERT_NE(item, nullptr) << focused->GetGameObject()->name << " has the focus, not a level";
        EXPECT_TRUE(run.ShowsUnlocked(item)) << item->levelNumberTxt->text;
        if (c.focused > 0) {
            EXPECT_EQ(item->levelNumberTxt->text, std::to_string(c.focused));
        }
        // The top-left open level the player can see.
        const Rect view = RectTransform::Of(run.Scroll()->GetGameObject())->CanvasRect();
        EXPECT_TRUE(view.Contains(LevelListRun::Centre(item->GetGameObject())));
        for (LevelItem* other : run.Items()) {
            const Vector2 at = LevelListRun::Centre(other->GetGameObject());
            if (other == item || !run.ShowsUnlocked(other) || !view.Contains(at)) continue;
            const Vector2 mine = LevelListRun::Centre(item->GetGameObject());
            // With y growing upwards, any other visible open level must be lower, or on the same
            // line and farther right.
            EXPECT_TRUE(at.y < mine.y || (at.y == mine.y && at.x > mine.x)) << other->levelNumberTxt->text;
        }
        // Enter starts it.
        const int number = std::stoi(item->levelNumberTxt->text);
        // The number was read beforehand because Enter changes the scene, and the tile must not be
        // touched after that.
        run.input.next.keyPressed[KeyIndex(Key::RETURN)] = true;
        run.rt.Step(TestRuntime::kFrame);
        EXPECT_EQ(run.SceneAfterAFrame(), "LevelBased");
        EXPECT_EQ(LevelLoader::Instance()->levelToStart, number);
    }
}

// The arrows walk the whole list, which scrolls to keep the focused level in view; the first
// arrow after the wheel has scrolled every open level away brings the first one back.
TEST(LevelSelectionSceneTest, TheArrowKeysWalkTheWholeListAndItScrollsAlong) {
    // The second step runs with the key up, so that the next call is a new press and not a key
    // held on.
    auto press = [](LevelListRun& run, Key key) {
        run.input.next.keyPressed[KeyIndex(key)] = true;
        run.input.next.keyHeld[KeyIndex(key)] = true;
        run.rt.Step(TestRuntime::kFrame);
        run.input.next.keyHeld[KeyIndex(key)] = false;
        run.rt.Step(TestRuntime::kFrame);
    };
    // Gives 0 when nothing has the focus or when something other than a level has it; level
    // numbers start at 1, so the two cannot be confused.
    auto focusedLevel = [](LevelListRun&) {
        const Selectable* s = EventSystem::Current()->Focused();
        const auto* item = s ? s->GetGameObject()->GetComponent<LevelItem>() : nullptr;
        return item ? std::stoi(item->levelNumberTxt->text) : 0;
    };
    // Asks for the full height of the tile, not only its centre, so a level cut off at an edge
    // does not count as seen.
    auto inView = [](LevelListRun& run, int level) {
        const Rect view = RectTransform::Of(run.Scroll()->GetGameObject())->CanvasRect();
        const Rect tile = RectTransform::Of(run.Item(level)->GetGameObject())->CanvasRect();
        return tile.y >= view.y && tile.YMax() <= view.YMax();
    };
    {
        constexpr int kPackaged = 100;  // the packaged catalogue, every level open
        LevelListRun run;
        std::vector<int> all;
        for (int n = 1; n <= kPackaged; ++n) all.push_back(n);
        run.OpenList(all);
        ASSERT_NEAR(run.Scroll()->VerticalNormalizedPosition(), 0, 1e-4f) << "opened on the last line";
        // The first arrow only places the focus, so the level it lands on is taken as the starting
        // point and not checked against a line step.
        press(run, Key::DOWN);
        int level = focusedLevel(run);
        ASSERT_GT(level, 0);
        // Ends in the top line, levels 1 to 4. From the last line that is at most 24 presses, so
        // the limit of 30 is never what stops a correct walk.
        for (int k = 0; k < 30 && level > 4; ++k) {
            press(run, Key::UP);
            const int now = focusedLevel(run);
            ASSERT_EQ(now, level - LevelSelectionScene::kLevelsPerLine) << "one line up";
            EXPECT_TRUE(inView(run, now)) << now;
            level = now;
        }
        EXPECT_LE(level, 4);
        EXPECT_NEAR(run.Scroll()->VerticalNormalizedPosition(), 1, 1e-3f) << "back at the top";
        // Stops once there is no level straight below. Starting from level 2, the walk goes 6, 10
        // and so on to 98, since 98 + 4 is past 100.
        for (int k = 0; k < 30 && level + LevelSelectionScene::kLevelsPerLine <= kPackaged; ++k) {
            press(run, Key::DOWN);
            const int now = focusedLevel(run);
            ASSERT_EQ(now, level + LevelSelectionScene::kLevelsPerLine) << "one line down";
            EXPECT_TRUE(inView(run, now)) << now;
            level = now;
        }
        EXPECT_GT(level + LevelSelectionScene::kLevelsPerLine, kPackaged) << "the last line";
    }
    {
        LevelListRun run;
        run.OpenList();
        run.input.MouseMove(LevelListRun::Centre(run.Item(6)->GetGameObject()));
        run.input.next.wheel = {0, -100};
        run.rt.Step(TestRuntime::kFrame);
        // Makes sure the wheel has really carried the only open level away; otherwise the check
        // that the arrow brings it back would prove nothing.
        ASSERT_FALSE(inView(run, 1));
        press(run, Key::DOWN);
        EXPECT_EQ(focusedLevel(run), 1);
        EXPECT_TRUE(inView(run, 1));
    }
}

TEST(LevelSelectionSceneTest, TheBackButtonEscapeAndThePhonesBackKeyReturnToTheMainMenu) {
    // One pass with a tap on the button and one with the back key; both must give the same single
    // sound and the same scene.
    for (const bool key : {false, true}) {
        LevelListRun run;
        run.OpenList();
        if (key) {
            run.input.next.backPressed = true;
            run.rt.Step(TestRuntime::kFrame);
        } else {
            run.Tap(run.rt.Find(kBackBtn));
        }
        EXPECT_THAT(run.TakeSounds(), ElementsAre(run.ButtonSound())) << key;
        EXPECT_EQ(run.SceneAfterAFrame(), "MainMenu") << key;
    }
}

TEST(LevelSelectionSceneTest, AnyCatalogueSizeAndEveryRebuildGiveOneEntryPerLevel) {
    // Seven does not divide by four, so the last line is only partly filled.
    LevelListRun run(7);
    run.OpenList({1, 2});
    ASSERT_EQ(run.Items().size(), 7u);
    EXPECT_EQ(run.Items().back()->levelNumberTxt->text, "7");

    // Rebuilt in the same frame: the old entries no longer count, even before they are gone.
    LevelSelectionUI* ui = run.rt.FindObjectOfType<LevelSelectionUI>();
    ui->UpdateLevelsList();
    ui->ScrollToCurrentLvl();
    // Items() skips inactive children, so the count is right even while old entries wait to be
    // removed. ChildCount() below counts the inactive ones too and thus proves that they are gone
    // a frame later.
    EXPECT_EQ(run.Items().size(), 7u);
    run.rt.StepFrames(1);
    EXPECT_EQ(run.List()->ChildCount(), 7u);

    // Opened again, from a level: the same entries, with a level won since shown open.
    run.Tap(run.Item(2)->GetGameObject());
    ASSERT_EQ(run.SceneAfterAFrame(), "LevelBased");
    // Written while the level is open, so the list shows it only if it reads the preferences anew
    // each time it is entered.
    Prefs::Instance()->SetLevelUnlockStatus(3, true);
    ASSERT_TRUE(LevelLoader::Instance()->GoToLevelSelection());
    run.rt.StepFrames(2);
    ASSERT_EQ(run.Items().size(), 7u);
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(run.ShowsUnlocked(run.Item(n)), n <= 3) << n;
}

TEST(LevelSelectionSceneTest, TheListKeepsTheTrackThatWasPlaying) {
    for (const auto track : {AudioManager::BGMusicType::MENU, AudioManager::BGMusicType::GAME}) {
        LevelListRun run;
        AudioManager* audio = AudioManager::Instance();
        audio->SetBGMusic(track);
        // Once the track is made and handed over, so that only the list could change it.
        for (int i = 0; i < 600 && !MusicWarmup::Ready(); ++i) {
            // Making the track takes real time, not just frames. The wait is at most 600 rounds of
            // 10 ms, about 6 seconds, and the test then goes on in either case.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            run.rt.StepFrames(1);
        }
        run.rt.StepFrames(2);
        // Remembered and not assumed to be true: what matters is that entering the list changes
        // nothing.
        const bool playing = audio->musicSource->IsPlaying();
        run.OpenList();
        run.rt.StepFrames(30);
        EXPECT_EQ(audio->RequestedBGMusic(), track);
        EXPECT_EQ(audio->musicSource->IsPlaying(), playing);
        // OpenList empties the record at its end, so these events come from the 30 frames after
        // it; the change of scene itself is covered by comparing the playing state before and
        // after.
        for (const RecordingAudioDevice::Event& e : run.device->Events()) EXPECT_NE(e.what, "stop") << e.clip;
    }
}

// Through the real scenes: a level started from the list, its pause overlay's way back to the
// list, and the list's way back to the menu.
TEST(LevelSelectionSceneTest, FromTheListIntoALevelBackToTheListAndToTheMenu) {
    LevelListRun run;
    run.OpenList({1, 2, 3});
    // Collects from here on, so the check at the end covers the whole round trip from the list to
    // the menu.
    Log::Capture log;
    run.Tap(run.Item(5)->GetGameObject());
    EXPECT_EQ(run.SceneAfterAFrame(), "LevelSelection") << "locked";

    run.Tap(run.Item(3)->GetGameObject());
    ASSERT_EQ(run.SceneAfterAFrame(), "LevelBased");
    run.rt.StepFrames(120);  // past the intro
    auto* board = run.rt.FindObjectOfType<PuzzleBoard>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(LevelLoader::Instance()->levelToStart, 3);
    const std::optional<LevelGrid> level = LevelLoader::Instance()->LoadLevel(3, false);
    ASSERT_TRUE(level.has_value());
    // Compared before any shot is fired, while the board must still equal the level as loaded.
    EXPECT_EQ(board->GetBubbleTypes(), *level) << "level 3 is played";

    run.Tap(run.rt.Find("GameUI/TopBar/PauseBtn"));
    run.rt.StepFrames(30);
    run.Tap(run.rt.Find("PauseUI/UI/Window/BackBtn"));
    ASSERT_EQ(run.SceneAfterAFrame(), "LevelSelection");
    run.rt.StepFrames(1);
    // The time scale belongs to the runtime and not to the scene, so a pause that was not undone
    // would follow the player into the list and freeze it.
    EXPECT_EQ(run.rt.time.timeScale, 1) << "the game was resumed on the way out";
    EXPECT_EQ(run.Items().size(), 100u);

    run.Tap(run.rt.Find(kBackBtn));
    EXPECT_EQ(run.SceneAfterAFrame(), "MainMenu");
    EXPECT_THAT(log.Errors(), ElementsAre());
}

}  // namespace
}  // namespace zd

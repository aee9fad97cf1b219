// Stars of a won puzzle level: counted against the level's par, kept at their best in the
// preferences, shown on the win overlay and on the level list.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/PuzzleBoard.h"
#include "bot/AutoPlayer.h"
#include "content/data/ManagerTemplates.h"
#include "levels/LevelLoader.h"
#include "levels/LevelStars.h"
#include "persistence/Prefs.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "screens/GameWinUILevel.h"
#include "screens/LevelItem.h"
#include "support/PuzzleSceneHarness.h"
#include "support/SceneHarness.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
using test::TestRuntime;

TEST(LevelStarsTest, ShotsAgainstTheParGiveThreeTwoOrOneStars) {
    // Up to the par earns three stars, up to one and a half times the par two, anything more one.
    // With a par of 10 the border is 15: 15 shots give two stars and 16 give one. With a par of 3
    // the half is rounded up, from 4.5 to 5, so 5 shots still earn two.
    const struct {
        int shots, par, stars;
    } cases[] = {
        {5, 10, 3},  {10, 10, 3}, {11, 10, 2}, {15, 10, 2}, {16, 10, 1},
        {90, 10, 1}, {3, 3, 3},   {5, 3, 2},   {6, 3, 1},   {40, 0, 3},  // no par: every win as before
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelStars::ForShots(c.shots, c.par), c.stars) << c.shots << "/" << c.par;
}

TEST(LevelStarsTest, AParThatIsNoNumberIsLoggedAndGivesNoPar) {
    std::vector<std::string> errors;
    Log::SetSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::ERROR) errors.emplace_back(line);
    });
    // A line ending and blanks around a number are accepted. The empty line, the letter, the
    // negative number and the one too large for an int each log an error and become 0, four in
    // all. They keep their place in the list, so the 4 still belongs to level 7.
    EXPECT_EQ(LevelStars::ReadPars("12\r\n 7 \n\nx9\n-3\n99999999999\n4"),
              (std::vector<int>{12, 7, 0, 0, 0, 0, 4}));
    // The sink refers to the local vector, so it has to be removed before the function ends.
    Log::SetSink(nullptr);
    EXPECT_EQ(errors.size(), 4u);
}

TEST(LevelStarsTest, EveryShippedLevelHasAPar) {
    test::SceneHarness s({});
    s.Start("MainMenu");
    TestRuntime& rt = s.rt;
    LevelLoader* levels = LevelLoader::Instance();
    ASSERT_NE(levels, nullptr);
    // Equal sizes rule out surplus pars as well as absent ones.
    ASSERT_EQ(LevelStars::LoadPars(rt, levels->levelsDataPath).size(),
              static_cast<size_t>(levels->TotalLevels()));
    // A par of 0 gives three stars for any win, so a gap would not show up in play.
    for (int n = 1; n <= levels->TotalLevels(); ++n) EXPECT_GT(levels->Par(n), 0) << n;
}

// The bot wins level 1; the overlay shows the stars its shots earn, and the preferences keep
// the best of every win.
TEST(LevelStarsTest, AWinShowsItsStarsAndTheBestAreKept) {
    // The start level has to be set before the harness builds the scene. It outlives the harness,
    // so it is put back to 0 at once and later tests do not inherit it.
    ManagerTemplates::SetStartLevel(1);
    test::PuzzleSceneHarness s(576, 1024, 2);
    ManagerTemplates::SetStartLevel(0);
    ASSERT_TRUE(s.WaitUntilReady());
    LevelLoader* levels = LevelLoader::Instance();
    Prefs* prefs = Prefs::Instance();
    ASSERT_EQ(prefs->LevelStars(1), 0);  // never won

    int shots = 0;
    bool won = false;
    AutoPlayer bot(s.rt, 100);
    bot.onGameEnded = [&](const BubbleShooterBoard&, bool w, int n) {
        won = w;
        shots = n;
    };
    s.rt.SetInputSource(&bot);
    // The shot count leaves 0 only in the callback, so it doubles as the sign that the game is
    // over. A lost game ends the wait too, which is why the win is checked separately.
    ASSERT_TRUE(s.rt.StepUntil([&] { return shots > 0; }, 100 * 600));
    // Takes the bot away before the overlay is examined, so that it cannot play on or press
    // anything there.
    s.rt.SetInputSource(nullptr);
    ASSERT_TRUE(won);
    // Worked out from the shots the bot really took, so the test holds whether the win earns one,
    // two or three stars.
    const int expected = LevelStars::ForShots(shots, levels->Par(1));
    s.StepFrames(60);
    auto* win = s.rt.FindObjectOfType<GameWinUILevel>(true);
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(win->ui->ActiveInHierarchy());
    EXPECT_EQ(win->Stars(), expected);
    EXPECT_EQ(prefs->LevelStars(1), expected);
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(win->stars[k], nullptr);
        EXPECT_EQ(win->stars[k]->color, k < expected ? win->starColor : win->emptyStarColor) << k;
    }
    // If the two colours were equal, the comparison in the loop would pass whatever the overlay
    // showed.
    EXPECT_NE(win->starColor, win->emptyStarColor);

    // A better best stays; a better game raises it.
    prefs->SetLevelStars(1, 3);
    // RecordWin returns the stars of this one win, not the best: 1000 shots earn 1 while the
    // stored 3 stays. A single shot is within the par, so the second call returns 3 and raises the
    // stored 1.
    EXPECT_EQ(levels->RecordWin(1000), 1);
    EXPECT_EQ(prefs->LevelStars(1), 3);
    prefs->SetLevelStars(1, 1);
    EXPECT_EQ(levels->RecordWin(1), 3);
    EXPECT_EQ(prefs->LevelStars(1), 3);
}

TEST(LevelStarsTest, TheListShowsEachLevelsBestStarsAndTheirSum) {
    test::SceneHarness s({});
    s.Start("MainMenu");
    TestRuntime& rt = s.rt;
    Prefs* prefs = Prefs::Instance();
    // Used twice, so that the second visit has to pick up stars and unlocks written since the
    // first.
    const auto open = [&] {
        ASSERT_TRUE(LevelLoader::Instance()->GoToLevelSelection());
        rt.StepFrames(2);
        ASSERT_EQ(rt.ActiveSceneName(), "LevelSelection");
    };
    const auto item = [&](int n) {
        std::vector<LevelItem*> items;
        for (GameObject* child : rt.Find("LevelSelectionCanvas/Panel/Levels/LevelsList")->Children())
            if (child->ActiveSelf()) items.push_back(child->GetComponent<LevelItem>());
        return items.at(static_cast<size_t>(n - 1));
    };
    const auto count = [&] {
        return rt.Find("LevelSelectionCanvas/Stars/Count")->GetComponent<Label>()->text;
    };

    // Preferences from before there were stars: level 1 open, nothing won.
    open();
    EXPECT_EQ(item(1)->Stars(), 0);
    EXPECT_TRUE(item(1)->stars[0]->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(item(1)->stars[0]->color, item(1)->emptyStarColor);
    // A locked level gives -1, which keeps it apart from an open level that has not been won and
    // gives 0.
    EXPECT_EQ(item(2)->Stars(), -1);  // locked: no stars
    EXPECT_FALSE(item(2)->stars[0]->GetGameObject()->ActiveInHierarchy());
    // The total is three stars for each of the 100 levels, locked ones included.
    EXPECT_EQ(count(), "0 / 300");

    // Level 4 is opened but gets no stars, so the list holds won, open and locked levels side by
    // side.
    for (int n = 2; n <= 4; ++n) prefs->SetLevelUnlockStatus(n, true);
    prefs->SetLevelStars(1, 3);
    prefs->SetLevelStars(2, 1);
    prefs->SetLevelStars(3, 2);
    open();
    EXPECT_EQ(item(1)->Stars(), 3);
    EXPECT_EQ(item(2)->Stars(), 1);
    EXPECT_EQ(item(2)->stars[0]->color, item(2)->starColor);
    EXPECT_EQ(item(2)->stars[1]->color, item(2)->emptyStarColor);
    EXPECT_EQ(item(3)->Stars(), 2);
    EXPECT_EQ(item(4)->Stars(), 0);
    // 3 + 1 + 2 from the first three levels, and nothing from level 4.
    EXPECT_EQ(count(), "6 / 300");

    // A stored number out of range (a hand-edited or damaged file) reads as the nearest end.
    rt.GetService<IKeyValueStore>()->SetInt("LevelStars4", 7);
    // Written straight to the store, under the name with the level number at its end, to get round
    // SetLevelStars. Reading then limits the value to 0 to 3, so 7 becomes 3 and -2 becomes 0.
    rt.GetService<IKeyValueStore>()->SetInt("LevelStars3", -2);
    EXPECT_EQ(prefs->LevelStars(4), 3);
    EXPECT_EQ(prefs->LevelStars(3), 0);
}

}  // namespace
}  // namespace zd

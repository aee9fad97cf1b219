// The level editor's RATE button: the bot plays the level being edited in a background copy of
// the game (the real executable), and the editor shows its verdict while it keeps running.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "board/PuzzleBoard.h"
#include "content/scenes/LevelEditorScene.h"
#include "modes/LevelEditor.h"
#include "modes/LevelEditorUI.h"
#include "modes/LevelRater.h"
#include "platform/GameObject.h"
#include "platform/PosixBackgroundGame.h"
#include "platform/ui/Label.h"
#include "support/EditorSceneHarness.h"
#include "support/ScratchFolder.h"

namespace zd {
namespace {

// A background game that only records what it was asked to run and prints a given report.
class FakeBackgroundGame : public IBackgroundGame {
  public:
    // The first Read hands over the whole text and reports the end of the run together, so one
    // frame after a tap is enough for the tests to see the outcome.
    struct FakeRun : Run {
        std::string text;
        int status = 0;
        std::string Read(bool& finished, int& exitStatus) override {
            finished = true;
            exitStatus = status;
            // Leaves the text empty, so a caller that gathers the output piece by piece cannot
            // receive the report twice.
            return std::exchange(text, "");
        }
    };
    // Report and status are copied at the moment of the start, so a test has to set both before it
    // taps the button. The arguments are kept even if nobody reads the run, which makes an empty
    // `started` proof that no game was launched.
    std::unique_ptr<Run> Start(const std::vector<std::string>& args) override {
        started.push_back(args);
        auto run = std::make_unique<FakeRun>();
        run->text = report;
        run->status = status;
        return run;
    }
    std::vector<std::vector<std::string>> started;
    std::string report;
    int status = 0;
};

struct RaterRun {
    explicit RaterRun(std::shared_ptr<IBackgroundGame> games) : e(folder.Path()) {
        if (games) e.rt.SetService<IBackgroundGame>(std::move(games));
        e.rt.LoadScene(LevelEditorScene::kName);  // built again, with the service
        e.rt.StepFrames(2);
        // The load replaced the scene the harness had built, so its pointers are looked up again
        // here; the old ones belong to the previous scene.
        e.editor = e.rt.FindObjectOfType<LevelEditor>();
        e.board = e.rt.FindObjectOfType<PuzzleBoard>();
        e.ui = e.rt.FindObjectOfType<LevelEditorUI>();
        rater = e.rt.FindObjectOfType<LevelRater>();
    }
    std::string Result() const { return rater->resultTxt->text; }
    GameObject* Button() const { return e.rt.Find("LevelEditorCanvas/BottomBar/RateBtn"); }

    // Declared before the harness, which is built from its path, and therefore destroyed after it.
    test::ScratchFolder folder;
    test::EditorSceneHarness e;
    LevelRater* rater = nullptr;
};

TEST(LevelRaterTest, TheBotRatesTheLevelInABackgroundGameWhileTheEditorRuns) {
    RaterRun r(std::make_shared<PosixBackgroundGame>(ZD_GAME_EXE));
    ASSERT_TRUE(r.Button()->ActiveInHierarchy());
    r.e.Tap("BottomBar/LoadBtn");  // level 1 of the catalogue
    r.e.rt.StepFrames(2);
    r.e.Tap(r.Button());
    EXPECT_TRUE(r.rater->IsRating());
    EXPECT_EQ(r.Result(), "The bot is playing 8 games...");
    int frames = 0;
    // The other game runs in real time, so the limit is taken from the clock and not from a number
    // of frames. The short sleep in the loop leaves it processor time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (r.rater->IsRating() && std::chrono::steady_clock::now() < until) {
        r.e.rt.StepFrames(1);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(r.rater->IsRating());
    EXPECT_GT(frames, 1);  // frames went on while the bot played
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // The median itself stays open, as it depends on how the bot played.
    EXPECT_EQ(r.Result().rfind("Bot: 8 of 8 won (100%), median ", 0), 0u) << r.Result();
    EXPECT_FALSE(std::filesystem::exists(r.folder / "LevelRating.png"));
}

TEST(LevelRaterTest, ALevelTheCheckerRefusesOrATestInPlayIsNotRated) {
    auto games = std::make_shared<FakeBackgroundGame>();
    RaterRun r(games);
    r.e.Tap(r.Button());  // the board is empty
    EXPECT_EQ(r.Result(), "Not rated: no bubbles");
    r.e.board->CreateLevel(r.e.Grid({"RRB", ".G"}));
    r.e.rt.StepFrames(2);
    // Row 1 is empty, so the bubble in row 2 has nothing above it to hang from. Rows and columns
    // count from 0, as the expected message does.
    r.e.board->CreateLevel(r.e.Grid({"RRB", "", "G"}));  // G hangs from nothing
    r.e.rt.StepFrames(2);
    r.e.Tap(r.Button());
    EXPECT_EQ(r.Result(), "Not rated: a floating bubble: not linked to the top row (row 2, column 0)");
    EXPECT_TRUE(games->started.empty());

    r.e.board->CreateLevel(r.e.Grid({"RRB", "GG"}));
    r.e.rt.StepFrames(2);
    // This grid has no floating bubble, so the refusal below comes from the running test and not
    // from the checker.
    ASSERT_TRUE(r.e.editor->TestLevel());
    r.e.Tap(r.Button());
    EXPECT_EQ(r.Result(), "Stop the test to rate the level");
    EXPECT_TRUE(games->started.empty());
}

TEST(LevelRaterTest, TheReportsLineBecomesTheVerdictAndAFailedRunSaysSo) {
    auto games = std::make_shared<FakeBackgroundGame>();
    RaterRun r(games);
    r.e.board->CreateLevel(r.e.Grid({"RRBB", "GG"}));
    r.e.rt.StepFrames(2);
    // A header, one row for the level and a closing remark. The row gives 8 games, 6 wins, 75% and
    // a median of 14.5, and neither line around it may end up in the verdict.
    games->report =
        "level  games  wins  win rate  median  p90  difficulty\n"
        "    1      8     6       75%    14.5   20        23.0\nout of order: none\n";
    r.e.Tap(r.Button());
    r.e.rt.StepFrames(1);
    ASSERT_EQ(games->started.size(), 1u);
    EXPECT_EQ(games->started[0].at(0), "--level-report");
    EXPECT_EQ(games->started[0].at(2), "--games");
    EXPECT_EQ(r.Result(), "Bot: 6 of 8 won (75%), median 14.5 shots");
    r.e.rt.StepFrames(2);
    EXPECT_EQ(r.Result(), "Bot: 6 of 8 won (75%), median 14.5 shots");
    // One more bubble makes the verdict stale; it is kept but marked, where the two idle frames
    // above left it unmarked.
    r.e.board->CreateLevel(r.e.Grid({"RRBB", "GGY"}));  // changed since
    r.e.rt.StepFrames(2);
    EXPECT_EQ(r.Result(), "Bot: 6 of 8 won (75%), median 14.5 shots (changed since)");

    // With no game won the median column holds a dash, so the verdict ends after the percentage.
    games->report =
        "level  games  wins  win rate  median  p90  difficulty\n    1      8     0        0%       -    -    "
        "       -\n";
    r.e.Tap(r.Button());
    r.e.rt.StepFrames(1);
    EXPECT_EQ(r.Result(), "Bot: 0 of 8 won (0%)");

    // Exit status and text are both bad here, and the verdict of the earlier run must give way to
    // the failure.
    games->status = 1;
    games->report = "garbage";
    r.e.Tap(r.Button());
    r.e.rt.StepFrames(1);
    EXPECT_EQ(r.Result(), "Not rated: the bot's games failed");
}

TEST(LevelRaterTest, WithoutABackgroundGameThereIsNoRateButton) {
    // Without the service the button object still exists, since Button() has to find it, but it is
    // inactive.
    RaterRun r(nullptr);
    EXPECT_FALSE(r.Button()->ActiveInHierarchy());
}

}  // namespace
}  // namespace zd

// Survival games played end to end: the real scene loaded by name on a headless runtime, the
// survival save a real file in a scratch data folder, fingers on the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>

#include "board/Bubble.h"
#include "board/SurvivalBoard.h"
#include "modes/SurvivalLevelManager.h"
#include "persistence/GameData.h"
#include "persistence/Prefs.h"
#include "persistence/SaveFileCodec.h"
#include "platform/AtomicFile.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screens/GameOverUISurvival.h"
#include "screens/GameWinUISurvival.h"
#include "support/SurvivalSceneHarness.h"

namespace zd {
namespace {
using test::SurvivalSceneHarness;

constexpr int R = 0, Y = 1, G = 2, P = 4, C = 5;

// The board text the save holds for a grid.
std::string BoardText(const LevelGrid& grid) {
    std::string text;
    for (const auto& row : grid)
        for (int t : row) text += std::to_string(t) + ",";
    return text;
}

SurvivalSave ReadSave(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = AtomicFile::Read(path);
    if (!bytes) return {};
    return SaveFileCodec::Decode(*bytes).value_or(SurvivalSave{});
}

void WriteSave(const std::string& path, const SurvivalSave& save) {
    AtomicFile::Write(path, SaveFileCodec::Encode(save));
}

// Straight up from the cannon into this grid, a red shot lands under the two reds of row 0,
// bursts the three and sends the two blues hanging from them falling: 3 x 20 + 2 x 10. The
// yellow stays, so the game goes on.
LevelGrid BurstAndFall(const SurvivalSceneHarness& s) {
    return s.Grid({"Y...RR...", ".....BB.."});
}

// Straight-up misses in two colours, one over the other, until the game is over.
void LoseByMisses(SurvivalSceneHarness& s) {
    for (int shot = 0; shot < 40 && !s.board->IsGameOver(); ++shot) {
        ASSERT_TRUE(s.WaitUntilReady()) << "shot " << shot;
        s.LoadShot(shot % 2 ? G : Y);
        ASSERT_TRUE(s.FireAlong(0)) << "shot " << shot;
    }
    ASSERT_TRUE(s.board->IsGameOver());
}

TEST(SurvivalPlayTest, ABurstScoresItsBubblesAndItsFallsAndShowsTheGainWhereTheShotLanded) {
    SurvivalSceneHarness s;
    s.Load("Survival");
    ASSERT_NE(s.board, nullptr);
    s.Play(BurstAndFall(s));
    s.LoadShot(R);
    ASSERT_TRUE(s.FireAlong(0));
    ASSERT_TRUE(s.rt.StepUntil([&] { return s.board->tempAddScoreText != nullptr; }, 120));
    GameObject* gain = s.board->tempAddScoreText;
    EXPECT_EQ(gain->GetComponent<Label>()->text, "+80");
    EXPECT_EQ(gain->Parent(), s.rt.Find("GameUI"));
    // It rises 30 display units in a second, from over the cell the shot landed in.
    const Vector2 landed = s.board->GetBubblePosition(1, 4);
    RectTransform* rect = RectTransform::Of(gain);
    EXPECT_NEAR(rect->anchoredPosition.x, landed.x * 90, 0.01);
    EXPECT_NEAR(rect->anchoredPosition.y, landed.y * 90, 0.01);
    s.StepFrames(61);
    EXPECT_NEAR(rect->anchoredPosition.y, landed.y * 90 + 30, 0.5);

    ASSERT_TRUE(s.WaitUntilReady());
    EXPECT_EQ(s.board->Score(), 80);
    EXPECT_EQ(s.Text("Score/Value"), "80");
    for (int j = 1; j < 9; ++j) EXPECT_EQ(s.board->GetBubbleAt(0, j)->BubbleType(), -1) << j;
    s.StepFrames(60);
    EXPECT_EQ(s.rt.Find("AddScoreText"), nullptr) << "the gain text has gone";
}

TEST(SurvivalPlayTest, AGameLeftThroughThePauseOverlayIsContinuedWithItsBoardAndScore) {
    SurvivalSceneHarness s;
    s.Load("MainMenu");
    s.TapButton("MainMenu/PlayBtn");
    s.StepFrames(40);  // the mode panel slides in
    s.TapButton("MainMenu/ModeSelectionUI/UI/Window/SurvivalBtn");
    s.StepFrames(1);
    s.Refind();
    ASSERT_EQ(s.rt.ActiveSceneName(), "Survival") << "no saved game: straight in";
    s.Play(BurstAndFall(s));
    s.LoadShot(R);
    ASSERT_TRUE(s.FireAlong(0));
    ASSERT_TRUE(s.WaitUntilReady());
    ASSERT_EQ(s.board->Score(), 80);
    const LevelGrid left = s.board->GetBubbleTypes();

    s.TapButton("GameUI/TopBar/PauseBtn");
    ASSERT_TRUE(s.board->IsGamePaused());
    s.StepFrames(40);
    s.TapButton("GameUI/PauseUI/UI/Window/HomeBtn");
    s.StepFrames(1);
    EXPECT_EQ(s.rt.ActiveSceneName(), "MainMenu");
    EXPECT_EQ(Time::TimeScale(), 1);
    SurvivalSave saved = ReadSave(s.SavePath());
    EXPECT_EQ(saved.currentScore, 80);
    EXPECT_EQ(saved.bubbleType, BoardText(left));
    EXPECT_EQ(saved.flag, "N") << "the flag is the continue prompt's to set";

    // Survival again from the menu: the prompt offers the saved game, and continuing sets the
    // save's flag for the scene to act on.
    s.TapButton("MainMenu/PlayBtn");
    s.StepFrames(40);  // the mode panel slides in
    s.TapButton("MainMenu/ModeSelectionUI/UI/Window/SurvivalBtn");
    s.StepFrames(40);
    EXPECT_EQ(s.rt.ActiveSceneName(), "MainMenu");
    s.TapButton("MainMenu/ContinuePromptUI/UI/Window/OKBtn");
    EXPECT_EQ(ReadSave(s.SavePath()).flag, "Y");
    s.StepFrames(1);
    s.Refind();
    ASSERT_EQ(s.rt.ActiveSceneName(), "Survival");
    ASSERT_TRUE(s.WaitUntilReady());
    EXPECT_EQ(s.board->GetBubbleTypes(), left);
    EXPECT_EQ(s.board->Score(), 80);
    EXPECT_EQ(s.Text("Score/Value"), "80");
    EXPECT_EQ(s.Text("BestScore"), "0");

    // Lost: the best score rises to this game's, the save has no game to continue any more,
    // and the overlay and the display behind it show the new best at once, with a word for it.
    LoseByMisses(s);
    const int final = s.board->Score();
    ASSERT_GE(final, 80);
    s.StepFrames(30);
    auto* over = s.rt.FindObjectOfType<GameOverUISurvival>(true);
    ASSERT_NE(over, nullptr);
    EXPECT_TRUE(over->ui->ActiveInHierarchy());
    EXPECT_EQ(s.Text("yourValue"), std::to_string(final));
    EXPECT_EQ(s.Text("BestScoreValue"), std::to_string(final));
    EXPECT_EQ(s.Text("BestScore"), std::to_string(final));
    EXPECT_EQ(s.Text("NewBest"), "NEW BEST!");
    EXPECT_EQ(Prefs::Instance()->BestScore(), final);
    const SurvivalSave cleared = ReadSave(s.SavePath());
    EXPECT_EQ(cleared.bestScore, final);
    EXPECT_EQ(cleared.currentScore, 0);
    EXPECT_EQ(cleared.flag, "N");
    EXPECT_EQ(cleared.bubbleType, "");

    // Play again: a new random board from 0, the new best shown.
    s.StepFrames(40);
    s.TapButton("GameUI/GameOverUI/UI/Window/RetryBtn");
    s.StepFrames(1);
    s.Refind();
    ASSERT_TRUE(s.WaitUntilReady());
    EXPECT_EQ(s.board->Score(), 0);
    EXPECT_EQ(s.Text("BestScore"), std::to_string(final));
    EXPECT_NE(s.board->GetBubbleTypes(), left);
    EXPECT_EQ(s.board->GetBubbleAt(0, 0)->BubbleType() >= 0, true);
}

// A quit in the frame the game ends in: nothing more runs, and the save already agrees with the
// preferences on the best score.
TEST(SurvivalPlayTest, TheBestScoreIsSavedTheMomentTheGameEnds) {
    SurvivalSceneHarness s;
    s.Load("Survival");
    s.Play(BurstAndFall(s));
    s.LoadShot(R);
    ASSERT_TRUE(s.FireAlong(0));
    LoseByMisses(s);
    const int final = s.board->Score();
    ASSERT_GT(final, 0);
    EXPECT_EQ(Prefs::Instance()->BestScore(), final);
    const SurvivalSave saved = ReadSave(s.SavePath());
    EXPECT_EQ(saved.bestScore, final);
    EXPECT_EQ(saved.currentScore, 0);
}

// An ended game is saved from the board's own score and best score: a display whose labels read
// no number changes nothing in the save, and the end shows the board's numbers again.
TEST(SurvivalPlayTest, AnEndedGameIsSavedFromTheBoardsNumbersWhateverTheDisplayReads) {
    auto blankDisplay = [](SurvivalSceneHarness& s) {
        for (const char* label : {"Score/Value", "BestScore"})
            s.rt.Find(label)->GetComponent<Label>()->text = "-";
    };
    {  // Lost above the saved best: this game's score is the new best.
        SurvivalSceneHarness s;
        s.Load("Survival");
        WriteSave(s.SavePath(), SurvivalSave{50, 0, "N", 1, ""});
        s.Load("Survival");
        s.Play(BurstAndFall(s));
        s.LoadShot(R);
        ASSERT_TRUE(s.FireAlong(0));
        ASSERT_TRUE(s.WaitUntilReady());
        ASSERT_EQ(s.board->Score(), 80);
        blankDisplay(s);
        LoseByMisses(s);
        const int final = s.board->Score();
        EXPECT_EQ(ReadSave(s.SavePath()), (SurvivalSave{final, 0, "N", 1, ""}));
        s.StepFrames(30);
        EXPECT_EQ(s.board->BestScore(), final);
        EXPECT_EQ(s.Text("Score/Value"), std::to_string(final));
        EXPECT_EQ(s.Text("BestScore"), std::to_string(final));
        EXPECT_EQ(s.Text("yourValue"), std::to_string(final));
    }
    {  // A continued game cleared below the saved best: the best stays.
        SurvivalSceneHarness s;
        s.Load("Survival");
        WriteSave(s.SavePath(), SurvivalSave{500, 40, "Y", 1, BoardText(s.Grid({"....RR..."}))});
        s.Load("Survival");
        ASSERT_TRUE(s.WaitUntilReady());
        blankDisplay(s);
        s.LoadShot(R);
        ASSERT_TRUE(s.FireAlong(0));
        auto* win = s.rt.FindObjectOfType<GameWinUISurvival>(true);
        ASSERT_TRUE(s.rt.StepUntil([&] { return win->ui->ActiveInHierarchy(); }, 600));
        EXPECT_EQ(s.board->Score(), 100);
        EXPECT_EQ(ReadSave(s.SavePath()), (SurvivalSave{500, 0, "N", 1, ""}));
        EXPECT_EQ(s.board->BestScore(), 500);
    }
}

// A continued game a few points short of the integer's top: the burst takes it to the top and
// no further, never round to a negative score.
TEST(SurvivalPlayTest, AScoreAtTheTopOfTheRangeStaysThere) {
    SurvivalSceneHarness s;
    s.Load("Survival");
    const int nearTop = std::numeric_limits<int>::max() - 30;
    WriteSave(s.SavePath(), SurvivalSave{nearTop, nearTop, "Y", 1, BoardText(BurstAndFall(s))});
    s.Load("Survival");
    ASSERT_TRUE(s.WaitUntilReady());
    ASSERT_EQ(s.board->Score(), nearTop);
    s.LoadShot(R);
    ASSERT_TRUE(s.FireAlong(0));
    ASSERT_TRUE(s.WaitUntilReady());
    EXPECT_EQ(s.board->Score(), std::numeric_limits<int>::max());
    EXPECT_EQ(s.Text("Score/Value"), std::to_string(std::numeric_limits<int>::max()));
}

TEST(SurvivalPlayTest, ANewGameChosenAtTheContinuePromptClearsTheSavedGame) {
    SurvivalSceneHarness s;
    s.Load("Survival");
    const LevelGrid saved = s.Grid({"RRYYGGBBR", "Y"});
    WriteSave(s.SavePath(), SurvivalSave{300, 120, "N", 1, BoardText(saved)});
    s.Load("MainMenu");
    s.TapButton("MainMenu/PlayBtn");
    s.StepFrames(40);  // the mode panel slides in
    s.TapButton("MainMenu/ModeSelectionUI/UI/Window/SurvivalBtn");
    s.StepFrames(40);
    s.TapButton("MainMenu/ContinuePromptUI/UI/Window/NOBtn");
    EXPECT_EQ(ReadSave(s.SavePath()), (SurvivalSave{300, 0, "N", 1, ""}));
    s.StepFrames(1);
    s.Refind();
    ASSERT_EQ(s.rt.ActiveSceneName(), "Survival");
    ASSERT_TRUE(s.WaitUntilReady());
    EXPECT_EQ(s.board->Score(), 0);
    EXPECT_NE(s.board->GetBubbleTypes(), saved);
    EXPECT_EQ(s.Text("BestScore"), "300");
}

TEST(SurvivalPlayTest, ASavedGameNotBeingContinuedLeavesTheScoreAtZero) {
    SurvivalSceneHarness s;
    s.Load("Survival");
    const LevelGrid saved = s.Grid({"RRYYGGBBR", "Y"});
    for (const char* flag : {"N", "y"}) {
        WriteSave(s.SavePath(), SurvivalSave{300, 120, flag, 1, BoardText(saved)});
        s.Load("Survival");
        ASSERT_TRUE(s.WaitUntilReady());
        EXPECT_EQ(s.board->Score(), 0) << flag;
        EXPECT_EQ(s.Text("Score/Value"), "0") << flag;
        EXPECT_NE(s.board->GetBubbleTypes(), saved) << flag;
    }
}

TEST(SurvivalPlayTest, AContinuedGameWonByClearingTheBoardCannotBeContinuedAgain) {
    SurvivalSceneHarness s;
    s.Load("Survival");
    WriteSave(s.SavePath(), SurvivalSave{70, 40, "Y", 1, BoardText(s.Grid({"....RR..."}))});
    s.Load("Survival");
    ASSERT_TRUE(s.WaitUntilReady());
    s.LoadShot(R);
    ASSERT_TRUE(s.FireAlong(0));
    auto* win = s.rt.FindObjectOfType<GameWinUISurvival>(true);
    ASSERT_TRUE(s.rt.StepUntil([&] { return win->ui->ActiveInHierarchy(); }, 600));
    EXPECT_EQ(win->scoreTxt->text, "Score: 100");
    EXPECT_EQ(s.Text("BestScore"), "100") << "the display shows the new best at once";
    EXPECT_EQ(ReadSave(s.SavePath()), (SurvivalSave{100, 0, "N", 1, ""}));
}

TEST(SurvivalPlayTest, AGameLostBelowTheBestShowsTheBestAsItWasAndNoWordForIt) {
    SurvivalSceneHarness s;
    s.Load("Survival");
    WriteSave(s.SavePath(), SurvivalSave{5000, 0, "N", 1, ""});
    s.Load("Survival");
    ASSERT_TRUE(s.WaitUntilReady());
    LoseByMisses(s);
    s.StepFrames(30);
    ASSERT_LT(s.board->Score(), 5000);
    EXPECT_EQ(s.Text("yourValue"), std::to_string(s.board->Score()));
    EXPECT_EQ(s.Text("BestScoreValue"), "5000");
    EXPECT_EQ(s.Text("BestScore"), "5000");
    EXPECT_EQ(s.Text("NewBest"), "");
}

TEST(SurvivalPlayTest, RestartFromThePauseOverlayClearsTheSaveAndStartsANewBoard) {
    SurvivalSceneHarness s;
    s.Load("Survival");
    const LevelGrid saved = s.Grid({"RRYYGGBBR", "Y"});
    WriteSave(s.SavePath(), SurvivalSave{300, 120, "Y", 1, BoardText(saved)});
    s.Load("Survival");
    ASSERT_TRUE(s.WaitUntilReady());
    ASSERT_EQ(s.board->GetBubbleTypes(), saved);
    ASSERT_EQ(s.board->Score(), 120);
    EXPECT_EQ(s.Text("BestScore"), "300");

    s.TapButton("GameUI/TopBar/PauseBtn");
    s.StepFrames(40);
    s.TapButton("GameUI/PauseUI/UI/Window/RestartBtn");
    EXPECT_EQ(ReadSave(s.SavePath()), (SurvivalSave{300, 0, "N", 1, ""}));
    s.StepFrames(1);
    s.Refind();
    ASSERT_TRUE(s.WaitUntilReady());
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(s.board->Score(), 0);
    EXPECT_EQ(s.Text("Score/Value"), "0");
    EXPECT_NE(s.board->GetBubbleTypes(), saved);
}

TEST(SurvivalPlayTest, ASavedBoardThatCannotBeRestoredStartsARandomBoardAndIsKept) {
    auto cells = [](std::string head, int filled) {
        for (int k = filled; k < 108; ++k) head += "-1,";
        return head;
    };
    const std::string cases[] = {
        "1,2,",                   // two values for 108 cells
        cells("1,x,", 2),         // not a number
        cells("1,9,", 2),         // no such colour
        cells("1,-2,", 2),        // below empty
        cells("1,2,", 2) + "0,",  // one value more than the cells
    };
    // One after another in one folder: every bad board is kept under a name of its own.
    SurvivalSceneHarness s;
    s.Load("Survival");
    const std::string folder = std::filesystem::path(s.SavePath()).parent_path().string();
    std::set<std::string> keptBefore;
    for (const std::string& text : cases) {
        const std::string head = text.substr(0, 6);
        WriteSave(s.SavePath(), SurvivalSave{50, 90, "Y", 1, text});
        const std::vector<uint8_t> bytes = *AtomicFile::Read(s.SavePath());
        Log::Capture log;
        s.Load("Survival");
        ASSERT_TRUE(s.WaitUntilReady()) << head;
        EXPECT_EQ(log.Errors().size(), 2u) << head << ": " << testing::PrintToString(log.Errors());
        EXPECT_TRUE(log.Contains(".bad-")) << head << ": where it is kept";
        EXPECT_GE(s.board->GetBubbleAt(0, 0)->BubbleType(), 0) << head << ": a new board";
        std::set<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("cookie.dat.bad-"))
                kept.insert(entry.path().string());
        ASSERT_EQ(kept.size(), keptBefore.size() + 1) << head;
        for (const std::string& copy : kept) {
            if (!keptBefore.contains(copy)) {
                EXPECT_EQ(AtomicFile::Read(copy), std::optional(bytes)) << head;
            }
        }
        keptBefore = kept;
    }
}

TEST(SurvivalPlayTest, TheCountdownRefillsThreeThenTwoThenOneThenFour) {
    SurvivalSceneHarness s;
    s.Load("Survival");
    s.Play(s.Grid({"RRBBRRBBR"}));
    auto shown = [&] {
        int n = 0;
        for (int k = 0; k < 4; ++k) n += s.board->CountdownBubble(k)->GetGameObject()->ActiveInHierarchy();
        return n;
    };
    ASSERT_EQ(shown(), 4);
    std::vector<int> seen;
    for (int shot = 0; shot < 9; ++shot) {
        ASSERT_TRUE(s.WaitUntilReady());
        // Colours the board has not got, each again only far from where it last went.
        s.LoadShot(std::vector<int>{Y, G, P, C}[shot % 4]);
        ASSERT_TRUE(s.FireAlong(-48.0f + 12.0f * static_cast<float>(shot)));
        ASSERT_FALSE(s.board->IsGameOver());
        seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0, 3, 2, 1, 0, 2}));
}

}  // namespace
}  // namespace zd

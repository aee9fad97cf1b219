/*
 * Drives the pause, game over and win overlays on the full puzzle scene, from the slide in and the
 * button sounds to the way back to the level list. Overlays are raised through the game's own
 * calls, time is advanced through the harness, and the results are read from its records of sounds
 * and pauses, from the widget rectangles and from the draw list. Sounds pile up until they are
 * taken, so tests empty that record just before the step they want to judge.
 */
#include "screens/OverlayUI.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/PuzzleBoard.h"
#include "content/scenes/HudWidgets.h"
#include "content/scenes/PuzzleHudContent.h"
#include "modes/LevelManager.h"
#include "platform/DrawList.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "screens/GameOverUILevel.h"
#include "screens/GameUI.h"
#include "screens/GameWinUILevel.h"
#include "screens/PauseUI.h"
#include "support/PuzzleSceneHarness.h"

namespace zd {
namespace {
using test::PuzzleSceneHarness;
using ::testing::ElementsAre;

enum class Which { PAUSE, GAME_OVER, WIN };

// The return after the switch is for a value outside the enum; the named ones have all returned by
// then.
OverlayUI* OverlayOf(const PuzzleSceneHarness& s, Which which) {
    switch (which) {
        case Which::PAUSE:
            return s.hud.pauseUI;
        case Which::GAME_OVER:
            return s.hud.gameOverUI;
        case Which::WIN:
            return s.hud.gameWinUI;
    }
    return nullptr;
}

// Brings the overlay up the way the game does and lets it slide in.
void Show(PuzzleSceneHarness& s, Which which) {
    // Pause goes through the game display, as its button does; the other two overlays are shown
    // directly.
    switch (which) {
        case Which::PAUSE:
            s.hud.gameUI->PauseBtn_OnClick();
            break;
        case Which::GAME_OVER:
            s.hud.gameOverUI->ShowGameOverUI();
            break;
        case Which::WIN:
            s.hud.gameWinUI->ShowGameWinUI();
            break;
    }
    s.StepSeconds(1);
}

// Height of the window relative to its anchor: 0 when it is at rest, large while it is still above
// the screen.
float WindowY(const OverlayUI* overlay) {
    return RectTransform::Of(overlay->ui->Find("Window"))->anchoredPosition.y;
}

// Strict comparisons, so rectangles that merely share an edge do not overlap: one from 0 to 10 and
// one from 10 to 20 are apart.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

TEST(OverlayUITest, OverlaysStartHiddenAndSlideInAndOutWithTheSwoosh) {
    for (Which which : {Which::PAUSE, Which::GAME_OVER, Which::WIN}) {
        PuzzleSceneHarness s;
        s.WaitForMusic();
        OverlayUI* overlay = OverlayOf(s, which);
        EXPECT_FALSE(overlay->ui->ActiveSelf());
        Log::Capture log;  // a clip event without a receiver, a missing clip
        // Repeats the calls of Show() without its one-second step, because the position before the
        // slide has to be seen.
        switch (which) {
            case Which::PAUSE:
                s.hud.gameUI->PauseBtn_OnClick();
                break;
            case Which::GAME_OVER:
                s.hud.gameOverUI->ShowGameOverUI();
                break;
            case Which::WIN:
                s.hud.gameWinUI->ShowGameWinUI();
                break;
        }
        EXPECT_TRUE(overlay->ui->ActiveSelf());
        EXPECT_GT(WindowY(overlay), 1000) << "starts above the screen";
        // The small extra lets the slide finish even if the frames do not add up exactly to its
        // length.
        s.StepSeconds(HudWidgets::kShowSeconds + 0.05f);
        EXPECT_FLOAT_EQ(WindowY(overlay), 0);
        // Drops the sounds made so far, so the list compared at the end belongs to the hiding
        // alone.
        s.TakePlayed();

        switch (which) {
            case Which::PAUSE:
                s.hud.pauseUI->HidePauseUI();
                break;
            case Which::GAME_OVER:
                s.hud.gameOverUI->HideGameOverUI();
                break;
            case Which::WIN:
                s.hud.gameWinUI->HideGameOverUI();
                break;
        }
        // Hiding begins the slide out; the object is switched off only when that has ended.
        // Switched off at once, the window would vanish without its slide.
        EXPECT_TRUE(overlay->ui->ActiveSelf());
        s.StepSeconds(HudWidgets::kHideSeconds + 0.05f);
        EXPECT_FALSE(overlay->ui->ActiveSelf());
        EXPECT_THAT(s.TakePlayed(), ElementsAre("Swoosh"));
        EXPECT_THAT(log.Errors(), ElementsAre());
    }
}

TEST(OverlayUITest, BindingAButtonReplacesWhatItDidBefore) {
    PuzzleSceneHarness s;
    s.hud.gameUI->PauseBtn_OnClick();  // the pause restart resumes first: it needs a pause
    // Wraps the setters of the different overlays in one shape, so that the same loop can bind,
    // count and click them all.
    struct Case {
        const char* what;
        std::function<void(std::function<void()>)> bind;
        Button* button;
    };
    const Case cases[] = {
        {"retry", [&](auto a) { s.hud.gameOverUI->SetRetryBtnAction(a); }, s.hud.gameOverUI->retryBtn},
        {"next level", [&](auto a) { s.hud.gameWinUI->SetNextLvlBtnAction(a); },
         s.hud.gameWinUI->nextLevelBtn},
        {"win restart", [&](auto a) { s.hud.gameWinUI->SetRestartBtnAction(a); },
         s.hud.gameWinUI->restartBtn},
        {"pause restart", [&](auto a) { s.hud.gameUI->SetPauseUI(a); }, s.hud.pauseUI->restartBtn},
    };
    for (const Case& c : cases) {
        std::vector<std::string> ran;
        c.bind([&] { ran.push_back("first"); });
        c.bind([&] { ran.push_back("second"); });
        ASSERT_NE(c.button, nullptr) << c.what;
        // One listener means that the second binding removed the first, and also anything the
        // scene had bound earlier. Were they added up, a single click would run them all.
        EXPECT_EQ(c.button->onClick.ListenerCount(), 1u) << c.what;
        c.button->onClick.Invoke();
        EXPECT_THAT(ran, ElementsAre("second")) << c.what;
    }
}

TEST(OverlayUITest, EveryButtonStartsWithTheButtonSound) {
    struct Case {
        Which overlay;
        const char* button;
    };
    const Case cases[] = {
        {Which::PAUSE, "PauseUI/UI/Window/ResumeBtn"},
        {Which::PAUSE, "PauseUI/UI/Window/RestartBtn"},
        {Which::PAUSE, "PauseUI/UI/Window/BackBtn"},
        {Which::PAUSE, "PauseUI/UI/Window/HomeBtn"},
        {Which::GAME_OVER, "GameOverUI/UI/Window/RetryBtn"},
        {Which::GAME_OVER, "GameOverUI/UI/Window/HomeBtn"},
        {Which::GAME_OVER, "GameOverUI/UI/Window/BackBtn"},
        {Which::GAME_OVER, "GameOverUI/UI/Window/ShareBtn"},
        {Which::GAME_OVER, "GameOverUI/UI/Window/RateUsBtn"},
        {Which::WIN, "GameWinUI/UI/Window/NextLevelBtn"},
        {Which::WIN, "GameWinUI/UI/Window/RestartBtn"},
        {Which::WIN, "GameWinUI/UI/Window/BackBtn"},
        {Which::WIN, "GameWinUI/UI/Window/HomeBtn"},
    };
    // A new scene for each button, since a tap may leave the scene or change the state of the
    // game.
    for (const Case& c : cases) {
        PuzzleSceneHarness s;
        s.WaitForMusic();
        // The rules bind retry and next level at the end of a game.
        s.rules->OnGameOver();
        s.rules->OnBubblesFinished();
        Show(s, c.overlay);
        // The end of the game and the slide in may have made sounds of their own; without this the
        // first one would not be the tap's.
        s.TakePlayed();
        s.Tap(c.button);
        const std::vector<std::string> played = s.TakePlayed();
        ASSERT_FALSE(played.empty()) << c.button;
        // Only the first sound is compared, as the button's action may add others after it.
        EXPECT_EQ(played.front(), "Button") << c.button;
    }
    // The pause button sits in the top bar, so it is tapped with no overlay shown.
    PuzzleSceneHarness s;
    s.WaitForMusic();
    s.TakePlayed();
    s.Tap("TopBar/PauseBtn");
    EXPECT_EQ(s.TakePlayed().front(), "Button");
}

TEST(OverlayUITest, TheGameOverAndWinWaysBackLeadToTheLevelListWithoutResuming) {
    for (const char* button : {"GameOverUI/UI/Window/BackBtn", "GameWinUI/UI/Window/BackBtn"}) {
        PuzzleSceneHarness s;
        // One full pause and resume leaves a known pair in the record. A way back that resumed
        // again would add another "GamePaused(false)" to it.
        s.hud.gameUI->PauseBtn_OnClick();
        s.hud.pauseUI->HidePauseUI();
        s.StepSeconds(1);
        ASSERT_THAT(s.pauses, ElementsAre("GamePaused(true)", "GamePaused(false)"));
        Show(s, std::string(button).starts_with("GameOver") ? Which::GAME_OVER : Which::WIN);
        Log::Capture log;
        s.Tap(button);
        EXPECT_THAT(s.pauses, ElementsAre("GamePaused(true)", "GamePaused(false)")) << button;
        // A scene load takes effect in the next frame, so the scene is read after one has passed.
        EXPECT_EQ(s.SceneAfterAFrame(), "LevelSelection") << button;
        EXPECT_TRUE(log.Errors().empty()) << button;
    }
}

TEST(OverlayUITest, ShownOverlaysFitTheScreenWithTheirTitleAndSeparateButtons) {
    struct Case {
        Which overlay;
        const char* title;
    };
    const Case cases[] = {
        {Which::PAUSE, "PAUSED"}, {Which::GAME_OVER, "GAME OVER"}, {Which::WIN, "LEVEL CLEAR!"}};
    const Rect screen{0, 0, 576, 1024};
    for (const Case& c : cases) {
        PuzzleSceneHarness s;
        Show(s, c.overlay);
        OverlayUI* overlay = OverlayOf(s, c.overlay);
        const Rect window = RectTransform::Of(overlay->ui->Find("Window"))->CanvasRect();
        EXPECT_TRUE(window.x >= 0 && window.XMax() <= screen.width && window.y >= 0 &&
                    window.YMax() <= screen.height)
            << c.title;
        // The ribbon is checked only against the top of the screen, so it may rise above the
        // window it belongs to.
        const Rect ribbon = RectTransform::Of(overlay->ui->Find("Window/Ribbon"))->CanvasRect();
        EXPECT_LE(ribbon.YMax(), screen.height) << c.title;

        std::vector<Rect> buttons;
        // Looks at the window's direct children and takes those with a Button; the ribbon and
        // other decoration are passed over.
        for (GameObject* child : overlay->ui->Find("Window")->Children())
            if (child->GetComponent<Button>()) buttons.push_back(RectTransform::Of(child)->CanvasRect());
        // Guards the loops below, which would pass without checking anything if no button were
        // found.
        EXPECT_GE(buttons.size(), 4u) << c.title;
        for (size_t a = 0; a < buttons.size(); ++a) {
            // Heights grow upwards, so a button is under the title when its top edge is no higher
            // than the ribbon's bottom edge.
            EXPECT_TRUE(buttons[a].x >= window.x && buttons[a].XMax() <= window.XMax() &&
                        buttons[a].y >= window.y && buttons[a].YMax() <= ribbon.y)
                << c.title << ": button " << a << " inside the window, under the title";
            for (size_t b = a + 1; b < buttons.size(); ++b)
                EXPECT_FALSE(Overlaps(buttons[a], buttons[b])) << c.title << ": buttons " << a << ", " << b;
        }

        // The title is looked for in what the frame draws, so a label that exists but is hidden
        // does not count.
        DrawList list;
        s.rt.BuildDrawList(list);
        bool titleDrawn = false;
        for (const DrawCommand& cmd : list)
            if (cmd.kind == DrawCommand::Kind::TEXT && cmd.text.text == c.title) titleDrawn = true;
        EXPECT_TRUE(titleDrawn) << c.title;
    }
}

TEST(OverlayUITest, TheTopBarKeepsItsPiecesApartAndAboveTheField) {
    PuzzleSceneHarness s;
    const char* pieces[] = {"TopBar/LevelPlate", "TopBar/Score", "TopBar/PauseBtn"};
    std::vector<Rect> rects;
    for (const char* p : pieces) {
        const Rect r = RectTransform::Of(s.hud.root->Find(p))->CanvasRect();
        // The bar is the topmost strip of the 1024 units, so its lower edge is at 1024 minus its
        // height; a piece below that would reach into the field.
        EXPECT_GE(r.y, 1024 - PuzzleHudContent::kTopBarHeight) << p;
        EXPECT_LE(r.YMax(), 1024) << p;
        EXPECT_GE(r.x, 0) << p;
        EXPECT_LE(r.XMax(), 576) << p;
        rects.push_back(r);
    }
    // Starting b after a compares each pair once and no piece with itself.
    for (size_t a = 0; a < rects.size(); ++a)
        for (size_t b = a + 1; b < rects.size(); ++b)
            EXPECT_FALSE(Overlaps(rects[a], rects[b])) << a << ", " << b;
}

}  // namespace
}  // namespace zd
